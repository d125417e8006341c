// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/documents.h"
#include "test_folders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;

// The fixed home folder ends in a slash, and storedForm also tries it without one, so abbreviation
// must give the same stored form either way.
class TestDocuments : public QObject
{
    Q_OBJECT

    const QString home = QStringLiteral("/home/ann/");

private Q_SLOTS:
    void storedForm_data();
    void storedForm();
    void addChosenPaths();
    void exists_data();
    void exists();
};

// Each row pairs a full path with its stored form: a path inside the home folder loses the home
// prefix and gains a leading "~", and every other path is stored exactly as given.
void TestDocuments::storedForm_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stored");
    const auto row = [](const char *name, const char *path, const char *stored) {
        QTest::newRow(name) << QString::fromUtf8(path) << QString::fromUtf8(stored);
    };
    row("in home", "/home/ann/Documents/box.pdf", "~Documents/box.pdf");
    row("right in home", "/home/ann/box.pdf", "~box.pdf");
    // Another folder on Linux, however alike it looks.
    row("letter case counts", "/home/Ann/Documents/box.pdf", "/home/Ann/Documents/box.pdf");
    // A folder name that only begins with the home folder's last part is not inside it, so the
    // prefix must end at a folder boundary.
    row("longer name", "/home/anna/box.pdf", "/home/anna/box.pdf");
    row("backslash is part of the name", "/home/ann/a\\b.pdf", "~a\\b.pdf");
    // Backslashes are not folder separators here, so a path written with them never matches the
    // home prefix and stays as it is.
    row("backslash before home", "\\home\\ann\\box.pdf", "\\home\\ann\\box.pdf");
    row("outside home", "/media/usb/box.pdf", "/media/usb/box.pdf");
    row("comma stays", "/home/ann/a, b.pdf", "~a, b.pdf");
    // A "~" counts only as the first character of a stored form; anywhere else it is an ordinary
    // character.
    row("tilde in the middle", "/srv/~ann/box.pdf", "/srv/~ann/box.pdf");
}

// Each row is checked three ways: abbreviation with and without the trailing slash on home, and
// expansion back to the original path, so the two functions must stay exact inverses for every
// row.
void TestDocuments::storedForm()
{
    QFETCH(QString, path);
    QFETCH(QString, stored);
    QCOMPARE(abbreviate_path(path, home), stored);
    QCOMPARE(abbreviate_path(path, QStringLiteral("/home/ann")), stored); // no trailing "/"
    QCOMPARE(expand_path(stored, home), path);
}

// Chosen files are taken whole and merged into a distinct list sorted without regard to
// letter case.
void TestDocuments::addChosenPaths()
{
    // The chosen "/media/usb/x.pdf" is already in the list and comes out once, and
    // "/home/ann/b.pdf" merges with the stored "~b.pdf", so duplicates are found by comparing
    // stored forms with letter case. The empty path is dropped, and spaces at either end of a name
    // are kept.
    QStringList documents{"~b.pdf", "/media/usb/x.pdf"};
    add_document_paths(documents,
                       {"/home/ann/a, b.pdf", "/home/ann/B.pdf", "/home/ann/b.pdf",
                        "/media/usb/x.pdf", "", "/home/ann/ c.pdf "},
                       home);
    // Sorting ignores case but keeps both "~B.pdf" and "~b.pdf". "/" sorts before "~", and a
    // leading space sorts before letters, which gives the order shown.
    QCOMPARE(documents,
             QStringList({"/media/usb/x.pdf", "~ c.pdf ", "~a, b.pdf", "~B.pdf", "~b.pdf"}));
}

// Only a regular file with content counts: an empty file, a folder, a missing name and a null
// string all give false.
void TestDocuments::exists_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("exists");
    QTest::newRow("file in home") << QStringLiteral("~box.pdf") << true;
    QTest::newRow("empty file") << QStringLiteral("~empty.pdf") << false;
    QTest::newRow("folder") << QStringLiteral("~folder") << false;
    QTest::newRow("missing") << QStringLiteral("~gone.pdf") << false;
    QTest::newRow("nothing") << QString() << false;
}

void TestDocuments::exists()
{
    QFETCH(QString, stored);
    QFETCH(bool, exists);
    // Each row builds a new temporary home, so files from one row never reach another.
    QTemporaryDir dir;
    const QString user_home = dir.path() + u'/';
    test::write_file(user_home + QStringLiteral("box.pdf"), "%PDF");
    test::write_file(user_home + QStringLiteral("empty.pdf"), QByteArray());
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    QCOMPARE(document_exists(stored, user_home), exists);
    // The full path of a file outside the home folder works as well.
    if (exists)
        QVERIFY(document_exists(expand_path(stored, user_home), QStringLiteral("/nowhere/")));
}

QTEST_GUILESS_MAIN(TestDocuments)
#include "test_documents.moc"
