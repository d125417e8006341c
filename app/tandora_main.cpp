// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about.h"
#include "app_shell.h"
#include "app_startup.h"
#include "artwork.h"
#include "core/clock.h"
#include "core/command_line.h"
#include "main_window.h"
#include "message_prompt.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QStringList>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <optional>

namespace {

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// With TANDORA_REPORT_FIRST_PAINT set, "first-paint" goes to stdout once the set list has
// been painted for the first time: the start-up benchmark measures the launch up to there.
// It watches the whole application from before the start, since a message at the start (a
// reminder) already shows the list behind it.
class FirstPaintReport final : public QObject
{
public:
    FirstPaintReport() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->parent() &&
            watched->parent()->objectName() == QLatin1String("set_list")) {
            qApp->removeEventFilter(this);
            // Reported after the paint event has been served.
            QTimer::singleShot(0, [] {
                std::fputs("first-paint\n", stdout);
                std::fflush(stdout);
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // The options are read before the application object exists: "--help" and "--version" must
    // work without a display, and no option may touch a window or a file.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const tandora::CommandLine line = tandora::parse_command_line(arguments);
    switch (line.action) {
    case tandora::CommandLine::Action::help:
        print(stdout, tandora::usage_text());
        return 0;
    case tandora::CommandLine::Action::version:
        print(stdout, tandora::about_title() + QLatin1Char('\n'));
        return 0;
    case tandora::CommandLine::Action::refuse:
        print(stderr, tandora::refusal_text(line.refused) + QLatin1Char('\n'));
        return 2;
    case tandora::CommandLine::Action::run:
        break;
    }

    // A file size limit then shows up as a failed save instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tandora"));
    QApplication::setOrganizationName(QStringLiteral("Norvanda"));
    QApplication::setWindowIcon(tandora::artwork::application_icon());
    // Under Wayland the window finds its desktop entry (name, icon) only through this id.
    QApplication::setDesktopFileName(QStringLiteral("org.norvanda.Tandora"));
    // The program ends only through its leave procedure.
    QApplication::setQuitOnLastWindowClosed(false);

    std::optional<FirstPaintReport> first_paint;
    if (qEnvironmentVariableIsSet("TANDORA_REPORT_FIRST_PAINT"))
        first_paint.emplace();
    tandora::MessagePrompt prompt;
    const tandora::SystemClock clock;
    // The arguments as Qt leaves them, without its own options ("-platform", "-style", ...).
    const std::unique_ptr<tandora::AppShell> shell =
        tandora::start_program(QApplication::arguments(), prompt, clock);
    if (!shell)
        return 0;
    prompt.set_parent(&shell->main_window());
    return app.exec();
}
