// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli_filters.h"

#include "app/program.h"
#include "app/session.h"
#include "core/clock.h"
#include "core/folders.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "properties/currency_table.h"
#include "properties/property_scope.h"
#include "services/set_data_cache.h"
#include "setlist/set_list.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

// What the commands of tandora-cli share: the options, the headless program pieces, output
// lines and failures. Each group of commands lives in a file of its own.
namespace tandora::cli {

// Text from a file never steers the terminal or splits a line: line breaks and tabs become
// blanks, other control characters a visible "\x1b".
QString printable(const QString &text);
void print_line(FILE *out, const QString &text);

// Messages for the user. Nothing is asked; warnings (a due reminder, a column reset) are
// printed at once on err, information is left out.
class CliPrompt final : public UnattendedPrompt
{
public:
    explicit CliPrompt(FILE *err)
        : m_err(err)
    {
    }

    void message(const QString &text, Icon icon) override
    {
        if (icon == Icon::Warning)
            warn(m_err, text);
    }

    // "warning: " and the text on one line.
    static void warn(FILE *err, const QString &text);

private:
    FILE *m_err;
};

struct Options
{
    QStringList positional;
    QString format;
    QString zero;
    std::optional<qint64> now; // fixed "now": save time, days until a reminder
    QString language;
    QString data_folder;
    QString columns;
    QString sort;
    bool plain = false;
    QString sets;
    QString what;
    bool pictures = false;
    bool refresh = false;
    bool separate = false;
    QString search;
    bool reset = false;
    // edit: tell what would change, write nothing
    bool dry_run = false;
    QString assignment; // --set FIELD=VALUE
    QString by;         // how the statistics group
    QString chart;      // stats: the PNG or SVG file of the chart
    QString pdf;        // print: the PDF file
    QString png;        // print: the base name of the PNG pages
    QString template_code; // add: the template of the new sets, 0 to 5
    FilterOptions filters;
    QStringList given; // the options named, for the check of what a command takes
    QString error;
};

Options parse_options(const QStringList &args);

// "key: value" lines.
void line(FILE *out, const char *key, const QString &value);
void line(FILE *out, const char *key, qint64 value);
QString wall_clock_text(qint64 date);
void report_lines(FILE *out, const QString &report);

// The program for headless work: British English texts and built-in currencies unless a
// command names others, and the folders only where a command needs them. The references name
// the program's parts the commands use most.
struct Context
{
    Context(FILE *err, std::optional<qint64> now, const Texts &texts = british_english_texts(),
            CurrencyTable currency_table = CurrencyTable::built_in(), Folders user_folders = {});
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;

    std::unique_ptr<Clock> clock;
    CliPrompt prompt;
    Program program;
    const Folders &folders;
    PropertyScope &properties;
    Session &session;
};

// "tandora-cli: message" on err; returns the exit code 1.
int fail(FILE *err, const QString &message);
// Loads the input file; false after reporting why it failed. Its warnings are printed.
bool load_input(Context &ctx, const QString &path, FILE *err, LoadResult *result);
int save_and_report(Context &ctx, const QString &path, FILE *out, FILE *err);
// The data folder of a command: --data-folder when given, else the collection's own.
QString data_folder_of(const Options &o, const Folders &folders, const collection &c);
// Loads the input file and the cached data of its data folder into the program's cache; false
// after reporting why the file did not load.
bool load_with_cache(Context &ctx, const Options &o, FILE *err);

// What `list`, `export` and `print` share: the file loaded with its cached set data, and its sets
// as the list shows them, sorted and filtered as the options say. Made in place: the parts borrow
// from each other.
struct ListedSets
{
    std::optional<Context> ctx;
    QuickFilter quick;
    filter current;
    SetList rows;
    std::vector<qint64> columns; // the visible columns, or those of --columns
    const PropertyContext *properties = nullptr;

    collection &coll() { return ctx->session.current(); }
};

// False after reporting why on err. plain: numbers without their decorations.
bool list_sets(const Options &o, bool plain, FILE *err, ListedSets &listed);

// The commands (cli_commands.cpp, cli_downloads.cpp, cli_figures.cpp, cli_edit.cpp,
// cli_stats.cpp, cli_print.cpp, cli_demo.cpp, cli_catalogue.cpp).
int download(const Options &o, FILE *out, FILE *err);
int key_usage_lines(const Options &o, FILE *out, FILE *err);
int figures(const Options &o, FILE *out, FILE *err);
int columns(const Options &o, FILE *out, FILE *err);
int edit(const Options &o, FILE *out, FILE *err);
int stats(const Options &o, FILE *out, FILE *err);
int print(const Options &o, FILE *out, FILE *err);
int demo(const Options &o, FILE *out, FILE *err);
int catalogue(const Options &o, FILE *out, FILE *err);
int add(const Options &o, FILE *out, FILE *err);

} // namespace tandora::cli
