// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/texts.h"
#include "test_folders.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tandora;
using tandora::test::write_file;

namespace {

// The whole map as "key=text" lines, sorted, so a comparison shows every stray entry.
QStringList dump(const Texts &t)
{
    QStringList out;
    for (auto it = t.entries().cbegin(); it != t.entries().cend(); ++it)
        out.append(it.key() + u'=' + it->str);
    out.sort();
    return out;
}

// Fills a Texts from bytes in memory, so the format tests need no files.
Texts loaded(const QByteArray &content)
{
    Texts t;
    t.load(content);
    return t;
}

} // namespace

class TestTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileFormat_data();
    void fileFormat();
    void lookup();
    void references_data();
    void references();
    void missingReferenceInsertsNothing();
    void useMarks();
    void loadFile();
    void britishEnglish();
};

void TestTexts::fileFormat_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("entries");

    // A line is a key, the ¦ mark and a text; spaces around each are trimmed.
    QTest::newRow("blanks around key and text")
        << QByteArray("  MID_Load  ¦  Open  ") << QStringList{"MID_Load=Open"};
    QTest::newRow("blanks inside stay")
        << QByteArray("a key ¦ two  words") << QStringList{"a key=two  words"};
    // Only space characters are trimmed: the key keeps its tab and the text keeps its tabs, while
    // the space before ¦ and the trailing space go.
    QTest::newRow("tabs stay") << QByteArray("\tk ¦\tv\t \nm\t¦ w")
                               << QStringList{"\tk=\tv\t", "m\t=w"};
    // A line is a comment only when its first non-space character is #; a # that starts the text
    // stays.
    QTest::newRow("comment") << QByteArray("# k ¦ v\n   #x ¦ y\nz ¦ #w") << QStringList{"z=#w"};
    QTest::newRow("tab before hash is no comment")
        << QByteArray("\t# k ¦ v") << QStringList{"\t# k=v"};
    QTest::newRow("hash inside key") << QByteArray("a#b ¦ v") << QStringList{"a#b=v"};
    // A line without ¦ gives a key with an empty text.
    QTest::newRow("no separator") << QByteArray("lonely key  ") << QStringList{"lonely key="};
    // Lines whose key is empty after trimming, blank lines included, add nothing.
    QTest::newRow("empty key") << QByteArray(" ¦ v\n¦\n   \n\nk ¦") << QStringList{"k="};
    QTest::newRow("later line wins") << QByteArray("k ¦ a\nk ¦ b") << QStringList{"k=b"};
    // The text ends at the next ¦ mark, and the rest of the line is dropped.
    QTest::newRow("second separator ends the text")
        << QByteArray("k ¦ a ¦ b ¦ c") << QStringList{"k=a"};
    QTest::newRow("keys are case-sensitive")
        << QByteArray("Key ¦ a\nkey ¦ b") << QStringList{"Key=a", "key=b"};
    QTest::newRow("LF") << QByteArray("a ¦ 1\nb ¦ 2\n") << QStringList{"a=1", "b=2"};
    QTest::newRow("CRLF") << QByteArray("a ¦ 1\r\nb ¦ 2\r\n") << QStringList{"a=1", "b=2"};
    QTest::newRow("CR") << QByteArray("a ¦ 1\rb ¦ 2\r") << QStringList{"a=1", "b=2"};
    // CR, LF and CRLF each end a line, and the empty lines they leave add nothing.
    QTest::newRow("mixed, with empty lines") << QByteArray("a ¦ 1\r\r\nb ¦ 2\n\rc ¦ 3\r\n\nd ¦ 4")
                                             << QStringList{"a=1", "b=2", "c=3", "d=4"};
    QTest::newRow("UTF-8") << QByteArray("unit_cm3 ¦ cm³\nstate ¦ ✝ Verkauft")
                           << QStringList{"state=✝ Verkauft", "unit_cm3=cm³"};
    QTest::newRow("empty") << QByteArray() << QStringList();
    // A leading UTF-8 byte-order mark is skipped, so the first key is plain a.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "a ¦ 1\nb ¦ 2")
                                     << QStringList{"a=1", "b=2"};
}

