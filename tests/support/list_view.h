// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/program.h"
#include "app/session.h"
#include "app/shell.h"
#include "core/clock.h"
#include "core/folders.h"
#include "core/request_log.h"
#include "core/texts.h"
#include "properties/currency_table.h"
#include "properties/property_scope.h"
#include "scripted_prompt.h"
#include "services/set_data_cache.h"

namespace tandora::test {

// The shell's view for the exports and printing: the list shows the sets given, with the
// columns given; everything else does nothing.
class ListView final : public ShellView
{
public:
    ShownList shown;

    void set_title(const QString &) override {}
    void set_checked(int, bool) override {}
    void collection_replaced() override {}
    void redraw_list() override {}
    void contents_changed() override {}
    void refresh_list() override {}
    void cached_data_reloaded() override {}
    void show_text(const QString &, bool, const QString &) override {}
    void show_about(const QString &, const QString &) override {}
    void view_command(int) override {}
    void open_url(const QString &) override {}
    void open_file(const QString &) override {}
    Settings current_settings(const Settings &read) override { return read; }
    void quit_application() override {}
    ShownList shown_list() const override { return shown; }
};

// A shell without windows over an empty session in British English, whose list shows what
// view.shown says.
struct ListShell
{
    explicit ListShell(Folders user_folders)
        : program({std::move(user_folders), british_english_texts(), CurrencyTable::built_in()},
                  clock, prompt)
    {
    }

    FixedClock clock{0};
    ScriptedPrompt prompt;
    Program program;
    const Folders &folders = program.folders();
    Session &session = program.session();
    ListView view;
    Shell shell{program, Settings{}, view};
};

} // namespace tandora::test
