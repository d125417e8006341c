// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/support_files.h"
#include "services/endpoints.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tandora;
using tandora::test::write_file;

namespace {

// One setting as text, named like the file's key; "alias:N" and "range:K" read the two tables.
QString setting(const endpoint_settings &s, const QString &what)
{
    if (what.startsWith(u"alias:"))
        return s.cross_bs_bl.value(what.mid(6), QStringLiteral("<none>"));
    // "range:" is also six characters long: "range:8909-17" looks up the key "8909-17" in
    // subsets_bl.
    if (what.startsWith(u"range:")) {
        const QString key = what.mid(6);
        if (!s.subsets_bl.contains(key))
            return QStringLiteral("<none>");
        const subset_range r = s.subsets_bl.value(key);
        // A range prints as first-last. Both ends are always shown, so a value read without a dash
        // shows up as "5-0", with last left at 0.
        return QString::number(r.first) + u'-' + QString::number(r.last);
    }
    // The table is rebuilt from s on each call. "effective" goes through effective_apikey() and
    // "sets_per_list" through sets_per_list(), so those rows test the derived values and not the
    // raw fields.
    const QHash<QString, QString> texts = {
        {QStringLiteral("apikey"), s.apikey},
        {QStringLiteral("effective"), s.effective_apikey()},
        {QStringLiteral("checkkey"), s.checkkey},
        {QStringLiteral("getsets"), s.getsets},
        {QStringLiteral("getsetslist"), s.getsetslist},
        {QStringLiteral("sets_per_list"), QString::number(s.sets_per_list())},
        {QStringLiteral("identifier_no_figs"), s.identifier_no_figs},
        {QStringLiteral("keyusagestats"), s.keyusagestats},
        {QStringLiteral("lstfig1"), s.lstfig1},
        {QStringLiteral("lstfig2"), s.lstfig2},
        {QStringLiteral("figsets"), s.figsets},
        {QStringLiteral("minipic"), s.minipic},
        {QStringLiteral("identifier_row_fig"), s.identifier_row_fig},
        {QStringLiteral("identifier_fig_set"), s.identifier_fig_set},
    };
    // Any other name yields a text no row expects, so a misspelt setting name in a data table
    // fails the comparison instead of passing against an empty expectation.
    return texts.value(what, QStringLiteral("<unknown setting>"));
}

// The built-in key is converted once from its UTF-16 constant so that data rows and comparisons
// can use it as a QString.
const QString built_in_key = QString::fromUtf16(built_in_api_key);

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows for the slot of
// the same name without the suffix, and that slot reads each row with QFETCH.
class TestEndpoints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void default_file_data();
    void default_file();
    void default_tables();
    void user_file_data();
    void user_file();
    void edited_file_read_again();
    void hostile_file_data();
    void hostile_file();
    void expand_template_data();
    void expand_template();
    void single_placeholder_data();
    void single_placeholder();
    void safe_key_data();
    void safe_key();
    void mask_secrets_data();
    void mask_secrets();
    void list_template_data();
    void list_template();
    void own_apikey_data();
    void own_apikey();
    void own_apikey_created();
};

