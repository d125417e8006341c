// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_commands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

bool has_argument(int argc, char *argv[], const char *wanted)
{
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], wanted) == 0)
            return true;
    }
    return false;
}

// A command asked for its usage draws nothing.
bool wants_help(int argc, char *argv[])
{
    return has_argument(argc, argv, "--help") || has_argument(argc, argv, "-h");
}

} // namespace

int main(int argc, char *argv[])
{
    // A file size limit then shows up as a failed write instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Printing and the demo's pictures draw texts, which needs the fonts of a GUI application,
    // but never a display: whatever platform the environment names, the tool draws off screen.
    // A chart of the statistics is drawn by the chart classes of the windows, which need a
    // widgets application; it too draws off screen.
    std::unique_ptr<QCoreApplication> app;
    if (wants_help(argc, argv)) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else if (argc > 1 && std::strcmp(argv[1], "stats") == 0 &&
               has_argument(argc, argv, "--chart")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else if (argc > 1 &&
               (std::strcmp(argv[1], "print") == 0 || std::strcmp(argv[1], "demo") == 0)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return tandora::cli::run(arguments, stdout, stderr);
}
