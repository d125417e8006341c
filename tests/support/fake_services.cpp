// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_services.h"

#include "brickset_fixture.h"
#include "test_folders.h"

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

struct canned
{
    QByteArray body;
    int status = 200;
    QByteArray type = QByteArrayLiteral("text/html");
};

QString path_of(const httplib::Request &req)
{
    return QString::fromStdString(req.path);
}

} // namespace

struct FakeServices::Impl
{
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable released;
    bool ending = false;
    QString accepted_key = QString::fromUtf16(built_in_api_key);
    int sets_calls = 0;
    int fail_from = 0;
    QString fail_message;
    QMap<QString, QByteArray> answers; // set key -> getSets answer
    QMap<QString, canned> pages;       // "S=…", "G=…", "M=…"
    QMap<QString, canned> files;       // path
    QStringList stalled;
    QStringList requests;

    void serve(const canned &c, httplib::Response &res)
    {
        res.status = c.status;
        res.set_content(c.body.toStdString(), c.type.toStdString());
    }

    // Answers with headers and a first part, then waits until the server ends.
    void hang(httplib::Response &res)
    {
        res.set_content_provider(1 << 20, "application/octet-stream",
                                 [this](size_t offset, size_t, httplib::DataSink &sink) {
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
    qputenv("no_proxy", "127.0.0.1");
    qputenv("NO_PROXY", "127.0.0.1");
    Impl *p = d.get();
    httplib::Server &s = p->server;
    s.set_pre_routing_handler([p](const httplib::Request &req, httplib::Response &) {
        std::lock_guard lock(p->mutex);
        p->requests.append(QString::fromStdString(req.target));
        return httplib::Server::HandlerResponse::Unhandled;
    });
    const auto key_ok = [p](const httplib::Request &req) {
        std::lock_guard lock(p->mutex);
        return QString::fromStdString(req.get_param_value("apiKey")) == p->accepted_key;
    };
    s.Get("/api/v3.asmx/checkKey", [=](const httplib::Request &req, httplib::Response &res) {
        res.set_content(key_ok(req) ? R"({"status":"success","message":""})"
                                    : R"({"status":"error","message":"Invalid API key"})",
                        "application/json");
    });
    s.Get("/api/v3.asmx/getSets", [=](const httplib::Request &req, httplib::Response &res) {
        if (!key_ok(req)) {
            res.set_content(R"({"status":"error","message":"Invalid API key"})",
                            "application/json");
            return;
        }
        std::lock_guard lock(p->mutex);
        ++p->sets_calls;
        if (p->fail_from > 0 && p->sets_calls >= p->fail_from) {
            QJsonObject error{{QStringLiteral("status"), QStringLiteral("error")},
                              {QStringLiteral("message"), p->fail_message}};
            res.set_content(QJsonDocument(error).toJson(QJsonDocument::Compact).toStdString(),
                            "application/json");
            return;
        }
        static const std::regex number(R"('setNumber':'([^']*)')");
        const std::string params = req.get_param_value("params");
        std::smatch m;
        const QString key =
            std::regex_search(params, m, number) ? QString::fromStdString(m[1].str()) : QString();
        const QByteArray answer = p->answers.value(
            key, QByteArrayLiteral(R"({"status":"success","matches":0,"sets":[]})"));
        res.set_content(answer.toStdString(), "application/json");
    });
    s.Get("/api/v3.asmx/getKeyUsageStats",
          [=](const httplib::Request &req, httplib::Response &res) {
              if (!key_ok(req)) {
                  res.set_content(R"({"status":"error","message":"Invalid API key"})",
                                  "application/json");
                  return;
              }
              res.set_content(
                  read_file(fixture_path(QStringLiteral("brickset_getKeyUsageStats_avido.json")))
                      .toStdString(),
                  "application/json");
          });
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
        page(req.has_param("G") ? "G" : "S")(req, res);
    });
    s.Get("/bl/catalogItemIn.asp", page("M"));
    s.Get(R"(/.*)", [p](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard lock(p->mutex);
        if (p->stalled.contains(path_of(req))) {
            p->hang(res);
            return;
        }
        p->serve(p->files.value(path_of(req), canned{"not found", 404, "text/plain"}), res);
    });

    p->port = s.bind_to_any_port("127.0.0.1");
    p->thread = std::thread([p] { p->server.listen_after_bind(); });
    while (!p->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeServices::~FakeServices()
{
    {
        std::lock_guard lock(d->mutex);
        d->ending = true;
    }
    d->released.notify_all();
    d->server.stop();
    d->thread.join();
}

QString FakeServices::base_url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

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
    return text;
}

endpoint_settings FakeServices::endpoints() const
{
    return parse_endpoints(endpoints_file());
}

void FakeServices::set_accepted_key(const QString &key)
{
    std::lock_guard lock(d->mutex);
    d->accepted_key = key;
}

void FakeServices::fail_sets_from(int from, const QString &message)
{
    std::lock_guard lock(d->mutex);
    d->fail_from = from;
    d->fail_message = message;
}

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

void FakeServices::stall(const QString &path)
{
    std::lock_guard lock(d->mutex);
    d->stalled.append(path);
}

QStringList FakeServices::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->requests;
}

qsizetype FakeServices::request_count(const QString &path_prefix) const
{
    std::lock_guard lock(d->mutex);
    return std::count_if(d->requests.cbegin(), d->requests.cend(),
                         [&](const QString &r) { return r.startsWith(path_prefix); });
}

namespace {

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

QByteArray FakeServices::figure_sets_page(const QStringList &set_numbers)
{
    QByteArray page = "<html><body><TABLE>";
    for (const QString &set : set_numbers)
        page += "<TR><TD><A HREF=\"/v2/catalog/catalogitem.page?S=" + set.toUtf8() + "\">" +
                set.toUtf8() + "</A></TD></TR>\n";
    return page + "</TABLE></body></html>";
}

QByteArray FakeServices::challenge_page()
{
    return "<html><head><title>Just a moment...</title></head><body>Checking your browser "
           "before accessing the site.</body></html>";
}

} // namespace tandora::test