// Each row names one setting of default_endpoints() and the text it must hold when no file is read
// at all.
void TestEndpoints::default_file_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");

    // The user's own key is empty by default, while the next row shows the effective key falling
    // back to the built-in one.
    QTest::newRow("no key of the user's own") << "apikey"
                                              << "";
    QTest::newRow("effective key is the built-in one") << "effective" << built_in_key;
    // Templates keep their placeholders in braces, such as {apikey}, {number} and {variant}. The
    // expand functions fill them later, so the default text must hold them unexpanded.
    QTest::newRow("checkkey")
        << "checkkey"
        << "https://brickset.com/api/v3.asmx/checkKey?=checkKey&apiKey={apikey}";
    QTest::newRow("getsets")
        << "getsets"
        << "https://brickset.com/api/v3.asmx/getSets?=getSets&apiKey={apikey}"
           "&userHash=&params={'setNumber':'{number}-{variant}','extendedData':1}";
    // The list template carries its own placeholders, {numbers}, {pagesize}, {page} and {since},
    // which expand_list_template fills (see list_template_data).
    QTest::newRow("getsetslist")
        << "getsetslist"
        << "https://brickset.com/api/v3.asmx/getSets?=getSets&apiKey={apikey}&userHash=&params="
           "{'setNumber':'{numbers}','extendedData':1,'pageSize':{pagesize},'pageNumber':{page}"
           "{since}}";
    // 100 is also the value a file's unreadable listsize falls back to (see user_file_data).
    QTest::newRow("sets per list") << "sets_per_list"
                                   << "100";
    QTest::newRow("inventory without minifigures") << "identifier_no_figs"
                                                   << "No Item(s) were found.";
    QTest::newRow("figsets") << "figsets"
                             << "https://www.bricklink.com/catalogItemIn.asp?M={minifig}&v=0&in=S";
    // An embedded double quote must survive in the default marker text.
    QTest::newRow("marker with a quote") << "identifier_row_fig"
                                         << "<TR class=\"IV";
    QTest::newRow("marker of a set") << "identifier_fig_set"
                                     << "/v2/catalog/catalogitem.page?S=";
    // As the row name says, the default entry is indented and followed by a comment; only "col01"
    // is kept as the value.
    QTest::newRow("indented alias with comment") << "alias:8683"
                                                 << "col01";
    QTest::newRow("last alias") << "alias:71386"
                                << "char02";
    // A range from 1 to 9: first is 1 and last is 9.
    QTest::newRow("series range") << "range:8909-17"
                                  << "1-9";
    // A range may be a single sub-item, with first equal to last.
    QTest::newRow("second sub-item row of a set") << "range:71001-19"
                                                  << "17-17";
    QTest::newRow("advent calendar") << "range:21280-1"
                                     << "2-25";
    // A key can have a range in subsets_bl without having any alias in cross_bs_bl.
    QTest::newRow("calendar has no alias") << "alias:21280"
                                           << "<none>";
}

void TestEndpoints::default_file()
{
    QFETCH(QString, what);
    QFETCH(QString, expected);
    QCOMPARE(setting(default_endpoints(), what), expected);
}

// The default tables hold exactly 52 aliases and 53 + 76 ranges. Every range starts at 1 or later
// and never ends before it starts, every range key passes is_safe_key, and every alias value
// passes it and holds no space.
void TestEndpoints::default_tables()
{
    const endpoint_settings s = default_endpoints();
    QCOMPARE(s.cross_bs_bl.size(), 52);
    QCOMPARE(s.subsets_bl.size(), 53 + 76);
    for (auto it = s.subsets_bl.cbegin(); it != s.subsets_bl.cend(); ++it) {
        QVERIFY2(it.value().first >= 1 && it.value().last >= it.value().first,
                 qPrintable(it.key()));
        QVERIFY2(is_safe_key(it.key()), qPrintable(it.key()));
    }
    for (auto it = s.cross_bs_bl.cbegin(); it != s.cross_bs_bl.cend(); ++it)
        QVERIFY2(is_safe_key(it.value()) && !it.value().contains(u' '), qPrintable(it.key()));
}

