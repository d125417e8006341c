// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about.h"

#include "core/texts.h"
#include "store/records.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <cstring>

namespace tandora {

namespace {

// Reads two characters as a two-digit number, a blank in front counting as 0: the padded day " 7"
// gives 7, as "07" does. The characters are not checked to be digits.
int two_digits(const char *text)
{
    const int high = text[0] == ' ' ? 0 : text[0] - '0';
    return high * 10 + (text[1] - '0');
}

// __DATE__ is "Mmm dd yyyy" (day padded with a blank), __TIME__ is "hh:mm:ss", both in the
// local time of the build machine.
qint64 compiled_at(const char *date, const char *time)
{
    // The twelve three-letter month names sit back to back, month m starting at 3 * m; "Mar"
    // matches at offset 6 and gives month 3. A name that matches none leaves month at 1.
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    int month = 1;
    for (int m = 0; m < 12; ++m) {
        if (std::strncmp(months + 3 * m, date, 3) == 0)
            month = m + 1;
    }
    const int day = two_digits(date + 4);
    // The year is read as two halves: "2026" gives 20 * 100 + 26 = 2026.
    const int year = two_digits(date + 7) * 100 + two_digits(date + 9);
    // The build machine's local wall-clock time is stored as if it were UTC, so the number is not
    // the true instant. about_text reads it back in UTC, which shows the same digits the build
    // clock showed.
    const QDateTime at(QDate(year, month, day),
                       QTime(two_digits(time), two_digits(time + 3), two_digits(time + 6)),
                       QTimeZone::utc());
    return at.toSecsSinceEpoch();
}

// A paragraph broken at blanks into lines of at most width characters (a longer word keeps its
// own line): the text window shows its lines as they are.
QString wrapped(const QString &paragraph, qsizetype width)
{
    // line counts the characters already on the current output line. A word goes onto a new line
    // only when a blank plus the word would pass width. The first word of a line is never broken.
    // With width 10, "abc defg hij" becomes "abc defg\nhij", because 8 + 1 + 3 = 12 passes 10.
    // Runs of blanks collapse to one, and a paragraph of blanks alone gives empty text.
    QString text;
    qsizetype line = 0;
    for (const QStringView word : QStringView(paragraph).tokenize(u' ', Qt::SkipEmptyParts)) {
        if (line > 0 && line + 1 + word.size() > width) {
            text += u'\n';
            line = 0;
        } else if (line > 0) {
            text += u' ';
            ++line;
        }
        text += word;
        line += word.size();
    }
    return text;
}

QString two(int value)
{
    // Pads to at least two digits: 7 gives "07". Values of 100 and above keep all their digits.
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

} // namespace

qint64 build_date()
{
    // Worked out on the first call only; later calls return the same value.
    static const qint64 date = compiled_at(__DATE__, __TIME__);
    return date;
}

QString about_title()
{
    return QString(program_name) + QLatin1Char(' ') + program_version;
}

QString about_text(qint64 build)
{
    // Read in UTC, the same zone compiled_at stored in, so the date and time show the build
    // clock's digits.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(build, QTimeZone::utc());
    const QDate d = at.date();
    const QTime t = at.time();
    // "%dd.%mm.%yyyy %hh:%ii:%ss"
    const QString compiled = two(d.day()) + QLatin1Char('.') + two(d.month()) + QLatin1Char('.') +
                             QString::number(d.year()) + QLatin1Char(' ') + two(t.hour()) +
                             QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') +
                             two(t.second());
    // The year span runs from first_year to the year of the build.
    return QString(first_year) + QStringLiteral(" - ") + QString::number(d.year()) +
           QStringLiteral("\nCompiled: ") + compiled + QStringLiteral("\n\nLibrary version: ") +
           current_format_version;
}

QString about_text()
{
    return about_text(build_date());
}

QString acknowledgements_text(const Texts &texts)
{
    // tests_only entries get a translated note after their licence.
    struct library
    {
        const char *name;
        const char *licence;
        bool tests_only = false;
    };
    static constexpr library libraries[] = {
        {.name = "Qt 6", .licence = "GNU Lesser General Public License 3.0"},
        {.name = "Qt Charts", .licence = "GNU General Public License 3.0"},
        {.name = "libcurl", .licence = "curl licence (MIT/X derivative)"},
        {.name = "simdjson", .licence = "Apache License 2.0"},
        {.name = "libjpeg-turbo", .licence = "IJG licence and BSD 3-Clause licence"},
        {.name = "libpng", .licence = "PNG Reference Library licence"},
        {.name = "zlib", .licence = "zlib licence"},
        {.name = "cpp-httplib", .licence = "MIT licence", .tests_only = true},
    };
    static constexpr const char *services[] = {
        "Brickset (brickset.com)",
        "BrickLink (bricklink.com)",
        "Rebrickable (rebrickable.com), the catalogue files you import",
    };
    // Only the translated paragraphs are wrapped to this width; the library and service lines are
    // written as they are, one per entry, in list order.
    constexpr qsizetype width = 72;
    QString text = about_title() + QStringLiteral("\n\n") +
                   wrapped(texts.text(u"ack_intro"), width) + QStringLiteral("\n\n") +
                   texts.text(u"ack_libraries") + u'\n';
    for (const library &l : libraries) {
        text += QStringLiteral("  ") + QLatin1StringView(l.name) + QStringLiteral(" - ") +
                QLatin1StringView(l.licence);
        if (l.tests_only)
            text += QStringLiteral(" (") + texts.text(u"ack_tests_only") + u')';
        text += u'\n';
    }
    text += u'\n' + texts.text(u"ack_services") + u'\n';
    for (const char *service : services)
        text += QStringLiteral("  ") + QLatin1StringView(service) + u'\n';
    text += u'\n' + wrapped(texts.text(u"ack_data_note"), width) + QStringLiteral("\n\n") +
            wrapped(texts.text(u"ack_trademark"), width) + QStringLiteral("\n\n") +
            wrapped(texts.text(u"ack_licence"), width) + u'\n';
    return text;
}

} // namespace tandora
