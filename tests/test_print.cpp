// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session.h"
#include "app/shell.h"
#include "cli_run.h"
#include "core/commands.h"
#include "core/request_log.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "exchange/print_pages.h"
#include "list_view.h"
#include "properties/catalogue.h"
#include "properties/dates.h"
#include "property_fixture.h"
#include "scripted_prompt.h"
#include "store/collection_file.h"
#include "test_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>

using namespace tandora;
using test::read_file;
using test::write_file;

namespace {

own_set make_set(const QString &number)
{
    own_set s;
    s.number = number;
    s.version = 1;
    s.reminder_date = no_date;
    s.purc.date = no_date;
    s.sell.date = no_date;
    s.color = no_color;
    return s;
}

// Counts the pages and checks their order of calls; draws on a small image.
class CountingPages final : public PageSurface
{
public:
    QPainter *begin_page() override
    {
        if (painter.isActive())
            misuse = true;
        ++begun;
        image.fill(Qt::white);
        painter.begin(&image);
        return &painter;
    }
    bool end_page() override
    {
        painter.end();
        ++ended;
        return true;
    }
    bool finish() override
    {
        finished = true;
        return true;
    }

    QImage image{60, 85, QImage::Format_RGB32};
    QPainter painter;
    int begun = 0;
    int ended = 0;
    bool finished = false;
    bool misuse = false;
};

Folders folders_below(const QString &root)
{
    Folders folders;
    folders.home = root + u'/';
    folders.default_collection_file = root + QStringLiteral("/legosets.json");
    return folders;
}

// A shell whose list shows count sets in collection order with the set key column.
struct ShellFixture : test::ListShell
{
    ShellFixture(const QString &root, size_t count)
        : ListShell(folders_below(root))
    {
        session.new_collection(folders.default_collection_file);
        collection &c = session.current();
        for (size_t i = 0; i < count; ++i) {
            c.sets.push_back(make_set(QString::number(1000 + i)));
            view.shown.sets.push_back(i);
        }
        view.shown.columns = {prop::set_key};
    }
};

// Millimetres on a 200-dpi page as pixels.
int px(double mm)
{
    return int(mm * print_page::png_dpi / 25.4);
}

// The darkest grey of the three pixel rows around a horizontal line at y (millimetres).
int darkest_around(const QImage &page, double x, double y)
{
    int darkest = 255;
    for (int dy = -1; dy <= 1; ++dy)
        darkest = std::min(darkest, qGray(page.pixel(px(x), px(y) + dy)));
    return darkest;
}

QStringList files_in(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

int failing_errno = 0;
int fail_writes(const char *step, const QByteArray &)
{
    return qstrcmp(step, "write") == 0 ? failing_errno : 0;
}

} // namespace

class TestPrint : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase() { test::isolate_home(dir.path()); }
    void cleanup() { set_save_step_hook(nullptr); }

    void printedColumnsComeFromTheCatalogue();
    void pagesHoldSeventyFiveRows_data();
    void pagesHoldSeventyFiveRows();
    void pngPageGeometry();
    void printoutIgnoresTheListLayout();
    void pdfNameAndPages();
    void footerAndWholeTitles_data();
    void footerAndWholeTitles();
    void overwriteQuestionNamesTheWrittenFiles();
    void failedPrintSaysWhyAndLeavesNothing_data();
    void failedPrintSaysWhyAndLeavesNothing();
    void cliPrintsTheListedSets();
};

void TestPrint::printedColumnsComeFromTheCatalogue()
{
    QCOMPARE(printed_columns(), (std::vector<qint64>{0, 3, 4, 28, 29, 30, 31, 32, 48}));
    QCOMPARE(printed_width(prop::set_key), 95.0 / 6.0);
}

void TestPrint::pagesHoldSeventyFiveRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::newRow("empty list: the header alone") << 0 << 1;
    QTest::newRow("one row") << 1 << 1;
    QTest::newRow("a full page: no page of the header alone") << 75 << 1;
    QTest::newRow("the 76th row") << 76 << 2;
    QTest::newRow("two full pages") << 150 << 2;
    QTest::newRow("one more") << 151 << 3;
}

void TestPrint::pagesHoldSeventyFiveRows()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    test::PropertyFixture f;
    for (int i = 0; i < rows; ++i)
        f.c.sets.push_back(make_set(QString::number(i)));
    std::vector<const own_set *> sets;
    for (const own_set &s : f.c.sets)
        sets.push_back(&s);
    CountingPages surface;
    QCOMPARE(print_sets(surface, f.context(), sets, QString(), {}), qint64(pages));
    QCOMPARE(surface.begun, pages);
    QCOMPARE(surface.ended, pages);
    QVERIFY(surface.finished && !surface.misuse);
    QCOMPARE(printed_page_count(size_t(rows)), qint64(pages));
}

