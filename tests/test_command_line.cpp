// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/command_line.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;

using Action = CommandLine::Action;
// Registering the enum lets the data table carry an Action column.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void programAnswersWithoutADisplay_data();
    void programAnswersWithoutADisplay();
};

// Each row gives the argument list, the expected action, the collection file expected for run and
// the argument expected in a refusal. The last two are empty where they do not apply.
void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("file");    // run: the collection file
    QTest::addColumn<QString>("refused"); // refuse: the argument named in the message

    const QString prog = QStringLiteral("tandora");
    const QString path = QStringLiteral("/home/u/sets.json");
    const QString psn = QStringLiteral("-psn_0_123");
    const QString help = QStringLiteral("--help");
    const QString version = QStringLiteral("--version");
    // Adds a row that must parse as run with the given file and nothing refused.
    const auto run = [](const char *name, const QStringList &arguments, const QString &file) {
        QTest::newRow(name) << arguments << Action::run << file << QString();
    };
    // The first element is the program name, so neither an empty list nor the name alone yields a
    // file.
    run("no arguments", {prog}, {});
    run("empty list", {}, {});
    run("a path", {prog, path}, path);
    // An argument shaped like -psn_0_123 is dropped instead of being taken as a file or refused.
    run("only the serial number", {prog, psn}, {});
    // The serial number is skipped, so the path after it still counts.
    run("serial number, then a path", {prog, psn, path}, path);
    run("path, then serial number", {prog, path, psn}, path);
    // Only the first path is kept; a second one is ignored rather than refused.
    run("two paths", {prog, path, QStringLiteral("b.json")}, path);
    run("program name never counts", {path}, {});
    // Neither "./--help" nor "-sets.json" starts with "--", and both are taken as paths.
    run("a file named like an option", {prog, QStringLiteral("./--help")},
        QStringLiteral("./--help"));
    run("one dash is a file name", {prog, QStringLiteral("-sets.json")},
        QStringLiteral("-sets.json"));

    QTest::newRow("help") << QStringList{prog, help} << Action::help << QString() << QString();
    QTest::newRow("version") << QStringList{prog, version} << Action::version << QString()
                             << QString();
    // An option overrides a path given before it: help is chosen and no file is reported.
    QTest::newRow("help after a path")
        << QStringList{prog, path, help} << Action::help << QString() << QString();
    QTest::newRow("the first option decides")
        << QStringList{prog, version, help} << Action::version << QString() << QString();
    // "--helpme" and "--version=2" are refused with the whole argument, so an option must match
    // exactly and takes no value.
    QTest::newRow("options are whole words")
        << QStringList{prog, QStringLiteral("--helpme")} << Action::refuse << QString()
        << QStringLiteral("--helpme");
    QTest::newRow("option with a value")
        << QStringList{prog, QStringLiteral("--version=2")} << Action::refuse << QString()
        << QStringLiteral("--version=2");
    QTest::newRow("unknown option after a path")
        << QStringList{prog, path, QStringLiteral("--open")} << Action::refuse << QString()
        << QStringLiteral("--open");
    // The first option decides even when it is unknown, so the unknown --x wins over the help
    // after it.
    QTest::newRow("refused before help") << QStringList{prog, QStringLiteral("--x"), help}
                                         << Action::refuse << QString() << QStringLiteral("--x");
    // "--" ends the options: what follows is a file name, whatever it starts with.
    QTest::newRow("end of options")
        << QStringList{prog, QStringLiteral("--"), QStringLiteral("--help")} << Action::run
        << QStringLiteral("--help") << QString();
    // The path before "--" stays the file; "--x" after it is a second path and, as in "two paths",
    // is ignored.
    QTest::newRow("end of options after the file")
        << QStringList{prog, path, QStringLiteral("--"), QStringLiteral("--x")} << Action::run
        << path << QString();
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, file);
    QFETCH(QString, refused);
    const CommandLine line = parse_command_line(arguments);
    QCOMPARE(line.action, action);
    QCOMPARE(line.collection_file, file);
    QCOMPARE(line.refused, refused);
}

// Version and help print to standard output and exit 0. An unknown option prints one line to
// standard error and exits 2.
void TestCommandLine::programAnswersWithoutADisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("version") << QStringLiteral("--version") << 0 << QStringLiteral("Tandora 1.21\n")
                             << QString();
    QTest::newRow("help") << QStringLiteral("--help") << 0 << usage_text() << QString();
    QTest::newRow("unknown option")
        << QStringLiteral("--verbose") << 2 << QString()
        << QStringLiteral("tandora: unknown option --verbose (see tandora --help)\n");
}

// The program itself, with no display to connect to and an empty home: an option that opened a
// window would fail to start, and one that touched a file would leave it in the home folder.
void TestCommandLine::programAnswersWithoutADisplay()
{
    QFETCH(QString, argument);
    QFETCH(int, exit_code);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    // The copied environment points HOME and both XDG folders into the empty temporary directory,
    // so any file the program created would show up there.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // Xcb is forced and both display variables are removed, so opening a window has nothing to
    // connect to.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));

    QProcess program;
    program.setProcessEnvironment(environment);
    // The working directory is the temporary home too, so a file written relative to it is also
    // caught by the final check.
    program.setWorkingDirectory(home.path());
    // TANDORA_GUI is a string macro naming the program to run.
    program.start(QStringLiteral(TANDORA_GUI), {argument});
    // Thirty seconds at most; a hang fails here instead of blocking the run.
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), out);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), err);
    // The outputs are compared before the exit code, so a failure reports the printed text first.
    QCOMPARE(program.exitCode(), exit_code);
    // The home must stay empty: not even the data or config folders may have been created.
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
