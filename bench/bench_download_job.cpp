// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A download job over 1,000 sets against web services on 127.0.0.1 in this process (a key
// check, a getSets answer of the real shape for each list of 100 sets, then per set a 24 KB
// preview and a minifigure inventory page of 30 KB), next to the same 2,011 transfers made bare
// with fetch_text and fetch_file, the previews four at once as the job fetches them.
// BM_JobOverhead times a job and the bare transfers in turn and reports, per set, what the job
// costs beyond the transfers (overhead_ms_per_set, the target is under 1 ms) and beyond the
// transfers plus its two cache files written as it writes them, through a temporary file renamed
// into place (beyond_writes_ms_per_set). BM_JobMemory runs first: the growth of the
// peak resident memory while a job runs, and what stays once it is over. The server's threads live
// in the same process, so their stacks and buffers count too. Times are wall-clock.
//
// BM_JobLatency is the job a user waits for: set data and previews of the 1,000 sets from a
// server that answers every request 20 ms late, as a distant service does. It reports the
// getSets calls and picture requests the job made and its wall time.
#include "harness.h"

#include "core/text_file.h"
#include "services/download_job.h"
#include "services/endpoints.h"
#include "services/http_client.h"
#include "services/picture_pool.h"
#include "store/records.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <optional>
#include <regex>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

using namespace tandora;

namespace {

constexpr int set_count = 1000;
constexpr int sets_per_list = 100; // the endpoints file's default
constexpr benchmark::IterationCount iterations = 3;

// One set of a getSets answer as the service sends it, for the set asked.
std::string set_object(const std::string &number, const std::string &base)
{
    const std::string key = number + "-1";
    return R"({"setID":29830,"number":")" + number +
           R"(","numberVariant":1,"name":"Bookshop","year":2020,"theme":"Creator Expert",)"
           R"("themeGroup":"Model making","subtheme":"Modular Buildings","category":"Normal",)"
           R"("released":true,"pieces":2504,"minifigs":5,"image":{"thumbnailURL":")" +
           base + "/images/small/" + key + R"(.jpg","imageURL":")" + base + "/images/" + key +
           R"(.jpg"},"bricksetURL":"https://brickset.com/sets/)" + key +
           R"(","collection":{"owned":true,"wanted":false,"qtyOwned":1,"rating":0,"notes":""},)"
           R"("collections":{"ownedBy":3639,"wantedBy":5041},"LEGOCom":{"US":{"retailPrice":)"
           R"(179.99,"dateFirstAvailable":"2020-01-02T00:00:00Z","dateLastAvailable":)"
           R"("2020-05-07T00:00:00Z"},"UK":{"retailPrice":149.99,"dateFirstAvailable":)"
           R"("2020-01-01T00:00:00Z"},"CA":{"retailPrice":199.99,"dateFirstAvailable":)"
           R"("2020-01-02T00:00:00Z","dateLastAvailable":"2020-05-07T00:00:00Z"},"DE":)"
           R"({"retailPrice":159.99,"dateFirstAvailable":"2020-01-03T00:00:00Z"}},"rating":4.5,)"
           R"("reviewCount":2,"packagingType":"Box","availability":"Retail - limited",)"
           R"("instructionsCount":4,"additionalImageCount":37,"ageRange":{"min":16},)"
           R"("dimensions":{"height":37.3,"width":57.8,"depth":10.2,"weight":2.946},)"
           R"("barcode":{"EAN":"5702016667974"},"extendedData":{"tags":["Bookshop|n",)"
           R"("Modular Building","Town House"],"description":"Two town houses with a shop."},)"
           R"("lastUpdated":"2020-01-09T21:00:01.523Z"})";
}

// The answer for the sets of a params object ('setNumber':'70000-1,70001-1,...'), one page of
// at most pageSize sets (20 when the request names none, as the service does).
std::string sets_answer(const std::string &params, const std::string &base)
{
    static const std::regex numbers(R"('setNumber':'([^']*)')");
    static const std::regex page_size(R"('pageSize':(\d+))");
    static const std::regex page_number(R"('pageNumber':(\d+))");
    std::smatch m;
    std::vector<std::string> asked;
    if (std::regex_search(params, m, numbers)) {
        std::string list = m[1].str();
        for (size_t start = 0; start <= list.size();) {
            const size_t comma = std::min(list.find(',', start), list.size());
            const std::string key = list.substr(start, comma - start);
            if (const size_t dash = key.find('-'); dash != std::string::npos)
                asked.push_back(key.substr(0, dash));
            start = comma + 1;
        }
    }
    const size_t size = std::regex_search(params, m, page_size) ? std::stoul(m[1].str())
                                                                : (asked.size() > 1 ? 20 : 1);
    const size_t page = std::regex_search(params, m, page_number) ? std::stoul(m[1].str()) : 1;
    std::string sets;
    for (size_t i = (page - 1) * size; i < std::min(asked.size(), page * size); ++i) {
        if (!sets.empty())
            sets += ',';
        sets += set_object(asked[i], base);
    }
    return R"({"status":"success","matches":)" + std::to_string(asked.size()) + R"(,"sets":[)" +
           sets + "]}";
}

