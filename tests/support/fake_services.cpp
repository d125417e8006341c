// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_services.h"

#include "brickset_fixture.h"
#include "test_folders.h"

#include "core/texts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <regex>
#include <thread>

namespace tandora::test {

namespace {

// One stored response: the body, the HTTP status and the content type. The defaults give an empty
// 200 HTML page, and that is what page() serves for a key that was never added.
struct canned
{
    QByteArray body;
    int status = 200;
    QByteArray type = QByteArrayLiteral("text/html");
};

// Uses the request path without its query, because files, stalled, dribbling and redirects are
// keyed by path alone.
QString path_of(const httplib::Request &req)
{
    return QString::fromStdString(req.path);
}

} // namespace

// Holds the state that the two server threads and the test thread share. The fields from the mutex
// down are read and written under that mutex.
struct FakeServices::Impl
{
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // A second server on another loopback address with its own port. It has only the catch-all
    // route, so every request to it goes through serve_path.
    httplib::Server public_server; // on 127.0.0.2
    std::thread public_thread;
    int public_port = 0;

    mutable std::mutex mutex;
    // Wakes the content providers of hang and dribble once the destructor sets ending.
    std::condition_variable released;
    bool ending = false;
    // checkKey, getSets and getKeyUsageStats answer "Invalid API key" unless the apiKey parameter
    // equals this.
    QString accepted_key = QString::fromUtf16(built_in_api_key);
    int sets_calls = 0;
    int posted_calls = 0;
    // When above 0, the getSets call with this count and every later one answer an error carrying
    // fail_message. For example, 3 lets two calls through.
    int fail_from = 0;
    QString fail_message;
    bool ignore_lists = false;
    // The upper bound on the pageSize that a list request may ask for.
    int max_page_size = 500;
    int file_delay = 0;
    // files_now counts file requests being served and files_most keeps the highest count seen.
    // With file_delay set, requests that overlap push files_most up.
    int files_now = 0;
    int files_most = 0;
    QMap<QString, QByteArray> answers; // set key -> getSets answer
    QMap<QString, canned> pages;       // "S=…", "G=…", "M=…"
    QMap<QString, canned> files;       // path
    // Paths answered with hang or dribble instead of content. Page requests check stalled too.
    QStringList stalled;
    QStringList dribbling;
    QMap<QString, QString> redirects; // path -> location
    // The target of each request to the main server, with its query, in arrival order. The public
    // server records nothing here.
    QStringList requests;

    void serve(const canned &c, httplib::Response &res)
    {
        res.status = c.status;
        res.set_content(c.body.toStdString(), c.type.toStdString());
    }

    // Changes the first set of an added answer, under the mutex.
    template<typename Edit> void edit_first_set(const QString &key, Edit edit)
    {
        // A key that was never added parses to an empty document, so sets is empty and nothing is
        // stored.
        QJsonObject doc = QJsonDocument::fromJson(answers.value(key)).object();
        QJsonArray sets = doc.value(QStringLiteral("sets")).toArray();
        if (sets.isEmpty())
            return;
        QJsonObject first = sets.first().toObject();
        edit(first);
        sets.replace(0, first);
        doc.insert(QStringLiteral("sets"), sets);
        // Stored back compact, in the same form add_set_answer uses.
        answers.insert(key, QJsonDocument(doc).toJson(QJsonDocument::Compact));
    }

    // The set objects of an added answer, or none.
    QJsonArray sets_of(const QString &key) const
    {
        return QJsonDocument::fromJson(answers.value(key))
            .object()
            .value(QStringLiteral("sets"))
            .toArray();
    }