// The pages as files: names, pixel size, the grey header and where the rows end.
void TestPrint::pngPageGeometry()
{
    QTemporaryDir root;
    ShellFixture f(root.path(), 76);
    const QString base = root.filePath(QStringLiteral("a"));
    f.prompt.files = {base + QStringLiteral(".png")}; // the extension is not doubled
    f.shell.dispatch(cmd::print_png);
    QCOMPARE(f.prompt.shown.size(), 1); // the file chooser, no message
    QCOMPARE(files_in(root.path()), QStringList({"a(2).png", "a.png"}));

    const QImage first(base + QStringLiteral(".png"));
    const QImage second(base + QStringLiteral("(2).png"));
    QCOMPARE(first.size(), QSize(print_page::png_width, print_page::png_height));
    QCOMPARE(second.size(), first.size());
    QCOMPARE(first.dotsPerMeterX(), 7874);

    // The header cell of the first column is grey near its lower right corner, the row below
    // white; outside the table the page is white.
    const double inside = print_page::left + printed_width(0) - 1.0;
    for (const QImage *page : {&first, &second}) {
        QVERIFY(std::abs(qGray(page->pixel(px(inside), px(18))) - 220) <= 2);
        QCOMPARE(qGray(page->pixel(px(inside), px(21.5))), 255);
        QCOMPARE(qGray(page->pixel(px(10), px(16))), 255);
        QVERIFY(qGray(page->pixel(px(print_page::left), px(16.5))) < 200); // left border
    }
    QCOMPARE(qGray(first.pixel(px(200), px(290))), 255); // the page's corner is white

    // In an empty column: page 1 ends with the 75th row (bottom at 281), page 2 holds one row.
    double x = print_page::left;
    for (int i = 0; i < 3; ++i)
        x += printed_width(printed_columns()[size_t(i)]);
    x += printed_width(printed_columns()[3]) / 2;
    QVERIFY(darkest_around(first, x, 281) < 200);
    QCOMPARE(darkest_around(first, x, 284.5), 255);
    QVERIFY(darkest_around(second, x, 22) < 200);
    QCOMPARE(darkest_around(second, x, 25.5), 255);
}

// What the list shows and the print marks of the column layout do not change the printout.
void TestPrint::printoutIgnoresTheListLayout()
{
    QTemporaryDir root;
    ShellFixture f(root.path(), 3);
    f.prompt.files = {root.filePath(QStringLiteral("before"))};
    f.shell.dispatch(cmd::print_png);

    f.view.shown.columns = {prop::name, 12, 40};
    for (column &col : f.session.current().columns) {
        col.print = col.print != 0 ? 0 : 1;
        col.cHide = 0;
    }
    std::reverse(f.session.current().columns.begin(), f.session.current().columns.end());
    f.prompt.files = {root.filePath(QStringLiteral("after"))};
    f.shell.dispatch(cmd::print_png);
    const QByteArray before = read_file(root.filePath(QStringLiteral("before.png")));
    QVERIFY(!before.isEmpty());
    QCOMPARE(read_file(root.filePath(QStringLiteral("after.png"))), before);
}

void TestPrint::pdfNameAndPages()
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    QTemporaryDir root;
    ShellFixture f(root.path(), 151);
    f.prompt.files = {root.filePath(QStringLiteral("list"))};
    f.shell.dispatch(cmd::print_pdf);
    QCOMPARE(f.prompt.shown.size(), 1);
    QCOMPARE(f.prompt.shown[0].text,
             "Export\n" + root.path() + "/export_tandora\nPDF-Files (*.pdf)|*.pdf|(*.*)|*.*");
    QCOMPARE(files_in(root.path()), QStringList({"list.pdf"}));
    if (pdfinfo.isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QProcess info;
    info.start(pdfinfo, {root.filePath(QStringLiteral("list.pdf"))});
    QVERIFY(info.waitForFinished());
    const QString facts = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))),
             qPrintable(facts));
    QVERIFY2(facts.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 842 pts"))),
             qPrintable(facts));
}

void TestPrint::footerAndWholeTitles_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("PDF") << int(cmd::print_pdf);
    QTest::newRow("PNG") << int(cmd::print_png);
}