// Each row is the raw bytes of a user file, a setting name for setting(), and the text that
// setting must read back as.
void TestEndpoints::user_file_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");

    // Header with CRLF line ends: rows built on it show that such lines are read like LF ones.
    const QByteArray api = "[brickset_api_v3]\r\n";
    // An apikey line with nothing after "=" counts as no key of the user's own, so the effective
    // key stays the built-in one.
    QTest::newRow("empty apikey line") << api + "apikey =\r\n"
                                       << "effective" << built_in_key;
    QTest::newRow("own apikey") << api + "apikey = abc\r\n"
                                << "effective"
                                << "abc";
    QTest::newRow("own apikey read as written") << api + "apikey = abc\r\n"
                                                << "apikey"
                                                << "abc";
    // Once a file is read, a key it lacks is empty and not taken from the defaults. The file's
    // content stands on its own.
    QTest::newRow("missing key is empty, not the default")
        << api + "checkkey = https://example.org/{apikey}\r\n"
        << "getsets"
        << "";
    QTest::newRow("value replaced") << api + "getsets = https://example.org/{number}\r\n"
                                    << "getsets"
                                    << "https://example.org/{number}";
    // Without a getsetslist line the list template is empty; as the row name says, sets are then
    // fetched one call per set.
    QTest::newRow("no list template: one call per set") << api + "getsets = x\r\n"
                                                        << "getsetslist"
                                                        << "";
    // listsize is clamped to the range 1..500: 250 stays 250, 5000 becomes 500 and 0 becomes 1.
    QTest::newRow("list size of the file") << api + "listsize = 250\r\n"
                                           << "sets_per_list"
                                           << "250";
    QTest::newRow("list size at most 500") << api + "listsize = 5000\r\n"
                                           << "sets_per_list"
                                           << "500";
    QTest::newRow("list size at least 1") << api + "listsize = 0\r\n"
                                          << "sets_per_list"
                                          << "1";
    // -3 gives 100 and not the lower bound 1, so a negative value is treated as unreadable and the
    // default is used.
    QTest::newRow("list size not a number") << api + "listsize = -3\r\n"
                                            << "sets_per_list"
                                            << "100";
    // When a key appears twice in a group, the later line wins: "a" and then "b" gives "b".
    QTest::newRow("later key wins") << api + "getsets = a\r\ngetsets = b\r\n"
                                    << "getsets"
                                    << "b";
    // A key counts only in its own group: getsets under [divers] leaves getsets empty.
    QTest::newRow("key in another group is not taken")
        << QByteArray("[divers]\ngetsets = x\n") << "getsets"
        << "";
    // A UTF-8 byte-order mark at the start is skipped, and group names match in any letter case:
    // [DIVERS] still supplies identifier_fig_set.
    QTest::newRow("byte-order mark, group names in other case")
        << QByteArray("\xEF\xBB\xBF[DIVERS]\nidentifier_fig_set = S=\n") << "identifier_fig_set"
        << "S=";
    // An empty [cross_bs_bl] group gives no aliases at all, so the built-in aliases are not merged
    // into a file's table.
    QTest::newRow("empty group leaves the defaults out")
        << QByteArray("[cross_bs_bl]\n") << "alias:8683"
        << "<none>";

    const QByteArray cross = "[cross_bs_bl]\n";
    // Blanks around key and value are trimmed and everything from "#" on is dropped, so the whole
    // line yields "col01".
    QTest::newRow("indented alias, blanks and comment")
        << cross + " 8683 = col01      # Minifigures Series 1 Complete\n"
        << "alias:8683"
        << "col01";
    QTest::newRow("alias without comment") << cross + "1234=abc\n"
                                           << "alias:1234"
                                           << "abc";
    QTest::newRow("alias of comment only") << cross + "1234 = # none\n"
                                           << "alias:1234"
                                           << "";

    const QByteArray sub = "[subsets_bl]\n";
    // "17-17" splits at the dash into first 17 and last 17, and the trailing comment is dropped
    // first.
    QTest::newRow("single sub-item") << sub + "71001-19 = 17-17 # Series 10 Complete\n"
                                     << "range:71001-19"
                                     << "17-17";
    QTest::newRow("range without comment") << sub + "1298-1 = 2-25\n"
                                           << "range:1298-1"
                                           << "2-25";
    // Without a dash the whole value is first and last stays 0: "5" gives 5-0.
    QTest::newRow("no dash gives last 0") << sub + "1-1 = 5 # x\n"
                                          << "range:1-1"
                                          << "5-0";
    // A part that is not a number reads as 0, so "a-b" gives 0-0.
    QTest::newRow("not numeric") << sub + "1-1 = a-b\n"
                                 << "range:1-1"
                                 << "0-0";
    // An empty part before the dash reads as 0: "-7" gives 0-7.
    QTest::newRow("missing first") << sub + "1-1 = -7\n"
                                   << "range:1-1"
                                   << "0-7";
    QTest::newRow("empty value") << sub + "1-1 =\n"
                                 << "range:1-1"
                                 << "0-0";
    // The comment is stripped before the dash is looked for, so "3 # 4-5" gives 3-0 and not 3-4.
    QTest::newRow("comment before the dash") << sub + "1-1 = 3 # 4-5\n"
                                             << "range:1-1"
                                             << "3-0";
}

