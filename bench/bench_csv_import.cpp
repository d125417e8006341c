// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The CSV import of 50,000 lines, from the file to the sets at the end of the collection: the
// program's own CSV with every field of a generated collection, and a Brickset set list with
// the columns and quoting of Brickset's export. The target is under 0.5 s each (BM_Import).
// BM_Parse and BM_AddSets split that time into reading the table and making the sets.
#include "collection_generator.h"
#include "harness.h"

#include "core/clock.h"
#include "core/texts.h"
#include "exchange/csv_reader.h"
#include "exchange/formats.h"
#include "exchange/own_csv_text.h"
#include "exchange/set_import.h"
#include "properties/dates.h"
#include "store/flat_fields.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

using namespace tandora;

namespace {

constexpr size_t set_count = 50000;

struct Fixture
{
    std::optional<QTemporaryDir> folder;
    const Texts *texts = nullptr;
    ExchangeFormats formats;
    collection c; // settings only: the sets are imported into it
    QString own_path;
    QString list_path;
    QByteArray own_bytes;
    QByteArray list_bytes;
};

Fixture *fixture = nullptr;

// A value of the own CSV as the export writes it.
QString own_value(const own_set &s, const flat_field &f, const QString &date_mask)
{
    switch (f.kind) {
    case FlatKind::Text:
        return encode_csv_text(flat_value<QString>(s, f));
    case FlatKind::Integer: {
        const qint64 v = flat_value<qint64>(s, f);
        return v == 0 ? QString() : QString::number(v);
    }
    case FlatKind::Number: {
        const double v = flat_value<double>(s, f);
        return v == 0 ? QString() : QString::number(v, 'g', 15);
    }
    case FlatKind::Date: {
        const qint64 v = flat_value<qint64>(s, f);
        return has_date(v) ? format_date(v, date_mask) : QString();
    }
    case FlatKind::Colour: {
        const qint64 v = flat_value<qint64>(s, f);
        if (v < 0)
            return QString();
        return QStringLiteral("#%1%2%3")
            .arg(v & 0xff, 2, 16, QLatin1Char('0'))
            .arg((v >> 8) & 0xff, 2, 16, QLatin1Char('0'))
            .arg((v >> 16) & 0xff, 2, 16, QLatin1Char('0'));
    }
    case FlatKind::List:
        return encode_csv_list(flat_value<QStringList>(s, f));
    }
    return QString();
}

QByteArray own_csv(const collection &c)
{
    QStringList names;
    for (const flat_field &f : own_set_flat_fields())
        names.append(QString::fromLatin1(f.name.data(), qsizetype(f.name.size())));
    QString out = names.join(u';') + u'\n';
    QStringList values;
    for (const own_set &s : c.sets) {
        values.clear();
        for (const flat_field &f : own_set_flat_fields())
            values.append(own_value(s, f, c.fmt_date));
        out += values.join(u';') + u'\n';
    }
    return out.toUtf8();
}

// Brickset's set list: every text quoted, names with commas, a trailing comma, CR LF.
QByteArray brickset_list(const collection &c)
{
    QByteArray out = "Number,Theme,Subtheme,Year,SetName,Minifigs,Pieces,UKPrice,USPrice,CAPrice,"
                     "EAN,UPC,Notes,Qty owned,NewValue(USD),UsedValue(USD)\r\n";
    for (size_t i = 0; i < c.sets.size(); ++i) {
        const own_set &s = c.sets[i];
        out += "\"" + s.number.toUtf8() + "-" + QByteArray::number(s.version) +
               "\",\"Town\",\"City, Police\"," + QByteArray::number(1990 + qint64(i % 35)) +
               ",\"Police Station, with \"\"extras\"\"\",4," + QByteArray::number(300 + i % 900) +
               ",29.99,34.99,39.99,5702014602724,673419130783,\"\"," +
               QByteArray::number(1 + qint64(i % 3 == 0)) + ",9.5300,11.7600,\r\n";
    }
    return out;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool setup(Fixture &f)
{
    f.folder.emplace(bench::working_folder_template(QStringLiteral("csv")));
    if (!f.folder->isValid())
        return false;
    f.texts = &british_english_texts();
    collection generated = bench::generate_collection(set_count);
    f.own_bytes = own_csv(generated);
    f.list_bytes = brickset_list(generated);
    f.c = std::move(generated);
    f.c.sets.clear();
    f.own_path = f.folder->filePath(QStringLiteral("own.csv"));
    f.list_path = f.folder->filePath(QStringLiteral("brickset.csv"));
    return write(f.own_path, f.own_bytes) && write(f.list_path, f.list_bytes);
}

struct import_case
{
    int format;
    const QString Fixture::*path;
    const QByteArray Fixture::*bytes;
};
const import_case own_case{format_index::own_csv, &Fixture::own_path, &Fixture::own_bytes};
const import_case list_case{format_index::brickset, &Fixture::list_path, &Fixture::list_bytes};

ImportResult import_table(const CsvTable &table, int format, collection &c)
{
    const exchange_format &def = fixture->formats.at(format);
    return import_sets(table, format, def, c, *fixture->texts, FixedClock(1765443600),
                       [] { return true; });
}

void report(benchmark::State &state, const import_case &k, const ImportResult &r)
{
    state.counters["sets"] = double(r.added);
    state.counters["problems"] = double(r.problems.size());
    state.counters["MB"] = double((fixture->*k.bytes).size()) / 1e6;
}

// The whole import as the user waits for it: read the file, parse it, add the sets.
void bm_import(benchmark::State &state, const import_case &k)
{
    collection c = fixture->c;
    ImportResult r;
    for (auto _ : state) {
        const exchange_format &def = fixture->formats.at(k.format);
        r = import_table(read_csv(fixture->*k.path, def.separator), k.format, c);
        state.PauseTiming();
        c.sets = {}; // the next import grows the list as the first one did
        state.ResumeTiming();
    }
    report(state, k, r);
}

void bm_parse(benchmark::State &state, const import_case &k)
{
    const QChar separator = fixture->formats.at(k.format).separator;
    size_t rows = 0;
    for (auto _ : state) {
        const CsvTable table = parse_csv(fixture->*k.bytes, separator);
        rows = table.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void bm_add_sets(benchmark::State &state, const import_case &k)
{
    const CsvTable table = parse_csv(fixture->*k.bytes, fixture->formats.at(k.format).separator);
    collection c = fixture->c;
    ImportResult r;
    for (auto _ : state) {
        r = import_table(table, k.format, c);
        state.PauseTiming();
        c.sets = {}; // the next import grows the list as the first one did
        state.ResumeTiming();
    }
    report(state, k, r);
}

void register_benchmarks()
{
    const auto ms = benchmark::kMillisecond;
    for (const auto &[name, k] : {std::pair{"own", &own_case}, std::pair{"brickset", &list_case}}) {
        const std::string n = name;
        benchmark::RegisterBenchmark(("BM_Import/" + n).c_str(), bm_import, *k)
            ->Unit(ms)
            ->Iterations(10);
        benchmark::RegisterBenchmark(("BM_Parse/" + n).c_str(), bm_parse, *k)
            ->Unit(ms)
            ->Iterations(10);
        benchmark::RegisterBenchmark(("BM_AddSets/" + n).c_str(), bm_add_sets, *k)
            ->Unit(ms)
            ->Iterations(10);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return bench::run_with_fixture(argc, argv, fixture, setup, register_benchmarks);
}
