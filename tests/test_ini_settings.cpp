// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_file.h"
#include "core/ini_file.h"

#include "test_folders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

using namespace tandora;

namespace {

// The default file on a 1920 by 1080 screen, byte for byte.
const QByteArray default_text_1920 = QByteArrayLiteral("; ===================\n"
                                                       "[windows]\n"
                                                       "main_posx = 0\n"
                                                       "main_posy = 0\n"
                                                       "main_width = 1280\n"
                                                       "main_height = 800\n"
                                                       "main_state = 512\n"
                                                       "edit_posx = 640\n"
                                                       "edit_posy = 188\n"
                                                       "figs_posx = 472\n"
                                                       "figs_posy = 280\n"
                                                       "cols_posx = 764\n"
                                                       "cols_posy = 304\n"
                                                       "text_posx = 656\n"
                                                       "text_posy = 264\n"
                                                       "; ===================\n"
                                                       "[panels]\n"
                                                       "infobox_width = 280\n"
                                                       "filter_height = 170\n"
                                                       "filter_select = 0\n"
                                                       "; ===================\n"
                                                       "[font_mac]\n"
                                                       "name = Helvetica\n"
                                                       "size = 13\n"
                                                       "; ===================\n"
                                                       "[font_win]\n"
                                                       "name = Arial\n"
                                                       "size = 10\n"
                                                       "; ===================\n"
                                                       "[various]\n"
                                                       "minifig_sort = 0\n"
                                                       "; ===================\n"
                                                       "[memory]\n"
                                                       "setprev_mb = 50\n"
                                                       "figprev_mb = 100\n"
                                                       "figlist_mb = 100\n");

// The screen size used by most settings tests; default_text_1920 is exactly what settings_text
// produces from default_settings of this size.
const QSize full_hd(1920, 1080);

} // namespace

// QTest runs each private slot as one test, in declaration order. A slot named x_data supplies the
// rows for slot x, which reads each column with QFETCH under the same name.
class TestIniSettings final : public QObject
{
    Q_OBJECT

private:
    // One temporary folder is shared by every test for the whole run. Files one test writes there
    // can still exist when a later test runs, so each test uses its own file name.
    QTemporaryDir m_dir;