// A BrickLink inventory page: five minifigure rows in the markup the endpoints look for, in a
// page about as large as the real ones.
std::string inventory_page()
{
    std::string page = "<html><head><title>BrickLink Catalog: Minifigures</title></head><body>";
    page += std::string(24000, ' ');
    page += "<TABLE><TR><TD COLSPAN=\"5\"><B>Regular Items:</B></TD></TR>\n";
    for (int i = 1; i <= 5; ++i) {
        const std::string number = "twn00" + std::to_string(i);
        page += "<TR class=\"IV_ITEM\"><TD ALIGN=\"CENTER\"><IMG SRC=\"/i.png\"></TD>"
                "<TD ALIGN=\"RIGHT\">&nbsp;1&nbsp;</TD><TD NOWRAP>&nbsp;<A "
                "HREF=\"/v2/catalog/catalogitem.page?M=" +
                number + "\">" + number + "</A></TD><TD><B>Townsperson " + std::to_string(i) +
                "</B></TD><TD>&nbsp;</TD></TR>\n";
    }
    page += "</TABLE><P>Regular Items: 5</P>";
    page += std::string(30000 - page.size() - 14, ' ');
    return page + "</body></html>";
}

// The services on 127.0.0.1 at a free port for as long as the object lives.
struct Server
{
    httplib::Server server;
    std::thread thread;
    std::string base;
    // A JPEG's first bytes, then filler up to 24 KB.
    const std::string picture = "\xff\xd8\xff\xe0" + std::string(24 * 1024 - 4, '\x5a');
    const std::string page = inventory_page();
    // How late every answer comes, and what was asked.
    std::atomic<int> latency_ms{0};
    std::atomic<int> set_calls{0};
    std::atomic<int> picture_requests{0};