// Every page names the collection's file, the day of the print and "Page N of M" at its foot,
// and the column titles are printed whole: a title too wide for its column gets smaller. The
// PDF is read by its text and rendered; the PNG pages are looked at.
void TestPrint::footerAndWholeTitles()
{
    QFETCH(int, id);
    const bool pdf = id == cmd::print_pdf;
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdf && (pdftotext.isEmpty() || pdftoppm.isEmpty()))
        QSKIP("pdftotext and pdftoppm (poppler-utils) are not installed");
    QTemporaryDir root;
    ShellFixture f(root.path(), 76);
    f.clock.set(date_from_civil(2026, 3, 14, 10, 0));
    f.prompt.files = {root.filePath(QStringLiteral("out"))};
    f.shell.dispatch(id);

    QList<QImage> pages;
    if (pdf) {
        const QString file = root.filePath(QStringLiteral("out.pdf"));
        QProcess text;
        text.start(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QStringList printed =
            QString::fromUtf8(text.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(printed.size(), 2);
        for (int page = 1; page <= 2; ++page) {
            const QString words = printed[page - 1].simplified();
            QVERIFY2(
                words.endsWith(QStringLiteral("legosets.json 14.03.2026 Page %1 of 2").arg(page)),
                qPrintable(words.right(80)));
            // The titles whole, the narrow columns' too.
            const Catalogue catalogue(british_english_texts(), [](int) { return QString(); });
            for (const qint64 column : printed_columns())
                QVERIFY2(words.contains(catalogue.label(column)),
                         qPrintable(catalogue.label(column)));
            QVERIFY(!words.contains(u'…'));
        }
        QProcess render;
        render.start(pdftoppm,
                     {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-gray"),
                      QStringLiteral("-png"), file, root.filePath(QStringLiteral("shown"))});
        QVERIFY(render.waitForFinished());
        pages = {QImage(root.filePath(QStringLiteral("shown-1.png"))),
                 QImage(root.filePath(QStringLiteral("shown-2.png")))};
    } else {
        pages = {QImage(root.filePath(QStringLiteral("out.png"))),
                 QImage(root.filePath(QStringLiteral("out(2).png")))};
    }
    for (const QImage &page : pages) {
        QVERIFY(!page.isNull());
        // Ink at the foot: the file name at the left, the date in the middle, the page number
        // at the right; white between the table and the foot and below it.
        const auto ink = [&](double from, double to) {
            int darkest = 255;
            for (int x = px(from); x < px(to); ++x) {
                for (double y = print_page::footer_top; y < print_page::footer_top + 3; y += 0.1)
                    darkest = std::min(darkest, qGray(page.pixel(x, px(y))));
            }
            return darkest < 128;
        };
        QVERIFY(ink(print_page::left, print_page::left + 20));
        QVERIFY(ink(print_page::width / 2 - 5, print_page::width / 2 + 5));
        QVERIFY(ink(print_page::right - 15, print_page::right));
        QVERIFY(!ink(print_page::left + 40, print_page::width / 2 - 15));
        QVERIFY(!ink(print_page::right, print_page::width));
        QCOMPARE(darkest_around(page, print_page::width / 2, 292), 255);
    }
}

// The question names the files that would be replaced, with their extension and every page;
// No leaves every file as it was.
void TestPrint::overwriteQuestionNamesTheWrittenFiles()
{
    QTemporaryDir root;
    ShellFixture f(root.path(), 151);
    const QString base = root.filePath(QStringLiteral("a"));
    write_file(base + QStringLiteral("(3).png"), "older page\n");
    write_file(root.filePath(QStringLiteral("a")), "not a page\n"); // the name as chosen
    f.prompt.files = {base};
    f.prompt.answers = {UserPrompt::Answer::No};
    f.shell.dispatch(cmd::print_png);
    QCOMPARE(f.prompt.shown.size(), 2);
    QCOMPARE(f.prompt.shown[1].text,
             "The following file already exists:\n" + base + "(3).png\nReally overwrite?");
    QCOMPARE(f.prompt.shown[1].icon, UserPrompt::Icon::Warning);
    QCOMPARE(files_in(root.path()), QStringList({"a", "a(3).png"}));

    f.prompt.files = {base};
    f.prompt.answers = {UserPrompt::Answer::Yes};
    f.shell.dispatch(cmd::print_png);
    QCOMPARE(files_in(root.path()), QStringList({"a", "a(2).png", "a(3).png", "a.png"}));
    QCOMPARE(QImage(base + QStringLiteral("(3).png")).width(), print_page::png_width);
    QCOMPARE(read_file(root.filePath(QStringLiteral("a"))), QByteArray("not a page\n"));

    // The PDF: the question for list.pdf when "list" is chosen.
    const QString pdf = root.filePath(QStringLiteral("list.pdf"));
    write_file(pdf, "older\n");
    f.prompt.shown.clear();
    f.prompt.files = {root.filePath(QStringLiteral("list"))};
    f.prompt.answers = {UserPrompt::Answer::No};
    f.shell.dispatch(cmd::print_pdf);
    QCOMPARE(f.prompt.shown.size(), 2);
    QCOMPARE(f.prompt.shown[1].text,
             "The following file already exists:\n" + pdf + "\nReally overwrite?");
    QCOMPARE(read_file(pdf), QByteArray("older\n"));
}

void TestPrint::failedPrintSaysWhyAndLeavesNothing_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("obstacle"); // a folder in the way of this name
    QTest::addColumn<int>("write_errno");  // the disk fails writes with this
    QTest::addColumn<QString>("reason");
    QTest::newRow("PDF: disk full")
        << int(cmd::print_pdf) << QString() << ENOSPC << QStringLiteral("No space left on device");
    QTest::newRow("PNG: disk full")
        << int(cmd::print_png) << QString() << ENOSPC << QStringLiteral("No space left on device");
    QTest::newRow("PDF: a folder in the way")
        << int(cmd::print_pdf) << "sub/p.pdf" << 0 << QStringLiteral("p.pdf");
    // The third page fails: the first two are not left behind either.
    QTest::newRow("PNG: a folder in the way of page 3")
        << int(cmd::print_png) << "sub/p(3).png" << 0 << QStringLiteral("p(3).png");
}

