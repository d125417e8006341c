// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_folders.h"
#include "core/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tandora;

class TestFolders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void resolvesFolders();
    void dataFolder_data();
    void dataFolder();
    void storedDataFolder_data();
    void storedDataFolder();
    void userGuide_data();
    void userGuide();

private:
    // Held through a pointer so it is created in initTestCase and removed along with the test
    // object, taking the isolated home with it.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_home;
    // Resolved once, against the isolated home, and read by the folder tests.
    Folders m_folders;
};

void TestFolders::initTestCase()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // The home is isolated before folders are resolved, so every folder under home lies inside the
    // temporary root.
    m_home = test::isolate_home(m_root->path());
    m_folders = resolve_folders();
}

void TestFolders::resolvesFolders()
{
    // The expected support folder lies under .local/share of the isolated home and ends with a
    // slash.
    const QString support = m_home + QStringLiteral("/.local/share/Norvanda/Tandora/");
    QCOMPARE(m_folders.support, support);
    // Resolving creates both folder levels as well as naming them.
    QVERIFY(QFileInfo(m_home + QStringLiteral("/.local/share/Norvanda")).isDir());
    QVERIFY(QFileInfo(support).isDir());
    QCOMPARE(m_folders.language_file, support + QStringLiteral("1.21_strings.txt"));
    QCOMPARE(m_folders.currency_file, support + QStringLiteral("1.21_currency.txt"));
    QCOMPARE(m_folders.links_file, support + QStringLiteral("1.21_links.txt"));
    QCOMPARE(m_folders.endpoints_file, support + QStringLiteral("1.21_urls.txt"));
    QCOMPARE(m_folders.settings_file, support + QStringLiteral("settings.ini"));
    QCOMPARE(m_folders.default_collection_file,
             m_home + QStringLiteral("/Documents/legosets.json"));
    // home ends in a slash, which storedDataFolder chops before substituting it.
    QCOMPARE(m_folders.home, m_home + QLatin1Char('/'));
    QCOMPARE(m_folders.log_folder, QStringLiteral("/tmp/"));

    // Resolving again with both levels present changes nothing.
    const Folders again = resolve_folders();
    QCOMPARE(again.support, m_folders.support);
}

void TestFolders::dataFolder_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected"); // "@home/" and "@support/" stand for the folders

    // An empty stored value means the support folder.
    QTest::newRow("empty is the support folder") << QString() << QStringLiteral("@support/");
    // A tilde followed directly by a name is a folder below home, because the tilde stands for
    // home with its slash.
    QTest::newRow("stored form below home")
        << QStringLiteral("~data/") << QStringLiteral("@home/data/");
    // A slash after the tilde is not doubled, and a missing end slash is added.
    QTest::newRow("tilde and slash") << QStringLiteral("~/x") << QStringLiteral("@home/x/");
    QTest::newRow("home itself") << QStringLiteral("~") << QStringLiteral("@home/");
    QTest::newRow("absolute") << QStringLiteral("/abs") << QStringLiteral("/abs/");
    QTest::newRow("absolute with slash") << QStringLiteral("/abs/") << QStringLiteral("/abs/");
    // Only a leading tilde is expanded.
    QTest::newRow("tilde inside") << QStringLiteral("/a~b/") << QStringLiteral("/a~b/");
}

void TestFolders::dataFolder()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    // The placeholders are replaced here because the real paths are known only after initTestCase.
    expected.replace(QStringLiteral("@home/"), m_folders.home);
    expected.replace(QStringLiteral("@support/"), m_folders.support);
    QCOMPARE(data_folder(m_folders, stored), expected);
}

void TestFolders::storedDataFolder_data()
{
    QTest::addColumn<QString>("chosen"); // "@home/" stands for the home folder
    QTest::addColumn<QString>("stored");

    // Nothing chosen is stored as nothing.
    QTest::newRow("none") << QString() << QString();
    QTest::newRow("below home") << QStringLiteral("@home/Lego/data")
                                << QStringLiteral("~Lego/data/");
    // Home itself is stored as the bare tilde, which dataFolder expands back to home.
    QTest::newRow("home itself") << QStringLiteral("@home/") << QStringLiteral("~");
    QTest::newRow("elsewhere") << QStringLiteral("/srv/lego") << QStringLiteral("/srv/lego/");
    // Backslashes become slashes, and the end slash appears once.
    QTest::newRow("backslashes") << QStringLiteral("/srv\\lego\\") << QStringLiteral("/srv/lego/");
    // A folder whose name only starts like the home folder is not below it.
    QTest::newRow("sibling of home")
        << QStringLiteral("@home-other/x") << QStringLiteral("@home-other/x/");
}

void TestFolders::storedDataFolder()
{
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    // The rows write @home/…, and home already ends in a slash, so the slash is chopped to avoid
    // doubling it.
    QString home = m_folders.home;
    home.chop(1);
    chosen.replace(QStringLiteral("@home"), home);
    stored.replace(QStringLiteral("@home"), home);
    QCOMPARE(stored_data_folder(chosen, m_folders), stored);
    // Round trip: the stored form expands back to the chosen folder, with slashes and an end
    // slash. The empty row is skipped because an empty stored value means the support folder, not
    // an empty one.
    if (!chosen.isEmpty()) {
        QString expanded = chosen;
        expanded.replace(u'\\', u'/');
        if (!expanded.endsWith(u'/'))
            expanded += u'/';
        QCOMPARE(data_folder(m_folders, stored), expanded);
    }

    // The home folder is found whatever the case of the chosen path (folders on a volume that
    // ignores case come back from the chooser as the user typed them).
    Folders upper = m_folders;
    // Only the first character is compared, so this checks that the below-home decision, not the
    // whole result, holds when home differs in case.
    upper.home = m_folders.home.toUpper();
    QCOMPARE(stored_data_folder(chosen, upper).startsWith(u'~'), stored.startsWith(u'~'));
}

void TestFolders::userGuide_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("found");
    // The program lies in <root>/prefix/bin (installed) or <root>/source/build/app (built).
    QTest::newRow("installed") << QStringList{"prefix/share/doc/tandora/guide.md"}
                               << "prefix/share/doc/tandora/guide.md";
    // source/docs is found from a program in source/build/app.
    QTest::newRow("source tree") << QStringList{"source/docs/guide.md"} << "source/docs/guide.md";
    // No file gives an empty path.
    QTest::newRow("none") << QStringList{} << QString();
    // A folder of that name is not a guide.
    QTest::newRow("folder") << QStringList{"prefix/share/doc/tandora/guide.md/x"} << QString();
}

void TestFolders::userGuide()
{
    QFETCH(QStringList, files);
    QFETCH(QString, found);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString &file : files) {
        // Parent folders are made first; in the folder row this makes guide.md a folder.
        QVERIFY(QDir().mkpath(QFileInfo(root.filePath(file)).absolutePath()));
        test::write_file(root.filePath(file), "# Guide\n");
    }
    // The program's folder follows the row's layout: installed when the found path or the first
    // file lies under prefix, otherwise the built layout. value(0) gives an empty text for the
    // none row, which takes the built layout.
    const bool installed = found.startsWith(u"prefix") || files.value(0).startsWith(u"prefix");
    const QString program = root.filePath(installed ? QStringLiteral("prefix/bin")
                                                    : QStringLiteral("source/build/app"));
    // An empty expectation means no guide; otherwise the expectation is the absolute path under
    // the root.
    QCOMPARE(user_guide_path(program), found.isEmpty() ? QString() : root.filePath(found));
}

QTEST_GUILESS_MAIN(TestFolders)
#include "test_folders.moc"