void TestEndpoints::user_file()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, what);
    QFETCH(QString, expected);

    // The temporary folder and the file written into it are removed when dir goes out of scope, so
    // rows never see each other's files.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("1.21_urls.txt"));
    write_file(path, content);
    QCOMPARE(setting(load_endpoints(path), what), expected);
}

// Loading the same path twice after a rewrite must give the new value, so load_endpoints keeps no
// earlier result for a path.
void TestEndpoints::edited_file_read_again()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("1.21_urls.txt"));
    write_file(path, "[brickset_api_v3]\ngetsets = https://one.example/{number}\n");
    QCOMPARE(load_endpoints(path).getsets, QStringLiteral("https://one.example/{number}"));
    write_file(path, "[brickset_api_v3]\ngetsets = https://two.example/{number}\n");
    QCOMPARE(load_endpoints(path).getsets, QStringLiteral("https://two.example/{number}"));
}

// gives_default is true where the path cannot be read as an ordinary file within the size limit;
// those cases fall back to default_endpoints(). Files that are read but hold no usable settings
// give empty values instead.
void TestEndpoints::hostile_file_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("gives_default");

    QTest::newRow("missing") << "missing" << true;
    QTest::newRow("folder under the name") << "folder" << true;
    QTest::newRow("fifo without writer") << "fifo" << true;
    QTest::newRow("larger than a support file may be") << "huge" << true;
    QTest::newRow("binary") << "binary" << false;
    QTest::newRow("empty file") << "empty" << false;
}

void TestEndpoints::hostile_file()
{
    QFETCH(QString, kind);
    QFETCH(bool, gives_default);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("1.21_urls.txt"));
    if (kind == u"folder") {
        // A folder stands where the file is expected.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("1.21_urls.txt")));
    } else if (kind == u"fifo") {
        // A FIFO with no writer would block a plain read; this row finishes only if load_endpoints
        // returns without waiting on it.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (kind == u"huge") {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.write("[brickset_api_v3]\ngetsets = x\n") > 0);
        // The file starts with a valid group and key, then is grown one byte past
        // max_support_file_size. getsets must come out as the default and not "x", so the size
        // alone rejects the file.
        QVERIFY(huge.resize(max_support_file_size + 1));
    } else if (kind == u"binary") {
        // 64 KiB of random bytes from the fixed seed 21, so every run sees the same content.
        QByteArray bytes(64 * 1024, '\0');
        QRandomGenerator rng(21);
        for (char &c : bytes)
            c = char(rng.bounded(256));
        // A group line among the noise must not make noise into settings.
        bytes.insert(1000, "\n[cross_bs_bl]\n");
        write_file(path, bytes);
    } else if (kind == u"empty") {
        // An empty but readable file is read as holding nothing: empty values, not defaults.
        write_file(path, {});
    }

    const endpoint_settings s = load_endpoints(path);
    if (gives_default) {
        const endpoint_settings d = default_endpoints();
        // The default getsets is checked for being non-empty first; otherwise comparing two empty
        // strings would prove nothing.
        QVERIFY(!d.getsets.isEmpty());
        QCOMPARE(s.getsets, d.getsets);
        QCOMPARE(s.minipic, d.minipic);
        QCOMPARE(s.cross_bs_bl, d.cross_bs_bl);
        QCOMPARE(s.subsets_bl, d.subsets_bl);
    } else {
        // A file that is read but gives no settings leaves the templates, markers and ranges
        // empty, while the effective key still falls back to the built-in one.
        QCOMPARE(s.getsets, QString());
        QCOMPARE(s.lstfig1, QString());
        QCOMPARE(s.identifier_row_fig, QString());
        QCOMPARE(s.subsets_bl.size(), 0);
        QCOMPARE(s.effective_apikey(), built_in_key);
    }
}

