// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The user guide in the program's window, and the guide's key table against the program's keys.
#include "app/list_menu.h"
#include "core/commands.h"
#include "dark_palette.h"
#include "editing/bulk_edit.h"
#include "guide_window.h"
#include "running_program.h"
#include "url_catcher.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <map>
#include <optional>
#include <set>

using namespace tandora;

namespace {

// The guide's markdown, read straight from disk two folders above the test data folder; the
// key-table test parses it, and the external-link test resolves its relative picture link against
// this file's folder.
const QString source_guide = QStringLiteral(TANDORA_TEST_DATA "/../../docs/guide.md");

// The character formats of the document's fragments.
QList<QTextCharFormat> formats_of(const QTextDocument *document)
{
    // A fragment is a run of one character format, so one link or picture gives one entry per run,
    // and the same href can show up in several blocks; callers remove the repeats themselves.
    QList<QTextCharFormat> formats;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            formats.append(it.fragment().charFormat());
    }
    return formats;
}

// The keys of a table cell: "`Ctrl+N`, `Ctrl+L`" and ranges "`Alt+F1` to `Alt+F12`" (by the number
// of an F key or the letter at the end).
QStringList keys_of_cell(const QString &cell)
{
    // Group 1 holds a single key or the first key of a range; group 2 is filled only when " to
    // `…`" follows, so "`Ctrl+N`, `Ctrl+L`" gives two matches with an empty group 2.
    static const QRegularExpression token(QStringLiteral("`([^`]+)`(?: to `([^`]+)`)?"));
    QStringList keys;
    for (const QRegularExpressionMatch &m : token.globalMatch(cell)) {
        const QString first = m.captured(1);
        const QString last = m.captured(2);
        if (last.isEmpty()) {
            keys.append(first);
            continue;
        }
        // The greedy prefix takes everything up to the last '+': "Alt+F12" splits into "Alt+",
        // "F", "12" and "Ctrl+A" into "Ctrl+", "", "A"; for "Ctrl+F" the optional F backs off, so
        // the F counts as the letter.
        static const QRegularExpression tail(QStringLiteral("^(.*\\+)(F?)(\\w+)$"));
        const QRegularExpressionMatch a = tail.match(first);
        const QRegularExpressionMatch b = tail.match(last);
        // An unreadable range stays in the list with a "bad range" mark, so the comparison below
        // reports it as not bound instead of losing it.
        if (!a.hasMatch() || !b.hasMatch() || a.captured(1) != b.captured(1)) {
            keys.append(QStringLiteral("bad range ") + first);
            continue;
        }
        // F keys count by number, so "`Alt+F1` to `Alt+F12`" gives twelve keys, F10 to F12
        // included.
        if (a.captured(2) == u"F") {
            for (int n = a.captured(3).toInt(); n <= b.captured(3).toInt(); ++n)
                keys.append(a.captured(1) + u'F' + QString::number(n));
        } else {
            // Other ranges step through the UTF-16 code of the tail's first character: "`Ctrl+1`
            // to `Ctrl+3`" gives Ctrl+1, Ctrl+2, Ctrl+3.
            for (char16_t c = a.captured(3).at(0).unicode(); c <= b.captured(3).at(0).unicode();
                 ++c)
                keys.append(a.captured(1) + QChar(c));
        }
    }
    return keys;
}

} // namespace

// ProgramPerTest gives each test function a fresh program, started in init and ended in cleanup.
class TestGuide : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    GuideWindow &open_guide()
    {
        // The command opens the guide; the application then holds the window. qFatal stops the
        // whole run, because a reference cannot stand for a missing window.
        p().dispatch(cmd::manual);
        GuideWindow *guide = p().app().guide_window();
        if (!guide)
            qFatal("no guide window");
        return *guide;
    }

private Q_SLOTS:
    void init() { begin_program(); }
    void cleanup() { end_program(); }

    void headingAnchors_data();
    void headingAnchors();
    void linksBetweenSections();
    void picturesFromBesideTheGuide();
    void linksOutsideGoToTheDesktop();
    void linksShowOnADarkPage();
    void missingGuideSaysWhereItBelongs();
    void keyTableMatchesTheProgram();
};

// The rows expect lowercase anchors with colons and commas dropped, spaces turned into hyphens,
// and hyphens, digits and non-ASCII letters kept.
void TestGuide::headingAnchors_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("plain") << "Filters"
                           << "filters";
    QTest::newRow("colon") << "First start: the language"
                           << "first-start-the-language";
    QTest::newRow("comma") << "Saving, backups and where files live"
                           << "saving-backups-and-where-files-live";
    QTest::newRow("hyphen and digits") << "Tandora-Handbuch 2"
                                       << "tandora-handbuch-2";
    QTest::newRow("letters beyond ASCII") << "Über die Sätze"
                                          << "über-die-sätze";
}

void TestGuide::headingAnchors()
{
    QFETCH(QString, heading);
    QFETCH(QString, anchor);
    QCOMPARE(heading_anchor(heading), anchor);
}

