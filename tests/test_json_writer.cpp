// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/texts.h"
#include "sample_collection.h"
#include "store/cache_records.h"
#include "store/collection_file.h"
#include "store/json_writer.h"
#include "store/record_tables.h"
#include "test_folders.h"

#include <QTest>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace tandora;

namespace {

// Texts that meet every branch of the string escaping at every offset of a block of plain
// ASCII: quotes, backslashes, control characters, two-, three- and four-byte UTF-8 and lone
// surrogates (written as U+FFFD).
QStringList awkward_texts()
{
    const QString specials[] = {
        QStringLiteral("\""),   QStringLiteral("\\"),   QString(QChar(0)),   QStringLiteral("\x1f"),
        QStringLiteral("\x7f"), QStringLiteral("é"),    QStringLiteral("€"), QStringLiteral("🧱"),
        QString(QChar(0xD800)), QString(QChar(0xDC00)),
    };
    QStringList texts;
    for (int n = 0; n <= 33; ++n) {
        const QString run(n, QChar(u'a' + n % 26));
        const QString &special = specials[size_t(n) % std::size(specials)];
        texts.append(run + special + run);
    }
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c)
        controls += QChar(c);
    texts.append(controls);
    texts.append(QString::fromUtf16(u"/ \u0080 \u07ff \u0800 \uffff \U00010000 \U0010ffff"));
    // A high surrogate followed by no low one, and one at the very end.
    texts.append(QString::fromUtf16(u"x") + QChar(0xD83E) + QStringLiteral("y") + QChar(0xD83E));
    return texts;
}

const double awkward_doubles[] = {
    0.5,
    -100,
    0.30000000000000004,
    1.5e-7,
    1e-5,
    0.0001234,
    123456.7890123456789,
    1e15,
    1e16,
    9007199254740991.0,
    9007199254740992.0,
    18014398509481984.0,
    -9223372036854775808.0,
    9223372036854775808.0,
    1e22,
    1e100,
    -1e-300,
    5e-324,
    DBL_MIN,
    DBL_MAX,
    -DBL_MAX,
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    -0.0,
};

// The sample collection with fewer columns (the golden file stays small) and every awkward
// text and number in places of each field kind.
collection rich_collection()
{
    collection c = test::full_collection(british_english_texts());
    c.columns.resize(3);
    const QStringList texts = awkward_texts();
    c.sets[0].mytags = texts;
    c.sets[0].notes = texts.join(QString());
    c.sets[0].purc.platform = texts.last();
    c.sets[1].last_edit = std::numeric_limits<qint64>::min();
    // Each number in the map and in a double field of a set.
    const auto double_fields = {&own_set::vip_points_get, &own_set::vip_points_sub,
                                &own_set::cashback, &own_set::sales_value};
    const auto trading_fields = {&trading::price, &trading::shipc, &trading::costs};
    std::vector<double *> places;
    c.sets.reserve(c.sets.size() + std::size(awkward_doubles) / 10 + 1);
    for (size_t i = 0; i < std::size(awkward_doubles); i += 10) {
        own_set &s = c.sets.emplace_back();
        for (auto f : double_fields)
            places.push_back(&(s.*f));
        for (auto f : trading_fields) {
            places.push_back(&(s.purc.*f));
            places.push_back(&(s.sell.*f));
        }
    }
    for (size_t i = 0; i < std::size(awkward_doubles); ++i) {
        c.UVP_overwrite.insert(QStringLiteral("d%1").arg(int(i), 2, 10, QLatin1Char('0')),
                               awkward_doubles[i]);
        *places[i] = awkward_doubles[i];
    }
    // Member names whose UTF-8 length differs from their length in characters.
    for (const QString &key : {QStringLiteral("ключ"), QStringLiteral("a\"b"),
                               QStringLiteral("tab\t"), QStringLiteral("🧱")})
        c.UVP_overwrite.insert(key, 1);
    return c;
}

// A record with a member written as an array of one record.
api3 rich_answer()
{
    api3 a;
    a.status = QStringLiteral("success");
    a.matches = 1;
    a.sets.number = QStringLiteral("10294");
    a.sets.name = QStringLiteral("Titanic \"RMS\"");
    a.sets.extendedData.tags = {QStringLiteral("Ship"), QStringLiteral("Großmodell")};
    a.sets.dimensions.weight = 9.017;
    return a;
}

std::string golden_text(const collection &c, const api3 &a, JsonLayout layout)
{
    collection copy = c;
    copy.json_format = layout == JsonLayout::Indented ? 0 : 1;
    return collection_json(copy) + to_json(a, layout) + '\n';
}

