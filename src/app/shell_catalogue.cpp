// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The offline catalogue: importing the catalogue files the user downloaded, and the downloads
// of sets just added.
#include "app/program.h"
#include "app/shell.h"

#include "core/clock.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "properties/formatting.h"
#include "services/catalogue_import.h"
#include "services/set_data_cache.h"

#include <QDir>
#include <QFileInfo>

namespace tandora {

namespace {

// Two filters, each a label followed by its patterns: CSV files, plain or gzipped, then every
// file.
constexpr QStringView catalogue_patterns =
    u"CSV (*.csv *.csv.gz *.gz)|*.csv *.csv.gz *.gz|(*.*)|*.*";

// The theme list downloaded beside the set list: "themes.csv", gzipped like the set list first.
QString themes_beside(const QString &sets_path)
{
    const QFileInfo sets(sets_path);
    // The check is case-sensitive. For "sets.csv.gz" it looks for "themes.csv.gz" first, then
    // "themes.csv". A plain "sets.csv" tries them the other way round.
    const bool gzipped = sets.fileName().endsWith(QStringLiteral(".gz"));
    for (const QString &name :
         gzipped ? QStringList{QStringLiteral("themes.csv.gz"), QStringLiteral("themes.csv")}
                 : QStringList{QStringLiteral("themes.csv"), QStringLiteral("themes.csv.gz")}) {
        const QFileInfo themes(sets.dir(), name);
        if (themes.isFile())
            return themes.filePath();
    }
    // Neither file is in the set list's folder, so the caller asks the user for the theme list.
    return {};
}

} // namespace

void Shell::on_catalogue_import(int)
{
    const Texts &texts = m_program.texts();
    UserPrompt &prompt = m_program.prompt();
    const QString patterns = catalogue_patterns.toString();
    const QString sets =
        prompt.choose_open_file(texts.text(u"cat_choose_sets"), QString(), patterns);
    // Cancelling the first question ends the import before anything is read.
    if (sets.isEmpty())
        return;
    QString themes = themes_beside(sets);
    // The second question only comes when no theme list lies beside the set list, and it opens in
    // that folder.
    if (themes.isEmpty())
        themes = prompt.choose_open_file(texts.text(u"cat_choose_themes"),
                                         QFileInfo(sets).absolutePath(), patterns);
    if (themes.isEmpty())
        return;
    SetDataCache &cache = m_program.cache();
    collection &c = m_program.current();
    // The result is written into the data folder under OfflineCatalogue::file_name and stamped
    // with the program clock's time.
    const CatalogueImport result =
        import_catalogue(sets, themes, cache.data_folder() + OfflineCatalogue::file_name,
                         m_program.clock().now(), texts);
    // Every set without downloaded data shows what the new catalogue knows of it.
    if (result.ok && cache.reload_catalogue(c)) {
        m_view.cached_data_reloaded();
        // The sums and the info panel are only flagged here and are refreshed later.
        m_deferred.sums = true;
        m_deferred.info_panel = true;
    }
    // The icon is Information only for a successful import that skipped nothing. A successful
    // import with 3 skipped rows gets Warning.
    prompt.message(catalogue_import_message(result, texts, NumberFormat::of(c, texts)),
                   result.ok && result.skipped == 0 ? UserPrompt::Icon::Information
                                                    : UserPrompt::Icon::Warning);
}

bool Shell::download_sets(const QStringList &keys)
{
    // Only one job runs at a time.
    if (keys.isEmpty() || m_job.running())
        return false;
    const std::optional<download_mode> mode = mode_from_options(m_program.current().load_settings);
    if (!mode)
        return false;
    start_download(keys, *mode);
    // start_download can stop before starting, for example when the shared-key question is
    // cancelled, so the job's state is the real answer.
    return m_job.running();
}

} // namespace tandora