// Rows give a URL template, the three values for {number}, {variant} and {apikey}, and the
// expected URL.
void TestEndpoints::expand_template_data()
{
    QTest::addColumn<QString>("url_template");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("apikey");
    QTest::addColumn<QString>("expected");

    // With values that need no encoding, the default getsets template changes only where its
    // placeholders stand.
    QTest::newRow("default getSets, plain values unchanged")
        << default_endpoints().getsets << "10030"
        << "1" << built_in_key
        << "https://brickset.com/api/v3.asmx/getSets?=getSets&apiKey=3-Tq9L-Wd4K-71hY"
           "&userHash=&params={'setNumber':'10030-1','extendedData':1}";
    // Every occurrence of each placeholder is replaced, not just the first one.
    QTest::newRow("every occurrence") << "{number}/{number}-{variant}/{variant}{apikey}{apikey}"
                                      << "7"
                                      << "2"
                                      << "k"
                                      << "7/7-2/2kk";
    // An empty value leaves its placeholder in the text instead of removing it; the next row shows
    // the same for all three placeholders.
    QTest::newRow("empty variant stays") << "S={number}-{variant}"
                                         << "10030"
                                         << ""
                                         << ""
                                         << "S=10030-{variant}";
    QTest::newRow("all empty") << "{number}{variant}{apikey}"
                               << ""
                               << ""
                               << ""
                               << "{number}{variant}{apikey}";
    // Placeholders match case-sensitively: only the lower-case {number} is filled.
    QTest::newRow("case-sensitive") << "{Number}{NUMBER}{number}"
                                    << "1"
                                    << ""
                                    << ""
                                    << "{Number}{NUMBER}1";
    // Values are percent-encoded: a blank becomes %20, "/" becomes %2F, "?" becomes %3F and "&"
    // becomes %26.
    QTest::newRow("reserved characters encoded") << "q={number}"
                                                 << "a b/c?d&e"
                                                 << ""
                                                 << ""
                                                 << "q=a%20b%2Fc%3Fd%26e";
    // Non-ASCII text is encoded as its UTF-8 bytes: "Ä" is two bytes, %C3%84, and "€" is three,
    // %E2%82%AC.
    QTest::newRow("non-ASCII as UTF-8") << "q={number}" << QString::fromUtf8("Ä€") << ""
                                        << ""
                                        << "q=%C3%84%E2%82%AC";
    // The RFC 3986 unreserved characters, letters, digits and "-._~", are kept as they are.
    QTest::newRow("unreserved characters kept") << "{number}"
                                                << "AZaz09-._~"
                                                << ""
                                                << ""
                                                << "AZaz09-._~";
    // "%" itself becomes %25, so a value can never carry a ready-made escape into the URL.
    QTest::newRow("percent sign encoded") << "{number}"
                                          << "100%"
                                          << ""
                                          << ""
                                          << "100%25";
    // Inserted values are not scanned again: the value "{variant}" is encoded to %7Bvariant%7D,
    // and only the template's own {variant} becomes 1.
    QTest::newRow("value naming a placeholder is not expanded") << "{number}-{variant}"
                                                                << "{variant}"
                                                                << "1"
                                                                << ""
                                                                << "%7Bvariant%7D-1";
    // Only inserted values are encoded. The template's own blank and its "%41" stay exactly as
    // written.
    QTest::newRow("template text as written") << "https://x.example/a b?q={apikey}&r=%41"
                                              << ""
                                              << ""
                                              << "k"
                                              << "https://x.example/a b?q=k&r=%41";
}

void TestEndpoints::expand_template()
{
    QFETCH(QString, url_template);
    QFETCH(QString, number);
    QFETCH(QString, variant);
    QFETCH(QString, apikey);
    QFETCH(QString, expected);
    // The call is qualified with tandora:: because, inside the class, the slot of the same name
    // would hide the free function.
    QCOMPARE(tandora::expand_template(url_template, number, variant, apikey), expected);
}

