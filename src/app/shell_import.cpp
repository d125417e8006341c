// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The Import menu: Brickset and Rebrickable set lists, Brickset's collection export and the
// program's own CSV.
#include "app/import_file.h"
#include "app/program.h"
#include "app/shell.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "exchange/formats.h"

namespace tandora {

void Shell::on_import(int id)
{
    const int format = ExchangeFormats::of_command(id);
    if (format < 0)
        return;
    const Texts &texts = m_program.texts();
    UserPrompt &prompt = m_program.prompt();
    // The file name's pattern is the format's own; the endpoints file names only columns.
    const QString path = prompt.choose_open_file(texts.text(u"MID_Import"), QString(),
                                                 file_patterns(ExchangeFormats().at(format)));
    if (path.isEmpty())
        return;
    ImportResult result = import_file(m_program, format, path, ZeroLines::ask);
    if (!result.error.isEmpty())
        result.problems.append(result.error);
    if (result.added > 0) {
        after_change();
        m_view.refresh_list();
    }
    prompt.message(import_message(result, texts), result.problems.isEmpty()
                                                      ? UserPrompt::Icon::Information
                                                      : UserPrompt::Icon::Warning);
}

} // namespace tandora
