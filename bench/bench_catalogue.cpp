// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The offline catalogue of 20,000 sets: the import of the downloaded set and theme lists into the
// compact file (plain and gzip; target under 0.5 s), the compact file read as at every start,
// the search index the add bar makes on its first use, a keystroke's search in the add bar
// (target under 5 ms per keystroke: the counter "keystroke"), and the cache load of 50,000 sets
// without downloaded data, with and without the catalogue naming them (the part of the start the
// catalogue adds).
#include "cache_generator.h"
#include "catalogue_generator.h"
#include "collection_generator.h"
#include "harness.h"

#include "core/texts.h"
#include "services/catalogue_import.h"
#include "services/offline_catalogue.h"
#include "services/set_data_cache.h"
#include "services/set_search.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <optional>

using namespace tandora;

namespace {

constexpr size_t catalogue_size = 20000;
constexpr size_t collection_size = 50000;

struct Fixture
{
    std::optional<QTemporaryDir> folder;
    QString sets;
    QString themes;
    QString sets_gz;
    QString themes_gz;
    QString target;
    QString with_catalogue; // a data folder with the catalogue and no downloaded data
    QString without;        // a data folder with nothing
    collection c;
    SetDataCache cache; // of with_catalogue, loaded
};

Fixture *fixture = nullptr;

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray gzipped(const QByteArray &bytes)
{
    uLongf size = compressBound(uLong(bytes.size())) + 32;
    QByteArray out(qsizetype(size), '\0');
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int r = deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return r == Z_STREAM_END ? out : QByteArray();
}

bool setup(Fixture &f)
{
    f.folder.emplace(bench::working_folder_template(QStringLiteral("catalogue")));
    if (!f.folder->isValid())
        return false;
    f.c = bench::generate_collection(collection_size);
    // The collection's sets are in the catalogue, as they would be in the real one.
    const bench::catalogue_lists lists =
        bench::generate_catalogue_lists(catalogue_size, bench::distinct_set_keys(f.c));
    f.sets = f.folder->filePath(QStringLiteral("sets.csv"));
    f.themes = f.folder->filePath(QStringLiteral("themes.csv"));
    f.sets_gz = f.folder->filePath(QStringLiteral("sets.csv.gz"));
    f.themes_gz = f.folder->filePath(QStringLiteral("themes.csv.gz"));
    f.target = f.folder->filePath(QStringLiteral("imported.bin"));
    f.with_catalogue = f.folder->filePath(QStringLiteral("with/"));
    f.without = f.folder->filePath(QStringLiteral("without/"));
    if (!write(f.sets, lists.sets_csv) || !write(f.themes, lists.themes_csv) ||
        !write(f.sets_gz, gzipped(lists.sets_csv)) ||
        !write(f.themes_gz, gzipped(lists.themes_csv)) || !QDir().mkpath(f.with_catalogue) ||
        !QDir().mkpath(f.without))
        return false;
    const CatalogueImport r =
        import_catalogue(f.sets, f.themes, f.with_catalogue + OfflineCatalogue::file_name, 0,
                         british_english_texts());
    if (!r.ok || r.sets != qint64(catalogue_size))
        return false;
    f.cache.set_up_folders(f.with_catalogue);
    collection none;
    f.cache.load_cache(none);
    return f.cache.catalogue().size() == qint64(catalogue_size);
}

void BM_Import(benchmark::State &state, bool gzip)
{
    const Fixture &f = *fixture;
    for (auto _ : state) {
        const CatalogueImport r =
            import_catalogue(gzip ? f.sets_gz : f.sets, gzip ? f.themes_gz : f.themes, f.target, 0,
                             british_english_texts());
        if (!r.ok) {
            state.SkipWithError("the import failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(catalogue_size));
}

// What any start with the catalogue pays: the compact file read, checked and its keys indexed.
void BM_ReadCatalogue(benchmark::State &state)
{
    const QString path = fixture->with_catalogue + OfflineCatalogue::file_name;
    for (auto _ : state) {
        OfflineCatalogue catalogue;
        catalogue.set_path(path);
        catalogue.refresh();
        benchmark::DoNotOptimize(catalogue.size());
    }
}

// The index the add bar makes before its first search.
void BM_SearchIndex(benchmark::State &state)
{
    for (auto _ : state) {
        SetSearch search;
        search.prepare(fixture->cache);
        benchmark::DoNotOptimize(search.size());
    }
}

// Typing the text letter by letter: a search after each keystroke.
void BM_Keystroke(benchmark::State &state, const char *typed)
{
    SetSearch search;
    search.prepare(fixture->cache);
    const QString text = QString::fromUtf8(typed);
    for (auto _ : state) {
        for (qsizetype n = 1; n <= text.size(); ++n)
            benchmark::DoNotOptimize(search.search(fixture->cache, QStringView(text).first(n)));
    }
    state.counters["keystroke"] =
        benchmark::Counter(double(text.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

// The cache of a collection of 50,000 sets loaded from a data folder without downloaded data, as
// at the start: with the catalogue, which is read and names every set, or without.
void BM_LoadCache(benchmark::State &state, bool with_catalogue)
{
    collection &c = fixture->c;
    std::optional<SetDataCache> cache;
    for (auto _ : state) {
        cache.emplace();
        cache->set_up_folders(with_catalogue ? fixture->with_catalogue : fixture->without);
        cache->load_cache(c);
        benchmark::DoNotOptimize(c.sets.front().bs);
        // A start ends with the cache in memory: its end is no part of it.
        state.PauseTiming();
        cache.reset();
        state.ResumeTiming();
    }
}

void register_all()
{
    benchmark::RegisterBenchmark("BM_Import/plain", BM_Import, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Import/gzip", BM_Import, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ReadCatalogue", BM_ReadCatalogue)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SearchIndex", BM_SearchIndex)->Unit(benchmark::kMillisecond);
    for (const char *typed : {"millennium falcon", "10294-1", "star", "castle tower bridge"})
        benchmark::RegisterBenchmark((std::string("BM_Keystroke/") + typed).c_str(), BM_Keystroke,
                                     typed)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LoadCache/50000_sets_without_catalogue", BM_LoadCache, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LoadCache/50000_sets_with_catalogue", BM_LoadCache, true)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    return bench::run_with_fixture(argc, argv, fixture, setup, register_all);
}