// The ean column chooses between expand_ean and expand_minifig for the same template, value and
// expected-result columns.
void TestEndpoints::single_placeholder_data()
{
    QTest::addColumn<bool>("ean");
    QTest::addColumn<QString>("url_template");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    // The default minipic template gets its {minifig} filled with the minifigure number.
    QTest::newRow("minifig picture") << false << default_endpoints().minipic << "sw0001a"
                                     << "https://img.bricklink.com/ItemImage/MN/0/sw0001a.png";
    QTest::newRow("minifig every occurrence") << false << "{minifig}/{minifig}"
                                              << "a"
                                              << "a/a";
    // An empty minifigure leaves {minifig} in place, as expand_template does with its own
    // placeholders.
    QTest::newRow("empty minifig stays") << false << "M={minifig}"
                                         << ""
                                         << "M={minifig}";
    // The minifigure value is percent-encoded like the others: "../x" becomes "..%2Fx".
    QTest::newRow("minifig encoded") << false << "M={minifig}"
                                     << "../x"
                                     << "M=..%2Fx";
    // expand_minifig touches only {minifig}; set placeholders stay for expand_template.
    QTest::newRow("minifig leaves set placeholders") << false << "{number}{minifig}"
                                                     << "m"
                                                     << "{number}m";
    QTest::newRow("ean") << true << "q={ean}&r={ean}"
                         << "5702016617771"
                         << "q=5702016617771&r=5702016617771";
    // Unlike the other expansions, an empty EAN removes its placeholder: "q={ean}" becomes "q=".
    QTest::newRow("no ean removes the placeholder") << true << "q={ean}"
                                                    << ""
                                                    << "q=";
    QTest::newRow("ean encoded") << true << "q={ean}"
                                 << "1 2"
                                 << "q=1%202";
    // {EAN} in capitals is not the placeholder and stays unchanged.
    QTest::newRow("ean case-sensitive") << true << "{EAN}"
                                        << "1"
                                        << "{EAN}";
}

void TestEndpoints::single_placeholder()
{
    QFETCH(bool, ean);
    QFETCH(QString, url_template);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(ean ? expand_ean(url_template, value) : expand_minifig(url_template, value), expected);
}

// Rows give a key and whether is_safe_key accepts it. Accepted keys are made of ASCII letters,
// digits, "-", "_" and single dots, and are at most max_safe_key_length long.
void TestEndpoints::safe_key_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("safe");

    QTest::newRow("set key") << "10294-1" << true;
    QTest::newRow("minifigure number") << "sw0001a" << true;
    QTest::newRow("underscore and dot") << "col_01.a" << true;
    // The bound is inclusive: exactly max_safe_key_length characters pass, and one more is
    // refused.
    QTest::newRow("longest allowed") << QString(max_safe_key_length, u'1') << true;
    QTest::newRow("too long") << QString(max_safe_key_length + 1, u'1') << false;
    QTest::newRow("empty") << "" << false;
    // A dot is allowed inside a key ("col_01.a" passes), but "." and ".." alone, and two dots in a
    // row anywhere, are refused.
    QTest::newRow("dot alone") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("dot dot inside") << "a..b" << false;
    // Path separators of either kind are refused, with or without a parent-folder step.
    QTest::newRow("slash") << "10294/1" << false;
    QTest::newRow("parent folder") << "../etc" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    // Blanks, tabs, newlines, NUL and DEL are refused wherever they stand, including at the start.
    QTest::newRow("space") << "10294 1" << false;
    QTest::newRow("leading blank") << " 10294-1" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("newline") << "a\nb" << false;
    QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << false;
    QTest::newRow("DEL") << "a\x7f" << false;
    // Query characters and "%" are refused, so an escape such as %2F cannot appear in a key.
    QTest::newRow("query characters") << "a?b&c=d" << false;
    QTest::newRow("percent") << "a%2Fb" << false;
    // Non-ASCII characters are refused, among them a fullwidth character that looks like a slash.
    QTest::newRow("non-ASCII letter") << QString::fromUtf8("ä1") << false;
    QTest::newRow("fullwidth solidus") << QString::fromUtf8("a\uFF0Fb") << false;
}