    // getSets for the params object of a request, under the mutex.
    QByteArray sets_answer(const std::string &params) const
    {
        // The params value is searched as text for single-quoted keys; it is not parsed as JSON.
        static const std::regex number(R"('setNumber':'([^']*)')");
        static const std::regex page_size(R"('pageSize':(\d+))");
        static const std::regex page_number(R"('pageNumber':(\d+))");
        static const std::regex since(R"('updatedSince':'([^']*)')");
        const QByteArray none = R"({"status":"success","matches":0,"sets":[]})";
        std::smatch m;
        const QStringList asked =
            std::regex_search(params, m, number)
                ? QString::fromStdString(m[1].str()).split(u',', Qt::SkipEmptyParts)
                : QStringList();
        // A request counts as a list when it names more than one set or gives a pageSize.
        // Otherwise the stored answer of that one set is returned whole. A request with no
        // setNumber gets none.
        const bool list = asked.size() > 1 || params.find("pageSize") != std::string::npos;
        if (!list)
            return answers.value(asked.value(0), none);
        // ignore_lists drops only requests for several sets. A single set asked for with a
        // pageSize still goes through.
        if (asked.size() > 1 && ignore_lists)
            return none;
        const QString updated_since =
            std::regex_search(params, m, since) ? QString::fromStdString(m[1].str()) : QString();
        QJsonArray found;
        for (const QString &key : asked) {
            for (const QJsonValue &set : sets_of(key)) {
                // The first 10 characters are compared as text with updatedSince; for example
                // 2021-03-05 passes for 2021-01-01. When updatedSince is given, a set without
                // lastUpdated is left out.
                const QString updated =
                    set.toObject().value(QStringLiteral("lastUpdated")).toString().left(10);
                if (updated_since.isEmpty() || (!updated.isEmpty() && updated >= updated_since))
                    found.append(set);
            }
        }
        // The page size defaults to 20 and is capped at max_page_size. For example, pageSize 500
        // with a cap of 100 gives 100.
        const int size = std::min(
            std::regex_search(params, m, page_size) ? std::stoi(m[1].str()) : 20, max_page_size);
        const int page = std::regex_search(params, m, page_number) ? std::stoi(m[1].str()) : 1;
        QJsonArray sets;
        // Page n holds found indexes (n-1)*size to n*size-1; page 2 of size 20 gives 20 to 39.
        // pageNumber 0 starts below zero, so the loop ends at once and the page is empty.
        for (qsizetype i = qsizetype(page - 1) * size;
             i >= 0 && i < found.size() && i < qsizetype(page) * size; ++i)
            sets.append(found.at(i));
        // matches counts every set found, not just those on this page.
        const QJsonObject answer{{QStringLiteral("status"), QStringLiteral("success")},
                                 {QStringLiteral("matches"), found.size()},
                                 {QStringLiteral("sets"), sets}};
        return QJsonDocument(answer).toJson(QJsonDocument::Compact);
    }

    // Serves the redirects and files of path, for both servers.
    void serve_path(const httplib::Request &req, httplib::Response &res)
    {
        // A unique_lock, because the delay below releases the mutex and takes it again.
        std::unique_lock lock(mutex);
        const QString path = path_of(req);
        // The order of checks decides: stalled, then dribbling, then redirect, then the file. A
        // path listed in several of them gets the first that applies.
        if (stalled.contains(path)) {
            hang(res);
            return;
        }
        if (dribbling.contains(path)) {
            dribble(res);
            return;
        }
        if (redirects.contains(path)) {
            res.set_redirect(redirects.value(path).toStdString(), 302);
            return;
        }
        // A path that was never added answers 404 with a plain-text body.
        const canned file = files.value(path, canned{"not found", 404, "text/plain"});
        // The count goes up before the delay and down after it. Three requests waiting at once
        // therefore give files_most 3.
        files_most = std::max(files_most, ++files_now);
        if (const int delay = file_delay) {
            // Late without holding the others up.
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            lock.lock();
        }
        --files_now;
        serve(file, res);
    }

    // Answers with headers, then a byte every 200 ms until the server ends.
    void dribble(httplib::Response &res)
    {
        // The declared length is 1 << 20 bytes. Each call waits up to 200 ms for ending; if it is
        // still unset, one byte is written. Once ending is set, the provider returns false and the
        // transfer ends. A false from sink.write also ends it.
        res.set_content_provider(1 << 20, "image/jpeg",
                                 [this](size_t, size_t, httplib::DataSink &sink) {
                                     {
                                         std::unique_lock lock(mutex);
                                         if (released.wait_for(lock, std::chrono::milliseconds(200),
                                                               [this] { return ending; }))
                                             return false;
                                     }
                                     return sink.write("x", 1);
                                 });
    }

