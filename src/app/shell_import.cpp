// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's import of CSV files: Brickset and Rebrickable set lists, Brickset's collection
// export and the program's own CSV.
#include "app/commands.h"
#include "app/session.h"
#include "app/shell.h"
#include "core/ini_file.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "exchange/csv_reader.h"
#include "exchange/formats.h"
#include "exchange/set_import.h"
#include "services/set_data_cache.h"

namespace tandora {

void Shell::on_import(int id)
{
    int format = format_index::own_csv;
    if (id == cmd::import_bs)
        format = format_index::brickset;
    else if (id == cmd::import_rb)
        format = format_index::rebrickable;
    else if (id == cmd::import_bs_acm)
        format = format_index::brickset_collection;
    // Read now, so a column name changed in the endpoints file counts without a restart.
    const ExchangeFormats formats(IniFile::load(m_parts.folders.endpoints_file));
    const exchange_format &def = formats.at(format);
    const Texts &texts = m_parts.texts;
    UserPrompt &prompt = m_parts.prompt;

    const QString path =
        prompt.choose_open_file(texts.text(u"MID_Import"), QString(), file_patterns(def));
    if (path.isEmpty())
        return;
    const CsvTable table = read_csv(path, def.separator);
    collection &c = m_parts.session.current();
    const size_t first = c.sets.size();
    ImportResult result = import_sets(table, format, def, c, texts, m_parts.clock, [&] {
        return prompt.ask_yes_no(texts.text(u"txt_ask_import"), UserPrompt::Icon::Information);
    });
    if (!table.readable)
        result.problems.append(path + QStringLiteral(": ") + table.error);
    if (result.added > 0) {
        for (size_t i = first; i < c.sets.size(); ++i)
            m_parts.cache.attach_cache(c.sets[i]);
        mark_changed(true, false);
        m_view.refresh_list();
    }
    prompt.message(import_message(result, texts), result.problems.isEmpty()
                                                      ? UserPrompt::Icon::Information
                                                      : UserPrompt::Icon::Warning);
}

} // namespace tandora