void TestEndpoints::safe_key()
{
    QFETCH(QString, key);
    QFETCH(bool, safe);
    QCOMPARE(is_safe_key(key), safe);
}

// Each occurrence of each non-empty key is replaced with four asterisks, whatever the key's
// length.
void TestEndpoints::mask_secrets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("expected");

    QTest::newRow("built-in and own key")
        << "a=3-Tq9L-Wd4K-71hY b=mine" << QStringList{built_in_key, "mine"} << "a=**** b=****";
    QTest::newRow("key twice") << "k1 and k1" << QStringList{"k1"} << "**** and ****";
    // An empty key is skipped instead of matching everywhere. Matching is by substring, not by
    // word: "b" inside "abc" gives "a****c".
    QTest::newRow("empty key ignored") << "abc" << QStringList{"", "b"} << "a****c";
    QTest::newRow("no keys") << "abc" << QStringList{} << "abc";
    // The keys are listed shorter first, yet "abcdef" is masked whole, leaving no "def" behind.
    QTest::newRow("key holding another key")
        << "x=abcdef y=abc" << QStringList{"abc", "abcdef"} << "x=**** y=****";
    // A key is also found in its percent-encoded form, the way expand_template puts it into an
    // address: "a+b/c" and "a%2Bb%2Fc" are both masked.
    QTest::newRow("key as it stands in an address")
        << "apiKey=a%2Bb%2Fc raw a+b/c" << QStringList{"a+b/c"} << "apiKey=**** raw ****";
    // Matching is case-sensitive: "KEY" is not the key "key".
    QTest::newRow("other case is another text") << "KEY key" << QStringList{"key"} << "KEY ****";
    QTest::newRow("expanded default URL")
        << tandora::expand_template(default_endpoints().checkkey, {}, {}, built_in_key)
        << QStringList{built_in_key}
        << "https://brickset.com/api/v3.asmx/checkKey?=checkKey&apiKey=****";
}

// The call is qualified with tandora:: for the same reason as in expand_template.
void TestEndpoints::mask_secrets()
{
    QFETCH(QString, text);
    QFETCH(QStringList, keys);
    QFETCH(QString, expected);
    QCOMPARE(tandora::mask_secrets(text, keys), expected);
}

void TestEndpoints::list_template_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("since");
    QTest::addColumn<QString>("expected");
    // The fixed start of the default list URL, up to the opening quote of the set numbers, with
    // the effective key already filled in.
    const QString start =
        QStringLiteral("https://brickset.com/api/v3.asmx/getSets?=getSets&apiKey=") + built_in_key +
        QStringLiteral("&userHash=&params={'setNumber':'");
    QTest::newRow("one set") << QStringList{"10030-1"} << ""
                             << start + "10030-1','extendedData':1,'pageSize':7,'pageNumber':2}";
    // Several set numbers are joined by plain commas, which stay unencoded in the URL.
    QTest::newRow("several, commas as they are")
        << QStringList{"10030-1", "6399-1", "COMCON001-1"} << ""
        << start + "10030-1,6399-1,COMCON001-1','extendedData':1,'pageSize':7,'pageNumber':2}";
    // A non-empty since adds ",'updatedSince':'<day>'" where {since} stood; an empty one adds
    // nothing.
    QTest::newRow("changed since a day")
        << QStringList{"1-1", "2-1"} << "2024-01-10"
        << start + "1-1,2-1','extendedData':1,'pageSize':7,'pageNumber':2,"
                   "'updatedSince':'2024-01-10'}";
}

void TestEndpoints::list_template()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, since);
    QFETCH(QString, expected);
    const endpoint_settings s = default_endpoints();
    // Page size 7 and page 2 come straight from the arguments, as the expected URLs show.
    QCOMPARE(expand_list_template(s.getsetslist, keys, 7, 2, since, s.effective_apikey()),
             expected);
}