std::string through_sink(const collection &c, JsonLayout layout)
{
    std::string out;
    size_t pieces = 0;
    const bool ok = write_json(
        [&](std::string_view piece) {
            out.append(piece);
            ++pieces;
            return true;
        },
        table_of<collection>(), &c, layout);
    return ok && pieces > 1 ? out : std::string();
}

} // namespace

class TestJsonWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void golden_data();
    void golden();
    void largeTextInPieces_data();
    void largeTextInPieces();
    void failingSinkStops();
    void longTexts();
    void numbersAsPrintfWritesThem();
    void sameJsonAsTheTexts_data();
    void sameJsonAsTheTexts();
};

void TestJsonWriter::golden_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("file");
    QTest::newRow("indented") << int(JsonLayout::Indented) << "rich.indented.txt";
    QTest::newRow("compact") << int(JsonLayout::Compact) << "rich.compact.txt";
}

// The bytes of a collection file never change by accident: files are compared and kept under
// version control by users, and an editor compares records through their text.
void TestJsonWriter::golden()
{
    QFETCH(int, layout);
    QFETCH(QString, file);
    const std::string text = golden_text(rich_collection(), rich_answer(), JsonLayout(layout));
    const QByteArray expected =
        test::read_file(QStringLiteral(TANDORA_TEST_DATA "/json_writer/") + file);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(QByteArray::fromStdString(text), expected);
}

void TestJsonWriter::largeTextInPieces_data()
{
    QTest::addColumn<int>("layout");
    QTest::newRow("indented") << int(JsonLayout::Indented);
    QTest::newRow("compact") << int(JsonLayout::Compact);
}

// A text of several megabytes reaches the sink in pieces whose joints fall inside strings,
// numbers and names; joined they are the text composed in one go.
void TestJsonWriter::largeTextInPieces()
{
    QFETCH(int, layout);
    collection c = rich_collection();
    const std::vector<own_set> sample = c.sets;
    while (c.sets.size() < 5000)
        c.sets.insert(c.sets.end(), sample.begin(), sample.end());
    std::string whole;
    write_json(whole, table_of<collection>(), &c, JsonLayout(layout));
    QVERIFY(whole.size() > 2'500'000);
    QVERIFY(through_sink(c, JsonLayout(layout)) == whole);
}

void TestJsonWriter::failingSinkStops()
{
    collection c = rich_collection();
    c.sets.resize(5000, c.sets[1]);
    int calls = 0;
    QVERIFY(!write_json(
        [&](std::string_view) {
            ++calls;
            return false;
        },
        table_of<collection>(), &c, JsonLayout::Indented));
    QCOMPARE(calls, 1);
}

// Long texts are converted in slices: a surrogate pair and a lone surrogate on the joints, a
// slice of nothing but control characters (the most bytes per character), and a set whose note
// alone outgrows the buffer that goes to the sink.
void TestJsonWriter::longTexts()
{
    const QString pair = QStringLiteral("🧱");
    QString text = QString(4095, u'a') + pair + QString(4094, u'b') + QChar(0xD83E) +
                   QStringLiteral("c") + QString(9000, QChar(1)) + QString(3000, u'é');
    std::string expected = '"' + std::string(4095, 'a') + "\xF0\x9F\xA7\xB1" +
                           std::string(4094, 'b') + "\xEF\xBF\xBD" + "c";
    for (int i = 0; i < 9000; ++i)
        expected += "\\u0001";
    for (int i = 0; i < 3000; ++i)
        expected += "\xC3\xA9";
    expected += '"';
    std::string out;
    append_json_string(out, text);
    QVERIFY(out == expected);

    collection c;
    c.sets.resize(3);
    c.sets[1].notes = text.repeated(100);
    std::string whole;
    write_json(whole, table_of<collection>(), &c, JsonLayout::Compact);
    QVERIFY(whole.size() > 3'000'000);
    QVERIFY(through_sink(c, JsonLayout::Compact) == whole);
}