void TestTexts::fileFormat()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, entries);
    // Sorted because dump sorts its output.
    entries.sort();
    QCOMPARE(dump(loaded(content)), entries);
}

void TestTexts::lookup()
{
    const Texts t = loaded("MID_Load ¦ Load\n");
    QCOMPARE(t.text(u"MID_Load"), QStringLiteral("Load"));
    // A leading # is stripped before the lookup, and a missing key comes back as ? followed by the
    // key without its #. Keys are case-sensitive, as the next line shows.
    QCOMPARE(t.text(u"#MID_Load"), QStringLiteral("Load"));
    QCOMPARE(t.text(u"mid_load"), QStringLiteral("?mid_load"));
    QCOMPARE(t.text(u"MID_Save"), QStringLiteral("?MID_Save"));
    QCOMPARE(t.text(u"#MID_Save"), QStringLiteral("?MID_Save"));
    QVERIFY(t.contains(u"#MID_Load"));
    QVERIFY(!t.contains(u"MID_Save"));

    Texts s;
    // set strips the leading # as well, so the key is stored as MID_Quit.
    s.set(QStringLiteral("#MID_Quit"), QStringLiteral("Quit"));
    QCOMPARE(s.text(u"MID_Quit"), QStringLiteral("Quit"));
}

void TestTexts::references_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text"); // of key a

    // Loading replaces each §key§ with that key's text, to one level only: a referenced text is
    // inserted with its own marks left unexpanded.
    QTest::newRow("one") << QByteArray("a ¦ Remove §b§?\nb ¦ data") << "Remove data?";
    QTest::newRow("two") << QByteArray("a ¦ §b§ and §c§\nb ¦ B\nc ¦ C") << "B and C";
    QTest::newRow("defined later") << QByteArray("b ¦ B\na ¦ x§b§") << "xB";
    QTest::newRow("one level deep") << QByteArray("a ¦ [§b§]\nb ¦ (§c§)\nc ¦ C") << "[(§c§)]";
    // A text that refers to itself gets its unexpanded text inserted: x, then x§a§.
    QTest::newRow("itself") << QByteArray("a ¦ x§a§") << "xx§a§";
    QTest::newRow("adjacent") << QByteArray("a ¦ §b§§b§\nb ¦ B") << "BB";
    // An unclosed mark takes the key to the end of the text, and a final lone mark closes an empty
    // key, which inserts nothing.
    QTest::newRow("odd count, key to the end") << QByteArray("a ¦ x§b\nb ¦ B") << "xB";
    QTest::newRow("odd count, empty last key") << QByteArray("a ¦ x§b§y§\nb ¦ B") << "xBy";
    QTest::newRow("lone mark") << QByteArray("a ¦ §") << "";
    QTest::newRow("empty key between marks") << QByteArray("a ¦ x§§y") << "xy";

    // Texts end at 65536 characters, also after expansion, and never inside a pair.
    const QByteArray x65535(65535, 'x');
    const QString limit(65536, u'x');
    QTest::newRow("long text") << "a ¦ " + QByteArray(70000, 'x') << limit;
    // Two copies of 40000 characters give 80000, cut to 65536.
    QTest::newRow("long expansion") << "a ¦ §b§§b§\nb ¦ " + QByteArray(40000, 'x') << limit;
    // The text is 65535 x and then an emoji of two UTF-16 units, 65537 in all; the whole pair is
    // dropped, leaving 65535.
    QTest::newRow("pair at the limit") << "a ¦ " + x65535 + "😀" << limit.chopped(1);
    QTest::newRow("pair at the limit after expansion")
        << "a ¦ x§b§\nb ¦ " + x65535.chopped(1) + "😀" << limit.chopped(1);
    // 65534 x plus the two-unit emoji is exactly 65536, so the pair is kept.
    QTest::newRow("pair within the limit")
        << "a ¦ §b§\nb ¦ " + x65535.chopped(1) + "😀" << limit.chopped(2) + QStringLiteral("😀");
}