// Rows give the file bytes before the call, the key to store, and the bytes expected after. An
// empty "after" means the key is refused and the file must stay as it was.
void TestEndpoints::own_apikey_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after"); // empty: refused, file unchanged

    // The empty apikey line is filled in with the form "apikey = key". Every other byte, comments
    // and CRLF line ends included, stays as it was.
    QTest::newRow("empty line filled, comments and line ends kept")
        << QByteArray("; mine\r\n[brickset_api_v3]\r\n; an empty apikey...\r\napikey =\r\n"
                      "checkkey = c\r\n")
        << "3-Ab12-Cd34-Ef56"
        << QByteArray("; mine\r\n[brickset_api_v3]\r\n; an empty apikey...\r\n"
                      "apikey = 3-Ab12-Cd34-Ef56\r\ncheckkey = c\r\n");
    // Group and key names match in any letter case. Every apikey line of every [brickset_api_v3]
    // group is rewritten in lower case, while the apikey under [divers] stays untouched.
    QTest::newRow("every apikey line of the group, not of others")
        << QByteArray("[Brickset_API_v3]\nAPIKEY = old\n[divers]\napikey = x\n"
                      "[brickset_api_v3]\napikey=older\n")
        << "new-1"
        << QByteArray("[Brickset_API_v3]\napikey = new-1\n[divers]\napikey = x\n"
                      "[brickset_api_v3]\napikey = new-1\n");
    // A group without an apikey line gets one right after its header, and the byte-order mark
    // stays in front.
    QTest::newRow("line added to the group")
        << QByteArray("\xEF\xBB\xBF[brickset_api_v3]\ngetsets = g\n") << "k1"
        << QByteArray("\xEF\xBB\xBF[brickset_api_v3]\napikey = k1\ngetsets = g\n");
    // Without the group, it is appended at the end together with its apikey line, using the file's
    // own CRLF line ends.
    QTest::newRow("group added")
        << QByteArray("[divers]\r\nidentifier_row_fig = x\r\n") << "k2"
        << QByteArray("[divers]\r\nidentifier_row_fig = x\r\n[brickset_api_v3]\r\n"
                      "apikey = k2\r\n");
    // A key with a blank, a line break or no text at all is refused. A line break would otherwise
    // split the written line and start a new group.
    QTest::newRow("not a key: blank")
        << QByteArray("[brickset_api_v3]\napikey =\n") << "a b" << QByteArray();
    QTest::newRow("not a key: a line break")
        << QByteArray("[brickset_api_v3]\napikey =\n") << "a\n[x]" << QByteArray();
    QTest::newRow("not a key: empty")
        << QByteArray("[brickset_api_v3]\napikey =\n") << "" << QByteArray();
}

void TestEndpoints::own_apikey()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1.21_urls.txt"));
    write_file(path, before);
    QString error;
    // The return value is true exactly when the row expects a rewrite.
    QCOMPARE(store_own_apikey(path, key, &error), !after.isEmpty());
    QCOMPARE(test::read_file(path), after.isEmpty() ? before : after);
    // A refusal must leave a reason in error; a success must make the stored key the effective one
    // when the file is read back.
    if (after.isEmpty())
        QVERIFY(!error.isEmpty());
    else
        QCOMPARE(load_endpoints(path).effective_apikey(), key);
}

// With no file at the path, store_own_apikey creates one, and error may be null.
void TestEndpoints::own_apikey_created()
{
    // Without a file, the built-in content is written with the key.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1.21_urls.txt"));
    QVERIFY(store_own_apikey(path, QStringLiteral("my-key"), nullptr));
    const endpoint_settings s = load_endpoints(path);
    QCOMPARE(s.apikey, QStringLiteral("my-key"));
    // The created file holds the default list template and alias table besides the key. A file
    // replaces the defaults wholesale (see "missing key is empty"), so without them it would lose
    // the built-in settings.
    QCOMPARE(s.getsetslist, default_endpoints().getsetslist);
    QCOMPARE(s.cross_bs_bl, default_endpoints().cross_bs_bl);
}

// Generates main() without a GUI application; the moc include is needed because a Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestEndpoints)
#include "test_endpoints.moc"
