// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/own_csv_text.h"

#include <QTest>

using namespace tandora;

// Qt Test runs each slot once per row that its _data slot adds, and fetches the columns by name
// with QFETCH.
class TestOwnCsvText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodes_data();
    void encodes();
    void textsComeBack_data();
    void textsComeBack();
    void listsComeBack();
    void olderFilesReadAsBefore_data();
    void olderFilesReadAsBefore();
};

void TestOwnCsvText::encodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("plain") << "Millennium Falcon"
                           << "Millennium Falcon";
    QTest::newRow("quote and semicolon") << "say \"hi\"; bye"
                                         << "say \\a34hi\\a34\\a59 bye";
    QTest::newRow("backslash") << "C:\\sets"
                               << "C:\\a92sets";
    // CRLF, a lone CR and a lone LF each become the two characters backslash and n, so CRLF counts
    // as a single break, not two.
    QTest::newRow("line breaks of every kind") << "a\r\nb\rc\nd"
                                               << "a\\nb\\nc\\nd";
    // A bar is only escaped by the list encoder; a single text keeps it as it is.
    QTest::newRow("bar outside lists") << "a|b"
                                       << "a|b";
}

void TestOwnCsvText::encodes()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(encode_csv_text(text), encoded);
    // Nothing that splits a line or a value is left in the text.
    QVERIFY(!encoded.contains(u';') && !encoded.contains(u'"') && !encoded.contains(u'\n'));
}

void TestOwnCsvText::textsComeBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    // The backslash itself is escaped, so a written-out backslash n must not come back as a line
    // break.
    QTest::newRow("backslash n written out") << "a literal \\n stays";
    QTest::newRow("backslash before an escape") << "\\a34 and \\a59 as text";
    QTest::newRow("trailing backslash") << "ends with \\";
    QTest::newRow("backslashes") << "\\\\\\";
    // Only LF breaks are used here, because CR and CRLF come back as LF and would fail the round
    // trip.
    QTest::newRow("every special") << "\"q\";\\|\n\\n\n";
    QTest::newRow("unicode") << QStringLiteral("Ünïcødé ✓ 🧱");
    // Backslash a followed by too few digits, or by none, must survive the round trip unchanged.
    QTest::newRow("escape lookalikes") << "\\a\\a1\\a12\\a124\\a3";
}

void TestOwnCsvText::textsComeBack()
{
    QFETCH(QString, text);
    QCOMPARE(decode_csv_text(encode_csv_text(text)), text);
}

void TestOwnCsvText::listsComeBack()
{
    const QStringList list{"a|b", "c;d", "e\\f", "g\\nh", "say \"x\"", "line\nbreak", "\\a124"};
    const QString encoded = encode_csv_list(list);
    // Seven pieces give six bars, so every bar inside a piece must have been escaped.
    QCOMPARE(encoded.count(u'|'), list.size() - 1);
    QVERIFY(!encoded.contains(u';'));
    QCOMPARE(decode_csv_list(encoded), list);
    // Pieces are trimmed and empty ones dropped.
    QCOMPARE(decode_csv_list(u" a | |b||"), (QStringList{"a", "b"}));
    QCOMPARE(decode_csv_list(u""), QStringList());
}

// Files written before backslashes and bars were escaped: quotes, semicolons and line breaks
// come back, anything else stays as it was written.
void TestOwnCsvText::olderFilesReadAsBefore_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("escapes") << "say \\a34hi\\a34\\nbye\\a59 ok"
                             << "say \"hi\"\nbye; ok";
    QTest::newRow("lone backslash") << "C:\\temp\\x"
                                    << "C:\\temp\\x";
    // Escapes without enough digits are kept literally instead of being dropped.
    QTest::newRow("unfinished escape") << "\\a3 \\a"
                                       << "\\a3 \\a";
    // Worked example: the first escape reads as a quote with 5 left over, the second as a bar with
    // 5 left over, so a trailing digit stays text.
    QTest::newRow("digits after an escape") << "\\a345\\a1245"
                                            << "\"5|5";
    QTest::newRow("trailing backslash") << "x\\"
                                        << "x\\";
}

void TestOwnCsvText::olderFilesReadAsBefore()
{
    QFETCH(QString, stored);
    QFETCH(QString, text);
    QCOMPARE(decode_csv_text(stored), text);
}

QTEST_GUILESS_MAIN(TestOwnCsvText)
#include "test_own_csv_text.moc"