// Numbers take shortcuts (whole numbers, short decimals) around the general "%.16g"; every
// one of them must give printf's text: prices, values of every size, neighbours of powers of
// ten and of short decimals, and random bit patterns.
void TestJsonWriter::numbersAsPrintfWritesThem()
{
    std::setlocale(LC_NUMERIC, "C");
    std::mt19937_64 random(20260101);
    std::vector<double> values;
    for (int i = 0; i < 40000; ++i) {
        const double cents = double(random() % 100000000);
        values.push_back(cents / 100);
        values.push_back(-cents / std::pow(10.0, int(random() % 9)));
        const double any = std::ldexp(double(random() >> 11), int(random() % 140) - 100);
        values.push_back(any);
        values.push_back(std::nextafter(values[values.size() - 4], 0.0));
        quint64 bits = random();
        double raw;
        std::memcpy(&raw, &bits, sizeof raw);
        if (std::isfinite(raw))
            values.push_back(raw);
    }
    for (int e = -8; e <= 22; ++e) {
        double x = std::pow(10.0, e);
        for (int step = 0; step < 40; ++step) {
            values.push_back(x);
            x = std::nextafter(x, 0.0);
        }
        x = std::pow(10.0, e);
        for (int step = 0; step < 40; ++step)
            values.push_back(x = std::nextafter(x, DBL_MAX));
    }
    for (const double v : values) {
        if (v == 0 && std::signbit(v))
            continue;
        std::string ours;
        append_json_double(ours, v);
        char theirs[40];
        std::snprintf(theirs, sizeof theirs, "%.16g", v);
        if (ours != theirs)
            QCOMPARE(QString::fromStdString(ours), QString::fromLatin1(theirs));
    }
}

void TestJsonWriter::sameJsonAsTheTexts_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("same");
    const std::pair<const char *, bool> changes[] = {
        {"nothing", true},
        {"a text", false},
        {"a lone surrogate for another (both written as U+FFFD)", true},
        {"a whole number", false},
        {"0 made -0", false},
        {"a number beyond 16 digits", true},
        {"NaN for infinity (both written as null)", true},
        {"a nested record", false},
        {"a list entry", false},
        {"a list one longer", false},
        {"a scratch slot", true},
        {"a link", true},
        {"a record of a list", false},
        {"a map value", false},
        {"a map key", false},
    };
    for (int i = 0; i < int(std::size(changes)); ++i)
        QTest::newRow(changes[i].first) << i << changes[i].second;
}

// The field-by-field change test agrees with comparing the composed texts, also where values
// differ but are written alike.
void TestJsonWriter::sameJsonAsTheTexts()
{
    QFETCH(int, change);
    QFETCH(bool, same);
    collection a = test::full_collection(british_english_texts());
    QVERIFY(a.sets.size() >= 2 && !a.sets[0].mytags.isEmpty() && !a.filters.empty());
    a.sets[0].purc.price = 0.1;
    a.sets[0].sell.price = 0;
    a.sets[0].cashback = std::numeric_limits<double>::infinity();
    a.sets[0].notes = QString(QChar(0xD800));
    a.UVP_overwrite.insert(QStringLiteral("1-1"), 2);
    collection b = a;
    own_set &s = b.sets[0];
    const database_bs record;
    switch (change) {
    case 1:
        s.location += u'x';
        break;
    case 2:
        s.notes = QString(QChar(0xDC00));
        break;
    case 3:
        ++s.version;
        break;
    case 4:
        s.sell.price = -0.0;
        break;
    case 5:
        s.purc.price = std::nextafter(0.1, 1.0);
        break;
    case 6:
        s.cashback = std::numeric_limits<double>::quiet_NaN();
        break;
    case 7:
        s.purc.person += u'x';
        break;
    case 8:
        s.mytags[0] += u'x';
        break;
    case 9:
        s.mytags.append(QStringLiteral("more"));
        break;
    case 10:
        s._str = QStringLiteral("scratch");
        s._val = 3;
        break;
    case 11:
        s.bs = &record;
        break;
    case 12:
        b.filters[0].name += u'x';
        break;
    case 13:
        b.UVP_overwrite[QStringLiteral("1-1")] = 3;
        break;
    case 14:
        b.UVP_overwrite.remove(QStringLiteral("1-1"));
        b.UVP_overwrite.insert(QStringLiteral("1-2"), 2);
        break;
    default:
        break;
    }
    const bool texts_same = to_json(a, JsonLayout::Compact) == to_json(b, JsonLayout::Compact);
    QCOMPARE(texts_same, same);
    QCOMPARE(same_json(a, b), same);
    QCOMPARE(same_json(a.sets[0], b.sets[0]),
             to_json(a.sets[0], JsonLayout::Compact) == to_json(b.sets[0], JsonLayout::Compact));
}

QTEST_GUILESS_MAIN(TestJsonWriter)
#include "test_json_writer.moc"