    void wait() const
    {
        if (const int ms = latency_ms.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

    Server()
    {
        server.Get("/api/v3.asmx/checkKey",
                   [this](const httplib::Request &, httplib::Response &res) {
                       wait();
                       res.set_content(R"({"status":"success","message":""})", "application/json");
                   });
        // The service takes the parameters in the address or, for long ones, as a form.
        const auto sets = [this](const httplib::Request &req, httplib::Response &res) {
            wait();
            ++set_calls;
            res.set_content(sets_answer(req.get_param_value("params"), base), "application/json");
        };
        server.Get("/api/v3.asmx/getSets", sets);
        server.Post("/api/v3.asmx/getSets", sets);
        server.Get(R"(/images/.*)", [this](const httplib::Request &, httplib::Response &res) {
            wait();
            ++picture_requests;
            res.set_content(picture, "image/jpeg");
        });
        server.Get("/bl/catalogItemInv.asp",
                   [this](const httplib::Request &, httplib::Response &res) {
                       wait();
                       res.set_content(page, "text/html");
                   });
        // Answers go out uncompressed: the server library's brotli at its highest quality
        // takes several milliseconds for a page, more than all the rest measured here. The
        // request is the server's own object, made writable for its handlers.
        server.set_pre_routing_handler([](const httplib::Request &req, httplib::Response &) {
            const_cast<httplib::Request &>(req).headers.erase("Accept-Encoding");
            return httplib::Server::HandlerResponse::Unhandled;
        });
        const int port = server.bind_to_any_port("127.0.0.1");
        base = "http://127.0.0.1:" + std::to_string(port);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server()
    {
        server.stop();
        thread.join();
    }
};

struct Fixture
{
    std::optional<Server> server;
    std::optional<QTemporaryDir> folder;
    download_request request;
    QStringList list_urls, picture_urls, page_urls;
    QString check_url;
    QString bare_folder;
};

Fixture *fixture = nullptr;

QString here(QString url_template, const QString &base)
{
    url_template.replace(QStringLiteral("https://brickset.com"), base);
    url_template.replace(QStringLiteral("https://www.bricklink.com"), base + QStringLiteral("/bl"));
    url_template.replace(QStringLiteral("https://img.bricklink.com"),
                         base + QStringLiteral("/img"));
    return url_template;
}

bool setup(Fixture &f)
{
    qputenv("no_proxy", "127.0.0.1");
    qputenv("NO_PROXY", "127.0.0.1");
    f.folder.emplace(bench::working_folder_template(QStringLiteral("download")));
    if (!f.folder->isValid()) {
        std::fprintf(stderr, "cannot create a working folder: %s\n",
                     qPrintable(f.folder->errorString()));
        return false;
    }
    f.server.emplace();
    const QString base = QString::fromStdString(f.server->base);
    endpoint_settings &e = f.request.endpoints;
    e = default_endpoints();
    for (QString *t : {&e.checkkey, &e.getsets, &e.getsetslist, &e.keyusagestats, &e.lstfig1,
                       &e.lstfig2, &e.figsets, &e.minipic})
        *t = here(*t, base);
    f.request.cache_folder = f.folder->filePath(QStringLiteral("brickset")) + u'/';
    f.bare_folder = f.folder->filePath(QStringLiteral("bare")) + u'/';
    QDir().mkpath(f.request.cache_folder);
    QDir().mkpath(f.bare_folder);
    f.request.mode = download_mode::sets_and_figures;
    f.check_url = expand_template(e.checkkey, {}, {}, e.effective_apikey());
    for (int i = 0; i < set_count; ++i) {
        const QString number = QString::number(70000 + i);
        f.request.queue.append(number + QStringLiteral("-1"));
        f.picture_urls.append(base + QStringLiteral("/images/") + number +
                              QStringLiteral("-1.jpg"));
        f.page_urls.append(expand_template(e.lstfig1, number, QStringLiteral("1"), {}));
    }
    for (int i = 0; i < set_count; i += sets_per_list)
        f.list_urls.append(expand_list_template(e.getsetslist,
                                                f.request.queue.mid(i, sets_per_list),
                                                sets_per_list, 1, {}, e.effective_apikey()));
    // The transfer library's one-time start (TLS included) is not the job's memory.
    if (!http::fetch_text(f.check_url).ok) {
        std::fprintf(stderr, "the local server does not answer at %s\n", f.server->base.c_str());
        return false;
    }
    benchmark::AddCustomContext("sets", std::to_string(set_count));
    benchmark::AddCustomContext("transfers",
                                std::to_string(1 + f.list_urls.size() + 2 * set_count));
    benchmark::AddCustomContext("folder", qPrintable(f.folder->path()));
    return true;
}

using seconds = std::chrono::duration<double>;

// A job as the program runs it, with the previews fetched each time (as the bare loop does).
// False when it did not store what it should have.
bool run_job(seconds *took)
{
    const std::atomic<qint64> options{bit_value(load_bit::set_data) |
                                      bit_value(load_bit::minifigs) |
                                      bit_value(load_bit::pictures_again)};
    const std::atomic<bool> stop{false};
    const auto start = std::chrono::steady_clock::now();
    const download_state s = run_download(fixture->request, options, stop);
    *took = std::chrono::steady_clock::now() - start;
    return s.setinfo_stored == set_count && s.figlists_stored == set_count &&
           s.job_messages.isEmpty();
}

enum class writes { none, cache_files };

// The same transfers without the job, in the job's order; with writes, also its two cache files
// (a set's share of the list answer, a minifigure list of the size of the job's) written as the
// job writes them.
bool run_bare(writes w, seconds *took)
{
    const Fixture &f = *fixture;
    http::Options options;
    options.user_agent = f.request.user_agent;
    const QByteArray list(600, 'x');
    const PendingFile::Options file{.durable = false};
    const std::atomic<bool> stop{false};
    std::atomic<bool> pictures_ok{true};
    const auto start = std::chrono::steady_clock::now();
    bool ok = http::fetch_text(f.check_url, options).ok;
    {
        PicturePool pictures(
            4,
            [&](const PicturePool::task &t) {
                http::Result r = http::fetch_file(t.url, t.path, options);
                if (!r.ok)
                    pictures_ok = false;
                return r;
            },
            stop);
        for (int i = 0; i < set_count; ++i) {
            const QString name = f.bare_folder + f.request.queue[i];
            if (i % sets_per_list == 0) {
                const http::Result sets = http::fetch_text(f.list_urls[i / sets_per_list], options);
                ok = ok && sets.ok;
                const qsizetype share = sets.body.size() / sets_per_list;
                for (int j = i; w != writes::none && j < i + sets_per_list; ++j)
                    ok = ok &&
                         atomic_write(f.bare_folder + f.request.queue[j] + QStringLiteral(".set"),
                                      sets.body.first(share), file);
            }
            pictures.add({f.request.queue[i], f.picture_urls[i], name + QStringLiteral(".jpg")});
            ok = ok && http::fetch_text(f.page_urls[i], options).ok;
            if (w != writes::none)
                ok = ok && atomic_write(name + QStringLiteral(".mini"), list, file);
            pictures.take_finished();
        }
        pictures.wait_all();
    }
    *took = std::chrono::steady_clock::now() - start;
    return ok && pictures_ok;
}

void bm_job_overhead(benchmark::State &state)
{
    seconds job_total{}, bare_total{}, writes_total{};
    for (auto _ : state) {
        seconds job, bare, with_writes;
        if (!run_job(&job) || !run_bare(writes::none, &bare) ||
            !run_bare(writes::cache_files, &with_writes)) {
            state.SkipWithError("a transfer failed");
            return;
        }
        state.SetIterationTime(job.count());
        job_total += job;
        bare_total += bare;
        writes_total += with_writes;
    }
    const double n = double(state.iterations());
    const auto ms = [&](seconds s) { return s.count() * 1000 / n; };
    state.counters["job_ms"] = ms(job_total);
    state.counters["bare_ms"] = ms(bare_total);
    state.counters["bare_writes_ms"] = ms(writes_total);
    state.counters["overhead_ms_per_set"] = (ms(job_total) - ms(bare_total)) / set_count;
    state.counters["beyond_writes_ms_per_set"] = (ms(job_total) - ms(writes_total)) / set_count;
    state.SetItemsProcessed(int64_t(state.iterations()) * set_count);
}

long peak_resident_kb()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void bm_job_memory(benchmark::State &state)
{
    double peak_growth = 0, kept = 0;
    for (auto _ : state) {
        ::malloc_trim(0);
        const double before = double(bench::resident_bytes()) / 1024;
        const double peak_before = double(peak_resident_kb());
        seconds took;
        if (!run_job(&took)) {
            state.SkipWithError("a transfer failed");
            return;
        }
        ::malloc_trim(0);
        // Only a new peak tells the job's own; below the old one, that one bounds it.
        peak_growth = std::max(double(peak_resident_kb()), peak_before) - before;
        kept = double(bench::resident_bytes()) / 1024 - before;
    }
    state.counters["peak_growth_KB"] = peak_growth;
    state.counters["kept_KB"] = kept;
}

// Set data and previews with every answer 20 ms late.
void bm_job_latency(benchmark::State &state)
{
    Server &server = *fixture->server;
    download_request request = fixture->request;
    request.mode = download_mode::sets_only;
    const std::atomic<qint64> options{bit_value(load_bit::set_data) |
                                      bit_value(load_bit::pictures_again)};
    const std::atomic<bool> stop{false};
    server.latency_ms = 20;
    seconds total{};
    int calls = 0, pictures = 0;
    for (auto _ : state) {
        server.set_calls = 0;
        server.picture_requests = 0;
        const auto start = std::chrono::steady_clock::now();
        const download_state s = run_download(request, options, stop);
        const seconds took = std::chrono::steady_clock::now() - start;
        if (s.setinfo_stored != set_count || !s.job_messages.isEmpty()) {
            server.latency_ms = 0;
            static std::string why;
            why = "the job did not store every set: " +
                  s.job_messages.section(u'\r', 0, 0).left(200).toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(took.count());
        total += took;
        calls = server.set_calls;
        pictures = server.picture_requests;
    }
    server.latency_ms = 0;
    state.counters["getsets_calls"] = calls;
    state.counters["picture_requests"] = pictures;
    state.counters["job_ms"] = total.count() * 1000 / double(state.iterations());
}

void register_benchmarks()
{

    benchmark::RegisterBenchmark("BM_JobMemory", bm_job_memory)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_JobOverhead", bm_job_overhead)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations)
        ->UseManualTime();
    benchmark::RegisterBenchmark("BM_JobLatency", bm_job_latency)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseManualTime();
}

} // namespace

int main(int argc, char **argv)
{
    return bench::run_with_fixture(argc, argv, fixture, setup, register_benchmarks);
}