void TestPrint::failedPrintSaysWhyAndLeavesNothing()
{
    QFETCH(int, command);
    QFETCH(QString, obstacle);
    QFETCH(int, write_errno);
    QFETCH(QString, reason);
    QTemporaryDir root;
    ShellFixture f(root.path(), 151);
    const QString folder = root.filePath(QStringLiteral("sub"));
    QVERIFY(QDir().mkpath(folder));
    if (!obstacle.isEmpty())
        QVERIFY(QDir().mkpath(root.filePath(obstacle)));
    failing_errno = write_errno;
    if (write_errno != 0)
        set_save_step_hook(&fail_writes);
    f.prompt.files = {folder + QStringLiteral("/p")};
    f.prompt.answers = {UserPrompt::Answer::Yes};
    f.shell.dispatch(command);
    set_save_step_hook(nullptr);

    const auto &last = f.prompt.shown.last();
    QCOMPARE(last.icon, UserPrompt::Icon::Warning);
    QVERIFY2(last.text.startsWith("Error: File cannot be written:\n" + folder + "/p."),
             qPrintable(last.text));
    QVERIFY2(last.text.contains(reason), qPrintable(last.text));
    // Nothing written, no temporary file left: only the obstacle.
    const QStringList left = files_in(folder);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u',')));
}

void TestPrint::cliPrintsTheListedSets()
{
    const QString file = dir.filePath(QStringLiteral("cli.json"));
    collection c;
    for (int i = 0; i < 76; ++i)
        c.sets.push_back(make_set(QStringLiteral("10030")));
    c.sets.push_back(make_set(QStringLiteral("6210")));
    QVERIFY(write_collection_file(file, c, FixedClock(0)));

    const QString pdf = dir.filePath(QStringLiteral("cli-list"));
    test::CliRun run = test::cli({"print", file, "--pdf", pdf});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QCOMPARE(run.out, "written: " + pdf + ".pdf\npages: 2\n");
    QVERIFY(read_file(pdf + ".pdf").startsWith("%PDF-"));

    // The filtered list; the PNG base keeps no ".png"; an earlier page is replaced.
    const QString base = dir.filePath(QStringLiteral("cli-page"));
    write_file(base + ".png", "older\n");
    run = test::cli(
        {"print", file, "--png", base + ".png", "--quick", "number=6210", "--sort", "3:desc"});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QCOMPARE(run.out, "written: " + base + ".png\npages: 1\n");
    QCOMPARE(QImage(base + ".png").size(), QSize(print_page::png_width, print_page::png_height));
    QVERIFY(!QFileInfo::exists(base + "(2).png"));

    for (const QStringList &args :
         {QStringList{"print", file}, QStringList{"print", file, "--pdf", pdf, "--png", base},
          QStringList{"print", file, "--pdf", pdf, "--columns", "3"}}) {
        run = test::cli(args);
        QCOMPARE(run.code, 1);
        QVERIFY(!run.err.isEmpty());
    }
    // A folder in the way: the reason on stderr.
    const QString blocked = dir.filePath(QStringLiteral("blocked.pdf"));
    QVERIFY(QDir().mkpath(blocked));
    run = test::cli({"print", file, "--pdf", blocked});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains(blocked), qPrintable(run.err));
}

QTEST_MAIN(TestPrint)
#include "test_print.moc"
