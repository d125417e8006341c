// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_lists.h"

#include <QTest>

using namespace tandora;

class TestTextLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void operations_data();
    void operations();
    void join_data();
    void join();
};

// Rows show the shared rules: pieces are trimmed, empty pieces are dropped, duplicates are removed
// by exact text and the result is sorted without regard to case.
void TestTextLists::operations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("expected");

    const QString comma = QStringLiteral(",");
    const QString line = QStringLiteral("\n");

    QTest::newRow("set: trimmed, empty pieces dropped")
        << "set" << QStringList() << "  b , ,a,  ,," << comma << QStringList{"a", "b"};
    QTest::newRow("set: replaces the list")
        << "set" << QStringList{"old", "older"} << "new" << comma << QStringList{"new"};
    QTest::newRow("set: empty text") << "set" << QStringList{"old"} << "" << comma << QStringList();
    // The four pieces trim to x, x, X, x and reduce to X and x; on a case-blind tie the expected
    // order puts X first.
    QTest::newRow("set: distinct by exact text")
        << "set" << QStringList() << "x, x ,X,x" << comma << QStringList{"X", "x"};
    QTest::newRow("set: ordered without regard to case")
        << "set" << QStringList() << "beta,Alpha,gamma,Delta" << comma
        << QStringList{"Alpha", "beta", "Delta", "gamma"};
    // Case folding covers É and é, so both sort after Zebra, and écru comes before Élan.
    QTest::newRow("set: case-blind beyond ASCII") << "set" << QStringList() << "Élan,écru,Zebra"
                                                  << comma << QStringList{"Zebra", "écru", "Élan"};
    QTest::newRow("set: blanks inside a piece stay") << "set" << QStringList() << " Star  Wars ,UCS"
                                                     << comma << QStringList{"Star  Wars", "UCS"};
    QTest::newRow("set: lines") << "set" << QStringList() << "b\n a \n\n\nc\n"
                                << line << QStringList{"a", "b", "c"};
    // With a newline separator, the CR left at the end of each CRLF line is trimmed like other
    // blanks.
    QTest::newRow("set: lines with CR LF") << "set" << QStringList() << "b\r\na\r\n"
                                           << line << QStringList{"a", "b"};
    // Only the given separator splits, so a comma stays inside a piece when splitting lines.
    QTest::newRow("set: other separator is text")
        << "set" << QStringList() << "a, b\nc" << line << QStringList{"a, b", "c"};
    QTest::newRow("set: bar") << "set" << QStringList() << "a|b|c" << QStringLiteral("|")
                              << QStringList{"a", "b", "c"};

    // Add merges the pieces into the list and then sorts and deduplicates the whole result; Bravo
    // and bravo both stay because duplicates are matched exactly.
    QTest::newRow("add: union, sorted")
        << "add" << QStringList{"delta", "Bravo"} << "alpha, bravo ,delta" << comma
        << QStringList{"alpha", "Bravo", "bravo", "delta"};
    // With no pieces to add, the existing list is still deduplicated and sorted.
    QTest::newRow("add: empty text still orders the list")
        << "add" << QStringList{"b", "a", "b"} << " , " << comma << QStringList{"a", "b"};
    QTest::newRow("add: lines") << "add" << QStringList{"x"} << "y\n\nx" << line
                                << QStringList{"x", "y"};

    // Each trimmed piece removes entries with exactly the same text: b removes b but not B, and
    // the absent x is ignored.
    QTest::newRow("remove: exact pieces only") << "remove" << QStringList{"a", "B", "c", "b"}
                                               << " b , x" << comma << QStringList{"a", "B", "c"};
    QTest::newRow("remove: everything")
        << "remove" << QStringList{"a", "b"} << "b,a" << comma << QStringList();
    QTest::newRow("remove: trimmed piece matches")
        << "remove" << QStringList{"x y", "z"} << "  x y  \n"
        << line << QStringList{"z"};
    QTest::newRow("remove: nothing, list ordered")
        << "remove" << QStringList{"b", "A", "b"} << "" << comma << QStringList{"A", "b"};
}

void TestTextLists::operations()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, list);
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QStringList, expected);
    // Any operation other than set or add runs list_remove.
    if (operation == QStringLiteral("set"))
        list_set(list, text, separator);
    else if (operation == QStringLiteral("add"))
        list_add(list, text, separator);
    else
        list_remove(list, text, separator);
    QCOMPARE(list, expected);
}

void TestTextLists::join_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QStringList() << ", "
                           << "";
    QTest::newRow("one") << QStringList{"a"} << ", "
                         << "a";
    QTest::newRow("lines") << QStringList{"a", "b c"} << "\n"
                           << "a\nb c";
}

void TestTextLists::join()
{
    QFETCH(QStringList, list);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(list_join(list, separator), text);
    // A joined list reads back as itself.
    QStringList back;
    // Reading back works only because each row's list is already trimmed, distinct and sorted; a
    // list like b, a would come back reordered.
    list_set(back, text, separator);
    QCOMPARE(back, list);
}

QTEST_GUILESS_MAIN(TestTextLists)
#include "test_text_lists.moc"