// Every link of the guide to one of its sections leads to a heading, and following one shows it.
void TestGuide::linksBetweenSections()
{
    QVERIFY(p().start_in_english());
    GuideWindow &guide = open_guide();
    QTextBrowser *browser = guide.browser();
    QStringList internal;
    for (const QTextCharFormat &format : formats_of(browser->document())) {
        const QString href = format.anchorHref();
        // Only links inside the guide start with '#'; each distinct one is kept once.
        if (href.startsWith(u'#') && !internal.contains(href))
            internal.append(href);
    }
    // Without this lower bound, a document whose links were not recognized would pass, since the
    // loop below would then check nothing.
    QVERIFY(internal.size() >= 18);
    for (const QString &href : internal)
        QVERIFY2(guide.has_anchor(href.mid(1)), qPrintable(href));

    QScrollBar *scroll = browser->verticalScrollBar();
    QCOMPARE(scroll->value(), 0);
    guide.follow_link(QUrl(QStringLiteral("#keyboard-shortcuts")));
    QVERIFY(scroll->value() > 0);
    // The point (4, 4) is at the viewport's top left; the heading counts if it is the top block or
    // the block just above it.
    const QTextCursor top = browser->cursorForPosition(QPoint(4, 4));
    QVERIFY2(top.block().text().contains(QStringLiteral("Keyboard shortcuts")) ||
                 top.block().previous().text().contains(QStringLiteral("Keyboard shortcuts")),
             qPrintable(top.block().text()));
}

// The pictures come from the folder beside the guide, no wider than the window.
void TestGuide::picturesFromBesideTheGuide()
{
    QVERIFY(p().start_in_english());
    GuideWindow &guide = open_guide();
    QTextBrowser *browser = guide.browser();
    int pictures = 0;
    for (const QTextCharFormat &format : formats_of(browser->document())) {
        if (!format.isImageFormat())
            continue;
        const QTextImageFormat image = format.toImageFormat();
        ++pictures;
        // The image name has to resolve, through the browser's resource lookup, to bytes that are
        // not empty.
        const QVariant data =
            browser->loadResource(QTextDocument::ImageResource, QUrl(image.name()));
        QVERIFY2(data.isValid() && !data.toByteArray().isEmpty(), qPrintable(image.name()));
        // Each picture's width has to be positive and no wider than the viewport.
        QVERIFY2(image.width() > 0 && image.width() <= browser->viewport()->width(),
                 qPrintable(image.name()));
    }
    QVERIFY(pictures >= 20);
}