void TestTexts::references()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QCOMPARE(loaded(content).text(u"a"), text);
}

void TestTexts::missingReferenceInsertsNothing()
{
    const Texts t = loaded("a ¦ x§gone§y\n");
    // The missing key is inserted with an empty text, so its lookup returns an empty string rather
    // than ? and the key.
    QCOMPARE(t.text(u"a"), QStringLiteral("xy"));
    // The reference added the key with the empty text.
    QCOMPARE(t.text(u"gone"), QString());
    QVERIFY(t.contains(u"gone"));
}

void TestTexts::useMarks()
{
    // use counts lookups: expansion marks each referenced entry, including the inserted gone, but
    // not the entry doing the referring.
    const Texts t = loaded("a ¦ §b§\nb ¦ B\nc ¦ C\nd ¦ D\ne ¦ §gone§\n");
    const auto use = [&](const char *key) {
        return t.entries().value(QString::fromLatin1(key)).use;
    };
    // Referenced texts are marked by the expansion, the referring ones are not.
    QCOMPARE(use("a"), 0);
    QCOMPARE(use("b"), 1);
    QCOMPARE(use("gone"), 1);
    QCOMPARE(use("c"), 0);
    QCOMPARE(use("e"), 0);

    // text() marks the entry even through a const Texts, with any # stripped first.
    t.text(u"c");
    t.text(u"#d");
    t.text(u"missing");
    QCOMPARE(use("c"), 1);
    QCOMPARE(use("d"), 1);
    QVERIFY(!t.contains(u"missing")); // a failed lookup adds nothing
}

void TestTexts::loadFile()
{
    QTemporaryDir dir;
    Texts t;
    // A missing file returns false and leaves the texts empty, while an empty file counts as
    // loaded.
    QVERIFY(!t.load_file(dir.filePath(QStringLiteral("missing.txt"))));
    QCOMPARE(t.size(), 0);
    QCOMPARE(t.text(u"MID_Load"), QStringLiteral("?MID_Load"));

    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    write_file(empty, QByteArray());
    QVERIFY(t.load_file(empty));
    QCOMPARE(t.size(), 0);

    // A second file adds to the texts already loaded; its references see both.
    const QString first = dir.filePath(QStringLiteral("first.txt"));
    const QString second = dir.filePath(QStringLiteral("second.txt"));
    write_file(first, "a ¦ A\nb ¦ B1\n");
    write_file(second, "b ¦ B2\nc ¦ §a§+§b§\n");
    QVERIFY(t.load_file(first));
    QVERIFY(t.load_file(second));
    // The second file's b replaces B1, and c expands against the entries of both files.
    QCOMPARE(dump(t), (QStringList{"a=A", "b=B2", "c=A+B2"}));
}

void TestTexts::britishEnglish()
{
    const Texts &t = british_english_texts();
    // The built-in British English texts answer with or without the # prefix.
    QCOMPARE(t.text(u"#txt_save"), QStringLiteral("Database has been changed. Save it?"));
    QCOMPARE(t.text(u"#templ_1"), QStringLiteral("Sealed"));
    QCOMPARE(t.text(u"#ask_del_bsd"), QStringLiteral("Remove selected Brickset-Data?"));
    QCOMPARE(t.text(u"fmt_date"), QStringLiteral("%dd.%mm.%yyyy"));
    QCOMPARE(t.text(u"fmt_currency"), QStringLiteral("21"));
}

QTEST_GUILESS_MAIN(TestTexts)
#include "test_texts.moc"
