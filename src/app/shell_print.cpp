// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's printing: the listed sets as a table on the printer, on PNG pages or in one PDF
// file.
#include "app/program.h"
#include "app/shell.h"

#include "app/session.h"
#include "core/commands.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "exchange/formats.h"
#include "exchange/print_pages.h"
#include "properties/property_scope.h"

#include <QFileInfo>

namespace tandora {

namespace {

// The most names an overwrite question lists; a long print names the first ones.
constexpr qsizetype listed_names = 10;

QString folder_of(const QString &path)
{
    QString folder = QFileInfo(path).absolutePath();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// path without a trailing extension (in any case), else path.
QString without_extension(const QString &path, const QString &extension)
{
    return path.endsWith(extension, Qt::CaseInsensitive) ? path.chopped(extension.size()) : path;
}

} // namespace

void Shell::on_print(int id)
{
    const Texts &texts = m_program.texts();
    const collection &c = m_program.current();
    const std::vector<const own_set *> sets = sets_of(m_view.shown_list());

    std::unique_ptr<PageSurface> surface;
    QString target; // what a failure names
    if (id == cmd::print_printer) {
        // The job name the printer queue shows.
        surface = m_view.printer_pages(QStringLiteral("Tandora"));
        if (!surface)
            return;
    } else {
        const bool pdf = id == cmd::print_pdf;
        exchange_format def;
        def.name = QStringLiteral("tandora");
        def.extension = pdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
        const QString start =
            (m_program.session().bound() ? folder_of(m_program.session().file_path())
                                         : folder_of(m_program.folders().default_collection_file)) +
            QStringLiteral("export_") + def.name;
        const QString chosen = m_program.prompt().choose_save_file(texts.text(u"MID_Export"), start,
                                                                   file_patterns(def));
        if (chosen.isEmpty())
            return;
        // The question names the files that are written: the name with its extension, and
        // every page of a PNG print.
        QStringList names;
        const QString base = without_extension(chosen, def.extension);
        if (pdf) {
            names.append(base + def.extension);
        } else {
            const qint64 pages = printed_page_count(sets.size());
            for (qint64 page = 1; page <= pages; ++page)
                names.append(png_page_name(base, page));
        }
        QStringList existing;
        for (const QString &name : names) {
            if (QFileInfo::exists(name))
                existing.append(name);
        }
        if (!existing.isEmpty()) {
            QString list = existing.mid(0, listed_names).join(u'\n');
            if (existing.size() > listed_names)
                list += QStringLiteral("\n…");
            if (!confirm_replace(m_program.prompt(), texts, list))
                return;
        }
        target = names.first();
        if (pdf)
            surface = std::make_unique<PdfPages>(target, QFileInfo(base).fileName());
        else
            surface = std::make_unique<PngPages>(base);
    }

    // The texts as the list shows them.
    PropertyScope scope(texts, m_program.currencies(), m_program.clock(), m_program.folders());
    const page_footer footer{QFileInfo(m_program.session().title_path()).fileName(),
                             texts.text(u"txt_print_page")};
    if (print_sets(*surface, scope.context(c), sets, list_font_family(m_settings), footer) >= 0)
        return;
    const QString why = surface->error();
    if (id == cmd::print_printer)
        m_program.prompt().message(texts.text(u"txt_print_failed") + u'\n' + why,
                                   UserPrompt::Icon::Warning);
    else
        m_program.prompt().message(texts.text(u"warn_read_only") + u'\n' + target + u'\n' + why,
                                   UserPrompt::Icon::Warning);
}

} // namespace tandora
