// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/import_file.h"

#include "app/program.h"
#include "core/ini_file.h"
#include "core/user_prompt.h"
#include "exchange/csv_reader.h"
#include "exchange/formats.h"

#include <QFileInfo>

namespace tandora {

ImportResult import_file(Program &program, int format, const QString &path, ZeroLines zero)
{
    // Read now, so a column name changed in the endpoints file counts without a restart.
    const ExchangeFormats formats(IniFile::load(program.folders().endpoints_file));
    const exchange_format &def = formats.at(format);
    const CsvTable table = read_csv(path, def.separator);
    collection &c = program.current();
    const size_t first = c.sets.size();
    const Texts &texts = program.texts();
    StepRecorder step(c, QString());
    step.before_append();
    // The callback answers for lines of quantity 0. It asks the user only in ask mode; add gives
    // true and skip gives false.
    ImportResult result =
        import_sets(table, format, def, c, texts, program.clock(), [&program, &texts, zero] {
            if (zero != ZeroLines::ask)
                return zero == ZeroLines::add;
            return program.prompt().ask_yes_no(texts.text(u"txt_ask_import"),
                                               UserPrompt::Icon::Information);
        });
    // A read error is reported, and so are the results of import_sets on the table as it was read.
    if (!table.readable)
        result.error = path + QStringLiteral(": ") + table.error;
    // A step is finished and recorded only when sets were added. Only the sets from first on, the
    // new ones, are linked to the cache.
    if (result.added > 0) {
        for (size_t i = first; i < c.sets.size(); ++i)
            program.cache().attach_cache(c.sets[i]);
        std::optional<EditStep> done = step.finish();
        if (done)
            done->name =
                step_name(texts, c, u"step_import", QFileInfo(path).fileName(), result.added);
        program.session().record(std::move(done));
    }
    return result;
}

} // namespace tandora
