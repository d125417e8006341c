// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The start of the program as a user sees it: from launching `tandora` with a collection of
// 50,000 sets and a data folder of 50,000 ".set" files up to the first painted set list.
// The program runs on the offscreen platform with a per-user folder of its own (language
// already chosen); it reports the first paint on stdout and is killed right after.
// BM_Startup/50000_sets_cold: the same with the page cache emptied before each launch (as root),
// as for the first start after a reboot.
// BM_Startup/empty: the same with an empty collection, the part no collection size changes.
// With the offline catalogue of 20,000 sets in the data folder (holding the collection's sets):
// BM_Startup/50000_sets_with_catalogue beside BM_Startup/50000_sets (every set downloaded, the
// catalogue only read), and BM_Startup/50000_sets_no_data_with_catalogue beside
// BM_Startup/50000_sets_no_data (nothing downloaded: the catalogue names every set it knows).
#include "cache_generator.h"
#include "catalogue_generator.h"
#include "collection_generator.h"
#include "harness.h"

#include "app/language_files.h"
#include "core/texts.h"
#include "services/catalogue_import.h"
#include "services/offline_catalogue.h"
#include "store/records.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

#include <unistd.h>

using namespace tandora;

namespace {

constexpr size_t set_count = 50000;
constexpr size_t catalogue_size = 20000;

struct Fixture
{
    std::optional<QTemporaryDir> folder;
    QString home;
    QString large;
    QString empty;
    QString large_with_catalogue;
    QString no_data;
    QString no_data_with_catalogue;
};

Fixture *fixture = nullptr;

bool setup(Fixture &f)
{
    f.folder.emplace(bench::working_folder_template(QStringLiteral("startup")));
    if (!f.folder->isValid())
        return false;
    f.home = f.folder->path();
    const QString support = f.home + QStringLiteral("/xdg/Norvanda/Tandora");
    if (!QDir().mkpath(support) ||
        !write_language_file(language_index(u"en-gb"),
                             support + QStringLiteral("/1.21_strings.txt")))
        return false;

    const QString data = f.home + QStringLiteral("/data/");
    if (!QDir().mkpath(data + QStringLiteral("brickset")))
        return false;
    collection c = bench::generate_collection(set_count);
    c.data_folder = data;
    // A due reminder would be told in a message before the window shows.
    for (own_set &s : c.sets)
        s.reminder_date = no_date;
    if (bench::write_set_files(data + QStringLiteral("brickset"), bench::distinct_set_keys(c)) < 0)
        return false;
    f.large = f.home + QStringLiteral("/large.json");
    if (bench::write_collection(f.large, c, 0) < 0)
        return false;

    // The same collection with other data folders: the downloaded data and the catalogue, the
    // catalogue alone, nothing.
    const bench::catalogue_lists lists =
        bench::generate_catalogue_lists(catalogue_size, bench::distinct_set_keys(c));
    std::vector<catalogue_set> sets;
    read_catalogue(lists.sets_csv, lists.themes_csv, QString(), QString(), british_english_texts(),
                   &sets);
    const QByteArray catalogue = catalogue_file_bytes(std::move(sets), 0);
    const auto variant = [&](const QString &name, bool downloaded, bool with_catalogue) {
        const QString folder = f.home + u'/' + name + QStringLiteral("-data/");
        if (!QDir().mkpath(folder))
            return QString();
        // The downloaded files of the large collection, not a copy of them.
        if (downloaded &&
            !QFile::link(data + QStringLiteral("brickset"), folder + QStringLiteral("brickset")))
            return QString();
        if (with_catalogue) {
            QFile file(folder + OfflineCatalogue::file_name);
            if (!file.open(QIODevice::WriteOnly) || file.write(catalogue) != catalogue.size())
                return QString();
        }
        c.data_folder = folder;
        const QString path = f.home + u'/' + name + QStringLiteral(".json");
        return bench::write_collection(path, c, 0) < 0 ? QString() : path;
    };
    f.large_with_catalogue = variant(QStringLiteral("large-catalogue"), true, true);
    f.no_data = variant(QStringLiteral("no-data"), false, false);
    f.no_data_with_catalogue = variant(QStringLiteral("no-data-catalogue"), false, true);
    if (f.large_with_catalogue.isEmpty() || f.no_data.isEmpty() ||
        f.no_data_with_catalogue.isEmpty())
        return false;

    collection none = bench::generate_collection(0);
    // A data folder of its own, without files: nothing of the large one is read.
    none.data_folder = f.home + QStringLiteral("/no-data/");
    f.empty = f.home + QStringLiteral("/empty.json");
    return bench::write_collection(f.empty, none, 0) >= 0;
}

// Launches the program on file and waits for its first paint; the seconds it took, or a
// negative number when it ended or said nothing within a minute.
double launch_until_painted(const QString &file)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), fixture->home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), fixture->home + QStringLiteral("/xdg"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), fixture->home + QStringLiteral("/config"));
    env.insert(QStringLiteral("TANDORA_REPORT_FIRST_PAINT"), QStringLiteral("1"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    program.start(QStringLiteral(TANDORA_GUI), {file});
    double seconds = -1;
    QByteArray said;
    while (program.waitForReadyRead(60000)) {
        said += program.readAllStandardOutput();
        if (said.contains("first-paint")) {
            seconds = double(timer.nsecsElapsed()) / 1e9;
            break;
        }
    }
    program.kill();
    program.waitForFinished();
    // The killed program leaves its in-use marker; the next start must not find it.
    QFile::remove(QFileInfo(file).absolutePath() + QStringLiteral("/.") +
                  QFileInfo(file).fileName() + QStringLiteral(".in-use"));
    return seconds;
}

// Empties the kernel's page cache (only root may), so that the program and its files come from
// the disk as after a reboot; false when that is not allowed.
bool drop_page_cache()
{
    ::sync();
    QFile drop(QStringLiteral("/proc/sys/vm/drop_caches"));
    return drop.open(QIODevice::WriteOnly) && drop.write("3\n") == 2;
}

void BM_Startup(benchmark::State &state, const QString Fixture::*file, bool cold)
{
    for (auto _ : state) {
        if (cold && !drop_page_cache()) {
            state.SkipWithError("only root can empty the page cache");
            return;
        }
        const double seconds = launch_until_painted(fixture->*file);
        if (seconds < 0) {
            state.SkipWithError("the program did not report its first paint");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void register_all()
{
    benchmark::RegisterBenchmark("BM_Startup/50000_sets", BM_Startup, &Fixture::large, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_Startup/50000_sets_with_catalogue", BM_Startup,
                                 &Fixture::large_with_catalogue, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_Startup/50000_sets_no_data", BM_Startup, &Fixture::no_data,
                                 false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_Startup/50000_sets_no_data_with_catalogue", BM_Startup,
                                 &Fixture::no_data_with_catalogue, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_Startup/50000_sets_cold", BM_Startup, &Fixture::large, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_Startup/empty", BM_Startup, &Fixture::empty, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_Startup/empty_cold", BM_Startup, &Fixture::empty, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::run_with_fixture(argc, argv, fixture, setup, register_all);
}