void TestGuide::linksOutsideGoToTheDesktop()
{
    QVERIFY(p().start_in_english());
    GuideWindow &guide = open_guide();
    test::UrlCatcher urls;
    for (const char *scheme : {"file", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");
    guide.follow_link(QUrl(QStringLiteral("https://brickset.com/tools/webservices/requestkey")));
    guide.follow_link(QUrl(QStringLiteral("guide/about.png")));
    // The handlers are removed before the checks, because a failing QCOMPARE returns from the test
    // and would leave them registered.
    for (const char *scheme : {"file", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QCOMPARE(urls.opened.size(), 2);
    QCOMPARE(urls.opened[0].host(), QStringLiteral("brickset.com"));
    // The relative link is compared by canonical path with the picture beside the guide, so either
    // spelling of the path matches.
    QCOMPARE(QFileInfo(urls.opened[1].toLocalFile()).canonicalFilePath(),
             QFileInfo(QFileInfo(source_guide).dir().filePath(QStringLiteral("guide/about.png")))
                 .canonicalFilePath());
    // Neither outside link moved the browser.
    QCOMPARE(guide.browser()->verticalScrollBar()->value(), 0);
}

// A dark palette that keeps the light one's dark blue for links gets links that can be read.
void TestGuide::linksShowOnADarkPage()
{
    QVERIFY(p().start_in_english());
    GuideWindow &guide = open_guide();
    const auto link_colours = [&guide] {
        QSet<QRgb> colours;
        for (const QTextCharFormat &format : formats_of(guide.browser()->document())) {
            if (!format.anchorHref().isEmpty())
                colours.insert(format.foreground().color().rgb());
        }
        return colours;
    };
    // In the light palette all links share one colour.
    QCOMPARE(link_colours().size(), 1);
    const QPalette light = QApplication::palette();
    // The windows learn of a new palette with the next turn of the loop.
    QApplication::setPalette(test::dark_palette());
    QCoreApplication::processEvents();
    const QSet<QRgb> dark = link_colours();
    // The light palette comes back before the checks, so a failure does not leave the later tests
    // with the dark one.
    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    QCOMPARE(dark.size(), 1);
    // qGray of at least 128 means a light colour, which can be read on the dark page.
    QVERIFY(qGray(*dark.begin()) >= 128);
    // Once the light palette is back, the links take its Link colour again.
    QCOMPARE(link_colours(), QSet<QRgb>{light.color(QPalette::Link).rgb()});
}

void TestGuide::missingGuideSaysWhereItBelongs()
{
    const Texts &texts = british_english_texts();
    // Built on its own with a link handler that does nothing; no program is started.
    GuideWindow guide(texts, [](const QUrl &) {});
    const QString expected = QStringLiteral("/opt/tandora/share/doc/tandora/guide.md");
    // An empty found path means no guide was found, and the window shows the expected location
    // instead.
    guide.show_guide(QString(), expected);
    QVERIFY(guide.isVisible());
    QString shown = guide.browser()->toPlainText();
    QVERIFY2(shown.contains(expected), qPrintable(shown));
    // The shown text begins with the part of txt_guide_missing before its first '@'.
    QVERIFY(shown.startsWith(texts.text(u"txt_guide_missing").section(u'@', 0, 0)));

    // A guide that went away after it was found says so too, naming where it was looked for.
    const QString gone = QStringLiteral("/nonexistent/guide.md");
    guide.show_guide(gone, expected);
    shown = guide.browser()->toPlainText();
    QVERIFY2(shown.contains(gone), qPrintable(shown));
}

// The guide's key tables list exactly the keys the program binds, window by window: every key
// of the registry (menus and keys without a menu), the keys of the bulk edit, and the few that
// widgets bind themselves.
void TestGuide::keyTableMatchesTheProgram()
{
    QVERIFY(p().start_in_english());
    const Texts &texts = british_english_texts();
    using Keys = std::map<QString, std::set<QString>>;
    Keys program;
    // The values are the "### " headings of the guide's key section, one for each window.
    const std::map<WindowId, QString> window_names = {
        {WindowId::main, QStringLiteral("Main window")},
        {WindowId::editor, QStringLiteral("Set editor")},
        {WindowId::columns, QStringLiteral("Column window")},
        {WindowId::figures, QStringLiteral("Minifigure window")},
        {WindowId::text, QStringLiteral("Text window")},
        {WindowId::statistics, QStringLiteral("Statistics window")},
    };
    for (const registry_record &r : p().registry().records()) {
        // A record with shortcut 0 has no key bound.
        if (r.shortcut == 0)
            continue;
        // Main window keys that belong to the list go under the guide's "In the list" heading
        // instead.
        const bool list_only = r.window == WindowId::main && key_belongs_to_list(r.id);
        program[list_only ? QStringLiteral("In the list") : window_names.at(r.window)].insert(
            shortcut_name(r.shortcut, texts));
    }
    for (int row = 0; row < bulk_row_count; ++row) {
        // A bulk edit row with code 0 binds no key.
        if (const int code = bulk_input_shortcut(row))
            program[QStringLiteral("Main window")].insert(shortcut_name(code, texts));
    }
    // Bound by the widgets themselves: the list's Return, the filter fields' Escape (the panel),
    // the statistics and guide windows' Escape.
    program[QStringLiteral("In the list")].insert(shortcut_name(key::enter, texts));
    program[QStringLiteral("In the filter panel")].insert(shortcut_name(key::escape, texts));
    program[QStringLiteral("Statistics window")].insert(shortcut_name(key::escape, texts));
    program[QStringLiteral("Guide window")].insert(shortcut_name(key::escape, texts));

    QFile file(source_guide);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString guide = QString::fromUtf8(file.readAll());
    const qsizetype from = guide.indexOf(QStringLiteral("\n## Keyboard shortcuts\n"));
    QVERIFY(from > 0);
    // With no later "## " heading, to is -1, mid gets a negative length and takes the rest of the
    // file.
    const qsizetype to = guide.indexOf(QStringLiteral("\n## "), from + 1);
    Keys documented;
    QString section;
    // Table rows before the first "### " heading are skipped; header and separator rows hold no
    // backticks, so they add no keys.
    for (const QString &line : guide.mid(from, to - from).split(u'\n')) {
        if (line.startsWith(QStringLiteral("### ")))
            section = line.mid(4).trimmed();
        else if (line.startsWith(u'|') && !section.isEmpty())
            for (const QString &key : keys_of_cell(line.section(u'|', 1, 1)))
                documented[section].insert(key);
    }
    // The keys are compared both ways, and every difference goes into one failure message instead
    // of stopping at the first.
    QStringList differences;
    for (const auto &[where, keys] : program) {
        for (const QString &key : keys) {
            if (!documented[where].count(key))
                differences.append(where + QStringLiteral(": ") + key + QStringLiteral(" missing"));
        }
    }
    for (const auto &[where, keys] : documented) {
        for (const QString &key : keys) {
            if (!program[where].count(key))
                differences.append(where + QStringLiteral(": ") + key +
                                   QStringLiteral(" not bound"));
        }
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
    // The Main window table must hold more than 80 documented keys.
    QVERIFY(documented[QStringLiteral("Main window")].size() > 80);
}

// QTEST_MAIN makes the application and runs every private slot, init before each test and cleanup
// after it.
QTEST_MAIN(TestGuide)
#include "ui_test_guide.moc"
