// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/leading_number.h"

#include <QTest>

#include <limits>

using namespace tandora;

namespace {
// Rows below expect this value wherever the digits run past what qint64 holds, so reading clamps
// instead of wrapping or failing.
constexpr qint64 largest = std::numeric_limits<qint64>::max();
constexpr qint64 none = std::numeric_limits<qint64>::min(); // stands for nullopt in the rows
} // namespace

class TestLeadingNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leadingInteger_data();
    void leadingInteger();
    void wholeNumber_data();
    void wholeNumber();
};

// Each row reads with the sign either read or ignored. When nothing can be read the result is 0,
// never an empty value.
void TestLeadingNumber::leadingInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sign");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("digits") << "2015" << true << qint64(2015);
    // Blanks before the sign are skipped and reading stops at the first non-digit, so " \t-12
    // pieces" gives -12.
    QTest::newRow("blanks, sign, text after") << " \t-12 pieces" << true << qint64(-12);
    QTest::newRow("plus") << "+7" << true << qint64(7);
    // With the sign ignored, a leading minus is plain text, so no digits start the string and the
    // result is 0.
    QTest::newRow("sign ignored") << "-2015" << false << qint64(0);
    // The minus ends the digits, so only 2010 is read.
    QTest::newRow("range, sign ignored") << "2010-2015" << false << qint64(2010);
    QTest::newRow("no digits") << "abc" << true << qint64(0);
    QTest::newRow("empty") << "" << true << qint64(0);
    // Only ASCII digits count; a digit from another script yields 0.
    QTest::newRow("non-ASCII digits") << "\u0663" << true << qint64(0);
    QTest::newRow("largest") << "9223372036854775807" << true << largest;
    QTest::newRow("too long stays largest") << "99999999999999999999 x" << true << largest;
    // Negative overflow clamps to -largest, one above the qint64 minimum.
    QTest::newRow("too long negative") << "-99999999999999999999" << true << -largest;
}

void TestLeadingNumber::leadingInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, sign);
    QFETCH(qint64, expected);
    // The bool column picks the LeadingSign mode for each row.
    QCOMPARE(leading_integer(text, sign ? LeadingSign::read : LeadingSign::ignored), expected);
}

// Unlike leading_integer, whole_number gives no value when no digits can be read, and AfterDigits
// decides what may follow the digits.
void TestLeadingNumber::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blanks_only");
    QTest::addColumn<qint64>("expected");

    // An answer: the number at its start, whatever follows.
    QTest::newRow("answer") << "3" << false << qint64(3);
    QTest::newRow("answer with words") << " 7 backups" << false << qint64(7);
    QTest::newRow("answer with sign") << "+4" << false << qint64(4);
    QTest::newRow("answer negative") << "-2" << false << qint64(-2);
    // The digits must follow the sign directly, so "- 3" gives no number.
    QTest::newRow("answer blank after sign") << "- 3" << false << none;
    QTest::newRow("answer without digits") << "many" << false << none;
    QTest::newRow("answer empty") << "" << false << none;
    // Even here, overflow clamps to largest rather than giving no value.
    QTest::newRow("answer too long") << "99999999999999999999" << false << largest;

    // A command-line value: nothing but blanks around the number.
    QTest::newRow("value") << "12" << true << qint64(12);
    QTest::newRow("value in blanks") << "\t 5 \n" << true << qint64(5);
    QTest::newRow("value negative") << "-9" << true << qint64(-9);
    // With AfterDigits::blanks, anything but whitespace after the digits rejects the whole text,
    // including a group separator or a decimal point.
    QTest::newRow("value with text after") << "7x" << true << none;
    QTest::newRow("value with group separator") << "1,000" << true << none;
    QTest::newRow("value with decimals") << "5.0" << true << none;
    QTest::newRow("value only blanks") << "  " << true << none;
    QTest::newRow("value sign alone") << "-" << true << none;
}

void TestLeadingNumber::wholeNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, blanks_only);
    QFETCH(qint64, expected);
    const std::optional<qint64> n =
        whole_number(text, blanks_only ? AfterDigits::blanks : AfterDigits::anything);
    QCOMPARE(n.value_or(none), expected);
}

QTEST_GUILESS_MAIN(TestLeadingNumber)
#include "test_leading_number.moc"