    // Only joins the name to the temporary folder's path. Nothing is created, so parent folders
    // such as "absent/" or "no-folder/" stay missing on purpose.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // Runs once before any other test. If the temporary folder could not be made, QVERIFY stops
    // here and the tests that write files never run.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Hands the temporary folder's path to the shared test helper before any settings are read
        // or written.
        test::isolate_home(m_dir.path());
    }

    // Each row is the raw bytes of a file, a group and key to look up, whether the key must be
    // found, and the value expected when it is.
    void lookup_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("value");

        // Converts group and key from UTF-8 because the rows give them as plain C strings, some of
        // them non-ASCII.
        const auto row = [](const char *name, const QByteArray &file, const char *group,
                            const char *key, bool present, const QString &value) {
            QTest::newRow(name) << file << QString::fromUtf8(group) << QString::fromUtf8(key)
                                << present << value;
        };
        // Group and key names match regardless of case: "[Windows]" answers "WINDOWS" and
        // "Main_Width" answers "main_width".
        row("names ignore case", "[Windows]\nMain_Width = 5\n", "WINDOWS", "main_width", true, "5");
        // Case folding also covers non-ASCII letters, so "ÄRGER" equals "ärger".
        row("non-ASCII names ignore case", "[ÄRGER]\nSCHLÜSSEL = wert\n", "ärger", "schlüssel",
            true, "wert");
        // A UTF-8 byte-order mark before the first line is skipped, so "[g]" still opens a group.
        row("byte-order mark", "\xEF\xBB\xBF[g]\nk = v\n", "g", "k", true, "v");
        row("CR LF", "[g]\r\nk = v\r\nm = w\r\n", "g", "m", true, "w");
        // A CR on its own ends a line. The last line has no line end at all and is still read.
        row("lone CR", "[g]\rk = v\rm = w", "g", "m", true, "w");
        // CR, LF and CR LF mixed in one file give blank lines in between, and those are passed
        // over.
        row("mixed line ends", "[g]\n\r\nk = 1\r\r\nm = 2\n\r", "g", "m", true, "2");
        row("no final line end", "[g]\nk = last", "g", "k", true, "last");
        row("comment", "[g]\n;k = v\n", "g", "k", false, {});
        // A semicolon after leading blanks and tabs still starts a comment.
        row("indented comment", "[g]\n \t; k = v\n", "g", "k", false, {});
        // A semicolon starts a comment only at the start of a line; inside a value it is kept
        // along with the text after it.
        row("semicolon inside a value", "[g]\nk = v ; no comment\n", "g", "k", true,
            "v ; no comment");
        // "K" is the same key as "k", so the later line replaces the value rather than adding a
        // second entry.
        row("later key wins", "[g]\nk = 1\nK = 2\n", "g", "k", true, "2");
        // "[G]" reopens group "g", so "a" from the first part and "b" from the second are both
        // found. The "a = 9" under "[h]" stays in "h".
        row("duplicate group merged, first part", "[g]\na = 1\n[h]\na = 9\n[G]\nb = 2\n", "g", "a",
            true, "1");
        row("duplicate group merged, second part", "[g]\na = 1\n[h]\na = 9\n[G]\nb = 2\n", "g", "b",
            true, "2");
        // Across a reopened group the later value of a key replaces the earlier one: 1 becomes 3.
        row("later key wins across merged group", "[g]\na = 1\n[h]\n[g]\na = 3\n", "g", "a", true,
            "3");
        row("key only in another group", "[g]\na = 1\n[h]\n", "h", "a", false, {});
        row("missing group", "[g]\na = 1\n", "x", "a", false, {});
        // A key with nothing after "=" is present with an empty value, unlike a missing key, which
        // gives the fallback.
        row("empty value", "[g]\nk =\n", "g", "k", true, "");
        row("blank value", "[g]\nk = \t \n", "g", "k", true, "");
        row("missing key", "[g]\nk =\n", "g", "j", false, {});
        // Only the first "=" splits a line; every later "=" belongs to the value.
        row("equals sign inside value",
            "[u]\nurl = https://h/api?=getSets&apiKey={apikey}&userHash=\n", "u", "url", true,
            "https://h/api?=getSets&apiKey={apikey}&userHash=");
        // Blanks and tabs are trimmed around the group name, the key and the value, but runs
        // inside the value are kept.
        row("blanks and tabs trimmed", "\t [ g ] \n\t key \t=\t two  inner  blanks \t\n", "g",
            "key", true, "two  inner  blanks");
        // Text after the closing bracket of a group line is ignored.
        row("text after the group bracket", "[g] ; windows\nk = v\n", "g", "k", true, "v");
        // Keys before any group line go into the group with the empty name.
        row("keys before any group", "k = v\n[g]\n", "", "k", true, "v");
        // A line with neither brackets nor "=" adds no key and does not stop the lines that follow
        // it.
        row("line without equals sign", "[g]\njunk\nk = v\n", "g", "junk", false, {});
        // "[h" is not a group line, so "k" still lands in "g".
        row("unclosed group line", "[g]\n[h\nk = v\n", "g", "k", true, "v");
        // A line whose key is empty after trimming adds no entry.
        row("empty key", "[g]\n = v\n", "g", "", false, {});
        row("UTF-8 value", "[g]\nname = Größe 12 ½\n", "g", "name", true,
            QStringLiteral("Größe 12 ½"));
        // Each invalid byte becomes one U+FFFD, so the two bytes 0xFF 0xFE give two replacement
        // characters between "a" and "b".
        row("invalid UTF-8 in a value",
            "[g]\nk = a\xFF\xFE"
            "b\n",
            "g", "k", true, QStringLiteral("a\uFFFD\uFFFDb"));
    }

    // contains and text must agree on every row. The "<default>" fallback tells a missing key
    // apart from one whose value is empty.
    void lookup()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(bool, present);
        QFETCH(QString, value);

        const IniFile ini = IniFile::parse(file);
        QCOMPARE(ini.contains(group, key), present);
        const QString fallback = QStringLiteral("<default>");
        QCOMPARE(ini.text(group, key, fallback), present ? value : fallback);
    }

    // Rows show how a value becomes an int. Leading digits with an optional sign are read and stop
    // at the first other character. No digits give 0, overflow clamps to the int range, and only a
    // missing key gives the caller's default, 77.
    void integer_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("expected");

        QTest::newRow("plain") << QByteArray("k = 12") << 12;
        QTest::newRow("negative") << QByteArray("k = -7") << -7;
        QTest::newRow("plus sign") << QByteArray("k = +5") << 5;
        QTest::newRow("leading number") << QByteArray("k = 12abc") << 12;
        // Reading stops at the decimal point, so "3.9" gives 3, not 4.
        QTest::newRow("decimal") << QByteArray("k = 3.9") << 3;
        QTest::newRow("leading zeros") << QByteArray("k = 007") << 7;
        QTest::newRow("not a number") << QByteArray("k = abc") << 0;
        QTest::newRow("sign only") << QByteArray("k = -") << 0;
        QTest::newRow("empty value") << QByteArray("k =") << 0;
        // Only the leading "0" is read; "x" stops the number.
        QTest::newRow("hexadecimal") << QByteArray("k = 0x10") << 0;
        QTest::newRow("largest") << QByteArray("k = 2147483647") << INT_MAX;
        QTest::newRow("smallest") << QByteArray("k = -2147483648") << INT_MIN;
        // Out-of-range values clamp to INT_MAX or INT_MIN instead of wrapping.
        QTest::newRow("too large") << QByteArray("k = 99999999999999999999999") << INT_MAX;
        QTest::newRow("too small") << QByteArray("k = -99999999999999999999999") << INT_MIN;
        QTest::newRow("missing key") << QByteArray("other = 1") << 77;
    }

    void integer()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, expected);
        // Wraps the row's line in group "g"; the row's key must be "k" for the lookup to find it.
        const IniFile ini = IniFile::parse("[g]\n" + line + '\n');
        QCOMPARE(ini.integer("g", "k", 77), expected);
    }

    // Rows show how a value becomes a double. A leading decimal number with an optional sign, a
    // point and an exponent is read. "inf", "nan", overflow and malformed text give 0.0, and only
    // a missing key gives the default 4.5.
    void real_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<double>("expected");

        QTest::newRow("whole") << QByteArray("k = 13") << 13.0;
        QTest::newRow("fraction") << QByteArray("k = 12.5") << 12.5;
        QTest::newRow("negative") << QByteArray("k = -0.25") << -0.25;
        QTest::newRow("plus and leading point") << QByteArray("k = +.5") << 0.5;
        QTest::newRow("exponent") << QByteArray("k = 1e3") << 1000.0;
        QTest::newRow("leading number") << QByteArray("k = 12.5pt") << 12.5;
        // The comma ends the number, so "12,5" reads as 12.
        QTest::newRow("comma is no decimal mark") << QByteArray("k = 12,5") << 12.0;
        QTest::newRow("not a number") << QByteArray("k = abc") << 0.0;
        QTest::newRow("empty value") << QByteArray("k =") << 0.0;
        QTest::newRow("infinity") << QByteArray("k = inf") << 0.0;
        QTest::newRow("nan") << QByteArray("k = nan") << 0.0;
        // 1e999 overflows a double and yields 0.0, not infinity and not the default.
        QTest::newRow("beyond double") << QByteArray("k = 1e999") << 0.0;
        // Two signs in a row are not a number at all, so the result is 0.
        QTest::newRow("double sign") << QByteArray("k = +-1") << 0.0;
        QTest::newRow("missing key") << QByteArray("other = 1") << 4.5;
    }

    void real()
    {
        QFETCH(QByteArray, line);
        QFETCH(double, expected);
        const IniFile ini = IniFile::parse("[g]\n" + line + '\n');
        QCOMPARE(ini.real("g", "k", 4.5), expected);
    }

    // Each row pairs a double with the exact text expected. Whole values have no point, and 0.1 is
    // written with every digit its binary value needs, so the text reads back as the identical
    // double.
    void format_real_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("whole") << 13.0 << QByteArray("13");
        QTest::newRow("half") << 12.5 << QByteArray("12.5");
        QTest::newRow("zero") << 0.0 << QByteArray("0");
        QTest::newRow("negative") << -2.0 << QByteArray("-2");
        QTest::newRow("inexact fraction")
            << 0.1 << QByteArray("0.1000000000000000055511151231257827021181583404541015625");
        QTest::newRow("large")
            << 1e100
            << QByteArray("1.000000000000000015902891109759918046836080856394528138978132756e+100");
        QTest::newRow("smallest subnormal")
            << 5e-324
            << QByteArray("4.940656458412465441765687928682213723650598026143247644255856825e-324");
    }

    void format_real()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, expected);
        QCOMPARE(format_ini_real(value), expected);
        // The check runs both ways: parsing the expected text must give back exactly the same
        // double, bit for bit.
        QCOMPARE(parse_ini_real(QString::fromLatin1(expected)), value);
    }

    // Group "ALPHA" reopens "Alpha", and "top" before any group creates the empty-named group.
    void groups_and_entries()
    {
        const IniFile ini = IniFile::parse("top = 0\n"
                                           "[Alpha]\n"
                                           "One = 1\n"
                                           "two = 2\n"
                                           "[beta]\n"
                                           "x = y\n"
                                           "[ALPHA]\n"
                                           "ONE = 11\n"
                                           "three =\n");
        // Groups are listed in order of first appearance, with the spelling they were first given:
        // "Alpha" rather than "ALPHA".
        QCOMPARE(ini.groups(),
                 QStringList({QString(), QStringLiteral("Alpha"), QStringLiteral("beta")}));
        QVERIFY(ini.has_group("alpha"));
        QVERIFY(!ini.has_group("gamma"));

        // Entries of a reopened group are merged. "ONE = 11" updates "One" in place, keeping its
        // first spelling and position, while "three" is added at the end, giving 3 entries.
        const QList<IniEntry> alpha = ini.entries("alpha");
        QCOMPARE(alpha.size(), 3);
        QCOMPARE(alpha[0].key, QStringLiteral("One"));
        QCOMPARE(alpha[0].value, QStringLiteral("11"));
        QCOMPARE(alpha[1].key, QStringLiteral("two"));
        QCOMPARE(alpha[1].value, QStringLiteral("2"));
        QCOMPARE(alpha[2].key, QStringLiteral("three"));
        QCOMPARE(alpha[2].value, QString());
        // An unknown group yields an empty list rather than failing.
        QVERIFY(ini.entries("gamma").isEmpty());
    }

    // Neither path can be read as a file: one does not exist, and the other is a folder.
    void unreadable_file_reads_empty_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << QStringLiteral("no-such-file.ini");
        QTest::newRow("folder") << QStringLiteral("a-folder.ini");
    }

    // Loading a path that cannot be read yields an empty IniFile, so text, integer and real each
    // return their fallback.
    void unreadable_file_reads_empty()
    {
        QFETCH(QString, name);
        // Runs for both rows. On the second row the folder already exists, mkdir returns false,
        // and that result is ignored.
        QDir(m_dir.path()).mkdir(QStringLiteral("a-folder.ini"));
        const IniFile ini = IniFile::load(path(name));
        QVERIFY(ini.groups().isEmpty());
        QCOMPARE(ini.text("g", "k", QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(ini.integer("g", "k", 5), 5);
        QCOMPARE(ini.real("g", "k", 2.5), 2.5);
    }

    // The loading path handles a byte-order mark, a comment line, CR LF endings and case-folded
    // lookups as parse does.
    void load_from_file()
    {
        test::write_file(path(QStringLiteral("read.ini")),
                         "\xEF\xBB\xBF; made by hand\r\n[Currency]\r\nid = 3\r\n");
        const IniFile ini = IniFile::load(path(QStringLiteral("read.ini")));
        QCOMPARE(ini.integer("currency", "ID", -1), 3);
    }

    // Malformed inputs with no expected values. The test only requires that parsing them succeeds
    // and that the results agree with themselves.
    void hostile_input_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("only a mark") << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("brackets") << QByteArray("[\n]\n[]\n[[[]]]\n][=[\n");
        // The length 11 is passed explicitly because the literal holds NUL bytes, which would
        // otherwise end the array at the first one.
        QTest::newRow("NUL bytes") << QByteArray("[g\0]\nk\0=\0v\n", 11);
        QTest::newRow("cut UTF-8") << QByteArray("[\xC3]\n\xE2\x82=\xF0\x9F\n");
        QTest::newRow("line ends only") << QByteArray("\r\r\n\n\r\n\r");
        QTest::newRow("equals signs") << QByteArray("====\n=\n[=]\n= =\n");
    }

    // Every entry listed for a group must be found again by text() under the same names, even when
    // the names are odd.
    void hostile_input()
    {
        QFETCH(QByteArray, file);
        const IniFile ini = IniFile::parse(file);
        for (const QString &group : ini.groups()) {
            for (const IniEntry &entry : ini.entries(group))
                QCOMPARE(ini.text(group, entry.key), entry.value);
        }
    }

    // Groups and keys beyond the limits are skipped, and the keys of a skipped group land in
    // no other group; known groups and keys still take their later lines.
    void limits()
    {
        // Fills the group table to max_groups with g0 and upward. "[G0]" then reopens a known
        // group. "[beyond]" is one group too many, and "[g9999]" reopens a known group, which
        // requires max_groups above 9999.
        QByteArray file;
        for (qsizetype i = 0; i < IniFile::max_groups; ++i)
            file += "[g" + QByteArray::number(i) + "]\n";
        file += "[G0]\nagain = 1\n[beyond]\nlost = 1\n[g9999]\nkept = 2\n";
        const IniFile groups = IniFile::parse(file);
        QCOMPARE(groups.groups().size(), IniFile::max_groups);
        QVERIFY(!groups.has_group("beyond"));
        // Exactly one entry in g0 shows that "lost", written under the skipped "[beyond]", did not
        // fall into g0, the group open before it.
        QCOMPARE(groups.entries("g0").size(), 1);
        QCOMPARE(groups.integer("g0", "again"), 1);
        QCOMPARE(groups.entries("g9999").size(), 1);
        QCOMPARE(groups.integer("g9999", "kept"), 2);

        // Fills one group with max_keys empty keys. "beyond" is then dropped, but "K0" still
        // updates the existing "k0" to 2.
        file = "[g]\n";
        for (qsizetype i = 0; i < IniFile::max_keys; ++i)
            file += "k" + QByteArray::number(i) + "=\n";
        file += "beyond = 1\nK0 = 2\n";
        const IniFile keys = IniFile::parse(file);
        QCOMPARE(keys.entries("g").size(), IniFile::max_keys);
        QVERIFY(!keys.contains("g", "beyond"));
        QCOMPARE(keys.integer("g", "k0"), 2);
    }

    // Quadratic lookups would take minutes here; hash lookups take well under a second.
    void large_file()
    {
        // 300000 keys with a group line every 1000 keys. The group names cycle over 7, so each
        // group is reopened about 43 times. The 50 EXTRA names repeat in every block, so in each
        // group they collapse to 50 keys whose value is the last one written.
        QByteArray file;
        // Reserves about 11 MiB up front so the loop does not reallocate repeatedly while the file
        // grows past 10 million bytes.
        file.reserve(11 * 1024 * 1024);
        const int keys = 300000;
        for (int i = 0; i < keys; ++i) {
            if (i % 1000 == 0)
                file += "[group" + QByteArray::number(i / 1000 % 7) + "]\n";
            file += "Key" + QByteArray::number(i) + " = value " + QByteArray::number(i) + '\n';
            file +=
                "EXTRA" + QByteArray::number(i % 50) + " = again " + QByteArray::number(i) + '\n';
        }
        QVERIFY(file.size() > 10 * 1000 * 1000);

        const IniFile ini = IniFile::parse(file);
        QCOMPARE(ini.groups().size(), 7);
        // Key 3123 lies in block 3123 / 1000 = 3, group 3 % 7 = 3; the lookup also uses a
        // lower-case name.
        QCOMPARE(ini.text("group3", "key3123"), QStringLiteral("value 3123"));
        // The last block of 1000 keys is in group 299 % 7 = 5 and ends with i % 50 = 49.
        QCOMPARE(ini.text("group5", "extra49"), QStringLiteral("again 299999"));
        // Each Key name is unique, and each group holds 50 EXTRA names: 300000 + 7 × 50 = 300350
        // entries.
        qsizetype total = 0;
        for (const QString &group : ini.groups())
            total += ini.entries(group).size();
        QCOMPARE(total, keys + 7 * 50);

        // A single 10-million-byte value without a final line end must be read in full.
        const QByteArray one_line(10 * 1000 * 1000, 'x');
        QCOMPARE(IniFile::parse("[g]\nk = " + one_line).text("g", "k").size(), one_line.size());
    }

    // An empty comment writes ";" alone, and other comments get "; " before them. An empty value
    // keeps the blank after "=". CR and LF in a value each become one blank, so "\r\n" gives two.
    // -9007199254740993 is beyond the range where a double holds every integer, and it is written
    // exactly.
    void writer()
    {
        IniWriter writer;
        writer.add_comment("made by Tandora");
        writer.add_comment("");
        writer.add_group("urls");
        writer.add_text("getsets", "https://h/api?=getSets&apiKey={apikey}");
        writer.add_text("empty", "");
        writer.add_text("broken", QStringLiteral("one\ntwo\r\nthree"));
        writer.add_integer("big", -9007199254740993LL);
        writer.add_real("size", 12.5);
        QCOMPARE(writer.bytes(), QByteArray("; made by Tandora\n"
                                            ";\n"
                                            "[urls]\n"
                                            "getsets = https://h/api?=getSets&apiKey={apikey}\n"
                                            "empty = \n"
                                            "broken = one two  three\n"
                                            "big = -9007199254740993\n"
                                            "size = 12.5\n"));

        // The written bytes parse back; the URL keeps its "=" signs because only the first one
        // splits the line.
        const IniFile ini = IniFile::parse(writer.bytes());
        QCOMPARE(ini.text("urls", "getsets"),
                 QStringLiteral("https://h/api?=getSets&apiKey={apikey}"));
        QVERIFY(ini.contains("urls", "empty"));
        QCOMPARE(ini.real("urls", "size"), 12.5);
    }

    // The rows fit (screen − window) / 2 for fixed window sizes. For the edit window of 640 by
    // 704, (1920 − 640) / 2 = 640 and (1080 − 704) / 2 = 188, while on 800 by 600, (600 − 704) / 2
    // = −52.
    void default_positions_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QList<int>>("positions"); // edit, figs, cols, text: x then y

        QTest::newRow("1920x1080") << full_hd << QList<int>{640, 188, 472, 280, 764, 304, 656, 264};
        QTest::newRow("1280x800") << QSize(1280, 800)
                                  << QList<int>{320, 48, 152, 140, 444, 164, 336, 124};
        // A screen smaller than a window: integer division truncates towards zero.
        QTest::newRow("800x600") << QSize(800, 600)
                                 << QList<int>{80, -52, -88, 40, 204, 64, 96, 24};
    }

    // Besides the screen-dependent positions, the main window size, state and panel sizes must be
    // the same fixed defaults on every screen.
    void default_positions()
    {
        QFETCH(QSize, screen);
        QFETCH(QList<int>, positions);

        const Settings s = default_settings(screen);
        QCOMPARE((QList<int>{s.edit_posx, s.edit_posy, s.figs_posx, s.figs_posy, s.cols_posx,
                             s.cols_posy, s.text_posx, s.text_posy}),
                 positions);
        QCOMPARE(s.main_posx, 0);
        QCOMPARE(s.main_posy, 0);
        QCOMPARE(s.main_width, 1280);
        QCOMPARE(s.main_height, 800);
        QCOMPARE(s.main_state, window_maximised);
        QCOMPARE(s.infobox_width, 280);
        QCOMPARE(s.filter_height, 170);
    }

    // Neither the folder nor the file exists, and the result must equal the defaults for the same
    // screen.
    void missing_file_gives_defaults()
    {
        QCOMPARE(read_settings(path(QStringLiteral("absent/settings.ini")), full_hd),
                 default_settings(full_hd));
    }

    // settings_text must give the reference bytes exactly, and write_settings must put those same
    // bytes on disk.
    void default_file_text()
    {
        QCOMPARE(settings_text(default_settings(full_hd)), default_text_1920);

        const QString file = path(QStringLiteral("default-settings.ini"));
        QVERIFY(write_settings(file, default_settings(full_hd)));
        QCOMPARE(test::read_file(file), default_text_1920);
    }

    // Names in any case, indented keys and CR LF endings are accepted, and keys absent from the
    // file keep their defaults. A key that is present but holds no number reads as 0, not the
    // default: "abc" and an empty value both give 0.
    void capitalised_names_and_partial_file()
    {
        const QString file = path(QStringLiteral("capitals.ini"));
        test::write_file(file, "[WINDOWS]\r\n"
                               "MAIN_WIDTH = 1500\r\n"
                               "  Main_Height=900\r\n"
                               "main_state = 0\r\n"
                               "edit_posx = abc\r\n"
                               "[Font_Mac]\r\n"
                               "NAME = DejaVu Sans\r\n"
                               "[memory]\r\n"
                               "setprev_mb =\r\n");
        Settings expected = default_settings(full_hd);
        expected.main_width = 1500;
        expected.main_height = 900;
        expected.main_state = window_normal;
        expected.edit_posx = 0; // present but not a number
        expected.font_mac_name = QStringLiteral("DejaVu Sans");
        expected.setprev_mb = 0;
        QCOMPARE(read_settings(file, full_hd), expected);
    }

    void minimised_window_restored_data()
    {
        QTest::addColumn<QByteArray>("geometry");
        QTest::newRow("other geometry") << QByteArray("main_posx = 300\nmain_posy = -20\n"
                                                      "main_width = 640\nmain_height = 480\n");
        QTest::newRow("no geometry") << QByteArray();
        QTest::newRow("zero size") << QByteArray("main_width = 0\nmain_height = 0\n");
    }

    // The file stores main_state = 1024. In all three rows the main window's position, size and
    // state come out as the defaults, while edit_posx keeps its stored 17.
    void minimised_window_restored()
    {
        QFETCH(QByteArray, geometry);
        const QString file = path(QStringLiteral("minimised.ini"));
        test::write_file(file, "[windows]\n" + geometry + "main_state = 1024\nedit_posx = 17\n");

        const Settings s = read_settings(file, full_hd);
        QCOMPARE((QList<int>{s.main_posx, s.main_posy, s.main_width, s.main_height, s.main_state}),
                 (QList<int>{0, 0, 1280, 800, window_maximised}));
        QCOMPARE(s.edit_posx, 17); // the other windows keep their places
    }

    // A fractional font size survives reading, writing and reading again, and it is written as
    // "12.5", not rounded.
    void font_size_kept()
    {
        const QString file = path(QStringLiteral("font.ini"));
        test::write_file(file, "[font_mac]\nname = Helvetica\nsize = 12.5\n");
        const Settings s = read_settings(file, full_hd);
        QCOMPARE(s.font_mac_size, 12.5);

        QVERIFY(write_settings(file, s));
        const QByteArray text = test::read_file(file);
        QVERIFY(text.contains("[font_mac]\nname = Helvetica\nsize = 12.5\n"));
        QCOMPARE(read_settings(file, full_hd).font_mac_size, 12.5);
    }

    // Every field differs from the defaults. The values include negative positions, a non-ASCII
    // font name, a name containing " = " (which parses back whole because only the first "="
    // splits the line) and a size of 0.1 that needs full-precision writing to read back equal.
    void round_trip()
    {
        Settings s;
        s.main_posx = -1920;
        s.main_posy = 24;
        s.main_width = 1600;
        s.main_height = 1000;
        s.main_state = window_normal;
        s.edit_posx = 10;
        s.edit_posy = 11;
        s.figs_posx = 12;
        s.figs_posy = 13;
        s.cols_posx = 14;
        s.cols_posy = 15;
        s.text_posx = 16;
        s.text_posy = -17;
        s.infobox_width = 333;
        s.filter_height = 222;
        s.filter_select = 1;
        s.font_mac_name = QStringLiteral("Noto Sans CJK 日本");
        s.font_mac_size = 10.75;
        s.font_win_name = QStringLiteral("Segoe = UI");
        s.font_win_size = 0.1;
        s.minifig_sort = 8;
        s.setprev_mb = 1;
        s.figprev_mb = 2;
        s.figlist_mb = 3;

        // Hand-made lines in an existing file are not kept.
        const QString file = path(QStringLiteral("round-trip.ini"));
        // Existing content, including a comment and an unknown group, is replaced completely, not
        // merged.
        test::write_file(file, "; mine\n[extra]\nkeep = me\n");
        QVERIFY(write_settings(file, s));
        QVERIFY(!test::read_file(file).contains("extra"));
        QCOMPARE(read_settings(file, full_hd), s);
    }

    // The parent folder does not exist, so writing must fail and report false rather than create
    // the folder.
    void write_failure_reported()
    {
        QVERIFY(!write_settings(path(QStringLiteral("no-folder/settings.ini")),
                                default_settings(full_hd)));
    }
};

// Creates a QCoreApplication without a GUI and runs every test slot of the class.
QTEST_GUILESS_MAIN(TestIniSettings)
#include "test_ini_settings.moc"