    // Answers with headers and a first part, then waits until the server ends.
    void hang(httplib::Response &res)
    {
        res.set_content_provider(1 << 20, "application/octet-stream",
                                 [this](size_t offset, size_t, httplib::DataSink &sink) {
                                     // The first call writes 1000 bytes and returns, so the client
                                     // has headers and a first part. Every later call blocks on
                                     // released until ending is set, then ends the response.
                                     if (offset == 0) {
                                         static const std::string first(1000, 'x');
                                         sink.write(first.data(), first.size());
                                         return true;
                                     }
                                     std::unique_lock lock(mutex);
                                     released.wait(lock, [this] { return ending; });
                                     return false;
                                 });
    }
};

FakeServices::FakeServices()
    : d(std::make_unique<Impl>())
{
    // Keeps a proxy from the environment off requests to 127.0.0.1. The public server's address is
    // not listed here.
    qputenv("no_proxy", "127.0.0.1");
    qputenv("NO_PROXY", "127.0.0.1");
    Impl *p = d.get();
    httplib::Server &s = p->server;
    // Records the target and then returns Unhandled, so the normal routes below still answer the
    // request.
    s.set_pre_routing_handler([p](const httplib::Request &req, httplib::Response &) {
        std::lock_guard lock(p->mutex);
        p->requests.append(QString::fromStdString(req.target));
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Takes the mutex itself, so a handler must call it before taking the lock, as get_sets does.
    const auto key_ok = [p](const httplib::Request &req) {
        std::lock_guard lock(p->mutex);
        return QString::fromStdString(req.get_param_value("apiKey")) == p->accepted_key;
    };
    s.Get("/api/v3.asmx/checkKey", [=](const httplib::Request &req, httplib::Response &res) {
        res.set_content(key_ok(req) ? R"({"status":"success","message":""})"
                                    : R"({"status":"error","message":"Invalid API key"})",
                        "application/json");
    });
    const auto get_sets = [=](const httplib::Request &req, httplib::Response &res) {
        if (!key_ok(req)) {
            res.set_content(R"({"status":"error","message":"Invalid API key"})",
                            "application/json");
            return;
        }
        std::lock_guard lock(p->mutex);
        ++p->sets_calls;
        if (req.method == "POST")
            ++p->posted_calls;
        // A failing call has already been counted in sets_calls and posted_calls.
        if (p->fail_from > 0 && p->sets_calls >= p->fail_from) {
            QJsonObject error{{QStringLiteral("status"), QStringLiteral("error")},
                              {QStringLiteral("message"), p->fail_message}};
            res.set_content(QJsonDocument(error).toJson(QJsonDocument::Compact).toStdString(),
                            "application/json");
            return;
        }
        // GET and POST share this handler. Only posted_calls tells them apart.
        res.set_content(p->sets_answer(req.get_param_value("params")).toStdString(),
                        "application/json");
    };
    s.Get("/api/v3.asmx/getSets", get_sets);
    s.Post("/api/v3.asmx/getSets", get_sets);
    s.Get("/api/v3.asmx/getKeyUsageStats",
          [=](const httplib::Request &req, httplib::Response &res) {
              if (!key_ok(req)) {
                  res.set_content(R"({"status":"error","message":"Invalid API key"})",
                                  "application/json");
                  return;
              }
              // Reads the sample file fresh on each call, after the key check.
              res.set_content(
                  read_file(fixture_path(QStringLiteral("brickset_getKeyUsageStats_avido.json")))
                      .toStdString(),
                  "application/json");
          });
    // Builds a handler for one query parameter and looks the page up under "param=value". An
    // unknown key gets canned's empty 200 default, and a stalled path hangs instead.
    const auto page = [p](const char *param) {
        return [p, param](const httplib::Request &req, httplib::Response &res) {
            const QString key = QLatin1StringView(param) + u'=' +
                                QString::fromStdString(req.get_param_value(param));
            std::lock_guard lock(p->mutex);
            if (p->stalled.contains(path_of(req))) {
                p->hang(res);
                return;
            }
            p->serve(p->pages.value(key, canned{}), res);
        };
    };
    s.Get("/bl/catalogItemInv.asp", [=](const httplib::Request &req, httplib::Response &res) {
        // G is used when it is present. Otherwise S is used, even when absent, which gives the key
        // "S=".
        page(req.has_param("G") ? "G" : "S")(req, res);
    });
    s.Get("/bl/catalogItemIn.asp", page("M"));
    // Registered after the specific routes, so those routes get their own paths and everything
    // else is served by serve_path.
    s.Get(R"(/.*)",
          [p](const httplib::Request &req, httplib::Response &res) { p->serve_path(req, res); });
    p->public_server.Get(R"(/.*)", [p](const httplib::Request &req, httplib::Response &res) {
        p->serve_path(req, res);
    });

    // The system picks free ports. Both servers run on their own threads, and the loop waits until
    // both listen, so the first request of a test finds them up.
    p->port = s.bind_to_any_port("127.0.0.1");
    p->thread = std::thread([p] { p->server.listen_after_bind(); });
    p->public_port = p->public_server.bind_to_any_port("127.0.0.2");
    p->public_thread = std::thread([p] { p->public_server.listen_after_bind(); });
    while (!p->server.is_running() || !p->public_server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Sets ending under the mutex and notifies before stopping. Providers blocked in hang or dribble
// then return false, and the server threads can finish before the joins.
FakeServices::~FakeServices()
{
    {
        std::lock_guard lock(d->mutex);
        d->ending = true;
    }
    d->released.notify_all();
    d->server.stop();
    d->public_server.stop();
    d->thread.join();
    d->public_thread.join();
}

QString FakeServices::base_url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

QString FakeServices::public_base_url() const
{
    return QStringLiteral("http://127.0.0.2:%1").arg(d->public_port);
}

// Points the three https service hosts of the built-in endpoint file at this server, two of them
// under /bl and /img. A resource that cannot be opened gives empty text.
QByteArray FakeServices::endpoints_file(const QString &apikey) const
{
    QFile file(QStringLiteral(":/defaults/1.21_urls.txt"));
    QByteArray text;
    if (file.open(QIODevice::ReadOnly))
        text = file.readAll();
    const QByteArray base = base_url().toUtf8();
    text.replace("https://brickset.com", base);
    text.replace("https://www.bricklink.com", base + "/bl");
    text.replace("https://img.bricklink.com", base + "/img");
    // The built-in file ends its lines with CR LF.
    text.replace("\napikey =\r\n", "\napikey = " + apikey.toUtf8() + "\r\n");
    // If the text has no empty apikey line, no key is inserted and the rest is still rewritten.
    return text;
}

// Calls endpoints_file without a key argument and parses the result with parse_endpoints.
endpoint_settings FakeServices::endpoints() const
{
    return parse_endpoints(endpoints_file());
}

void FakeServices::set_accepted_key(const QString &key)
{
    std::lock_guard lock(d->mutex);
    d->accepted_key = key;
}

// from counts getSets calls starting at 1. A value of 0 turns failing off, since the handler
// checks fail_from > 0.
void FakeServices::fail_sets_from(int from, const QString &message)
{
    std::lock_guard lock(d->mutex);
    d->fail_from = from;
    d->fail_message = message;
}

void FakeServices::ignore_lists(bool ignore)
{
    std::lock_guard lock(d->mutex);
    d->ignore_lists = ignore;
}

void FakeServices::set_max_page_size(int sets)
{
    std::lock_guard lock(d->mutex);
    d->max_page_size = sets;
}

// Changes only the first set of the answer stored for set_key. A key that was never added stays
// absent.
void FakeServices::set_updated(const QString &set_key, const QString &last_updated)
{
    std::lock_guard lock(d->mutex);
    d->edit_first_set(set_key, [&](QJsonObject &set) {
        set.insert(QStringLiteral("lastUpdated"), last_updated);
    });
}

// Keeps the other fields of the image object and replaces only imageURL.
void FakeServices::set_image_url(const QString &set_key, const QString &url)
{
    std::lock_guard lock(d->mutex);
    d->edit_first_set(set_key, [&](QJsonObject &set) {
        QJsonObject picture = set.value(QStringLiteral("image")).toObject();
        picture.insert(QStringLiteral("imageURL"), url);
        set.insert(QStringLiteral("image"), picture);
    });
}

// Applies to file requests on both servers, but not to API or page requests. A value of 0 turns it
// off.
void FakeServices::set_file_delay(int milliseconds)
{
    std::lock_guard lock(d->mutex);
    d->file_delay = milliseconds;
}

int FakeServices::most_files_at_once() const
{
    std::lock_guard lock(d->mutex);
    return d->files_most;
}

int FakeServices::sets_calls() const
{
    std::lock_guard lock(d->mutex);
    return d->sets_calls;
}

int FakeServices::posted_sets_calls() const
{
    std::lock_guard lock(d->mutex);
    return d->posted_calls;
}

// The answer is parsed and edited outside the lock and stored under it. With an image, imageURL
// points to /images/<key>.jpg on this server, for example /images/6000-1.jpg, and that file is
// added. Without one, imageURL is emptied. An answer that is not JSON is stored as {}.
void FakeServices::add_set_answer(const QString &set_key, const QByteArray &answer,
                                  const QByteArray &image)
{
    QJsonObject doc = QJsonDocument::fromJson(answer).object();
    QJsonArray sets = doc.value(QStringLiteral("sets")).toArray();
    const QString image_path = QStringLiteral("/images/") + set_key + QStringLiteral(".jpg");
    if (!sets.isEmpty()) {
        QJsonObject first = sets.first().toObject();
        QJsonObject picture = first.value(QStringLiteral("image")).toObject();
        picture.insert(QStringLiteral("imageURL"),
                       image.isEmpty() ? QString() : base_url() + image_path);
        first.insert(QStringLiteral("image"), picture);
        sets.replace(0, first);
        doc.insert(QStringLiteral("sets"), sets);
    }
    std::lock_guard lock(d->mutex);
    d->answers.insert(set_key, QJsonDocument(doc).toJson(QJsonDocument::Compact));
    if (!image.isEmpty())
        d->files.insert(image_path, canned{image, 200, "image/jpeg"});
}

// The key is split at dashes: 6000-1 gives number 6000 and variant 1. A key without a dash gets
// variant 0.
QString FakeServices::add_set(const QString &set_key, const QString &name)
{
    const QString number = set_key.section(u'-', 0, 0);
    const int variant = set_key.section(u'-', 1, 1).toInt();
    QJsonObject set{{QStringLiteral("number"), number},
                    {QStringLiteral("numberVariant"), variant},
                    {QStringLiteral("name"), name},
                    {QStringLiteral("year"), 2020},
                    {QStringLiteral("theme"), QStringLiteral("Town")},
                    {QStringLiteral("pieces"), 100},
                    {QStringLiteral("minifigs"), 1},
                    {QStringLiteral("image"), QJsonObject{}}};
    QJsonObject answer{{QStringLiteral("status"), QStringLiteral("success")},
                       {QStringLiteral("matches"), 1},
                       {QStringLiteral("sets"), QJsonArray{set}}};
    add_set_answer(set_key, QJsonDocument(answer).toJson(QJsonDocument::Compact));
    return set_key;
}

// Reads the sample file on every call. An index outside its sets gives an empty set object, and so
// the key "-0".
QString FakeServices::add_fixture_set(int index)
{
    const QJsonObject whole =
        QJsonDocument::fromJson(
            read_file(fixture_path(QStringLiteral("brickset_getSets_avido_608matches.json"))))
            .object();
    const QJsonObject set = whole.value(QStringLiteral("sets")).toArray().at(index).toObject();
    const QString key = set.value(QStringLiteral("number")).toString() + u'-' +
                        QString::number(set.value(QStringLiteral("numberVariant")).toInt());
    QJsonObject answer{{QStringLiteral("status"), QStringLiteral("success")},
                       {QStringLiteral("matches"), 1},
                       {QStringLiteral("sets"), QJsonArray{set}}};
    add_set_answer(key, QJsonDocument(answer).toJson(QJsonDocument::Compact));
    return key;
}

// key takes the "param=value" form that page() looks up, for example "S=6000-1".
void FakeServices::add_page(const QString &key, const QByteArray &html, int status)
{
    std::lock_guard lock(d->mutex);
    d->pages.insert(key, canned{html, status, "text/html"});
}

void FakeServices::add_file(const QString &path, const QByteArray &body, int status,
                            const QByteArray &content_type)
{
    std::lock_guard lock(d->mutex);
    d->files.insert(path, canned{body, status, content_type});
}

// Applies to requests that arrive later. Adding the same path twice lists it twice.
void FakeServices::stall(const QString &path)
{
    std::lock_guard lock(d->mutex);
    d->stalled.append(path);
}

void FakeServices::dribble(const QString &path)
{
    std::lock_guard lock(d->mutex);
    d->dribbling.append(path);
}

void FakeServices::add_redirect(const QString &path, const QString &location)
{
    std::lock_guard lock(d->mutex);
    d->redirects.insert(path, location);
}

QStringList FakeServices::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->requests;
}

// Matches by prefix against targets that include their query. "/api/v3.asmx/getSets" counts both
// GET and POST calls.
qsizetype FakeServices::request_count(const QString &path_prefix) const
{
    std::lock_guard lock(d->mutex);
    return std::count_if(d->requests.cbegin(), d->requests.cend(),
                         [&](const QString &r) { return r.startsWith(path_prefix); });
}

namespace {

// Each figure becomes one table row: the quantity, then the number as both link target and link
// text, then the description in bold.
QByteArray rows_of(const std::vector<fake_figure> &figures)
{
    QByteArray rows;
    for (const fake_figure &f : figures) {
        rows +=
            QStringLiteral("<TR class=\"IV_ITEM\"><TD ALIGN=\"CENTER\"><IMG SRC=\"/i.png\"></TD>"
                           "<TD ALIGN=\"RIGHT\">&nbsp;%1&nbsp;</TD><TD NOWRAP>&nbsp;<A "
                           "HREF=\"/v2/catalog/catalogitem.page?M=%2\">%2</A></TD>"
                           "<TD><B>%3</B></TD><TD>&nbsp;</TD></TR>\n")
                .arg(QString::number(f.quantity), f.number, f.description)
                .toUtf8();
    }
    return rows;
}

QByteArray heading(const char *text)
{
    return QByteArrayLiteral("<TR><TD COLSPAN=\"5\"><B>") + text + "</B></TD></TR>\n";
}

} // namespace

// The regular heading is always written, even with no figures. The alternate and counterpart
// headings appear only when they have figures. The closing paragraph repeats the regular count, so
// three figures give "Regular Items: 3".
QByteArray FakeServices::inventory_page(const std::vector<fake_figure> &regular,
                                        const std::vector<fake_figure> &alternates,
                                        const std::vector<fake_figure> &counterparts)
{
    QByteArray page = "<html><head><title>BrickLink Catalog: Minifigures</title></head>"
                      "<body><TABLE>";
    page += heading("Regular Items:") + rows_of(regular);
    if (!alternates.empty())
        page += heading("Alternate Items:") + rows_of(alternates);
    if (!counterparts.empty())
        page += heading("Counterparts:") + rows_of(counterparts);
    page += "</TABLE><P>Regular Items: " + QByteArray::number(qsizetype(regular.size())) +
            "</P></body></html>";
    return page;
}

// One linked row per set number, in the given order. An empty list gives an empty table.
QByteArray FakeServices::figure_sets_page(const QStringList &set_numbers)
{
    QByteArray page = "<html><body><TABLE>";
    for (const QString &set : set_numbers)
        page += "<TR><TD><A HREF=\"/v2/catalog/catalogitem.page?S=" + set.toUtf8() + "\">" +
                set.toUtf8() + "</A></TD></TR>\n";
    return page + "</TABLE></body></html>";
}

// A fixed page that has no inventory table and no set links.
QByteArray FakeServices::challenge_page()
{
    return "<html><head><title>Just a moment...</title></head><body>Checking your browser "
           "before accessing the site.</body></html>";
}

// Starts from the British English texts and replaces the download messages with short fixed
// strings that tests can match literally. The %1 and %2 markers stay for the texts that get filled
// in.
download_texts download_test_texts()
{
    download_texts t = download_texts::from(british_english_texts());
    t.check_key = QStringLiteral("Check key");
    t.invalid_key = QStringLiteral("Invalid key!");
    t.no_connection = QStringLiteral("No connection!");
    t.no_data = QStringLiteral("No set data!");
    t.bricklink_no_data = QStringLiteral("No figure data!");
    t.unsafe_key = QStringLiteral("Unusable set number");
    t.list_ignored = QStringLiteral("Lists ignored.");
    t.quota = QStringLiteral("Quota: %1 with data, %2 left.");
    t.cut_lists = QStringLiteral("cut to %1 tags, %2 characters");
    t.sum_set = QStringLiteral("Sets");
    t.sum_fig = QStringLiteral("Figs");
    t.sum_received = QStringLiteral("Received");
    t.sum_stored = QStringLiteral("Stored");
    t.sum_calls = QStringLiteral("Calls");
    return t;
}

} // namespace tandora::test
