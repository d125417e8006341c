// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's exports: the listed sets into a file of a chosen format, and one Rebrickable list
// per group into the group-list folder.
#include "app/program.h"
#include "app/shell.h"

#include "app/session.h"
#include "core/ini_file.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "editing/pick_lists.h"
#include "exchange/formats.h"
#include "exchange/set_export.h"
#include "properties/property_scope.h"

#include <QFileInfo>

namespace tandora {

namespace {

// Returns the absolute folder that holds path, always with a trailing '/', so a file name can be
// appended directly; "/a/b/c.json" gives "/a/b/". The check skips adding a second '/' when the
// folder already ends in one.
QString folder_of(const QString &path)
{
    QString folder = QFileInfo(path).absolutePath();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

// The lists go into a subfolder beside the default collection file. When no default file is set,
// they go under home, and the subfolder name is appended to home unchanged.
QString Shell::group_list_folder() const
{
    const Folders &folders = m_program.folders();
    const QString documents = folders.default_collection_file.isEmpty()
                                  ? folders.home
                                  : folder_of(folders.default_collection_file);
    return documents + QStringLiteral("Tandora group lists/");
}

// Turns the positions the view lists into pointers into the collection's sets, keeping the listed
// order. The pointers stay valid only while the sets vector is not resized.
std::vector<const own_set *> Shell::sets_of(const ShellView::ShownList &shown) const
{
    const collection &c = m_program.current();
    std::vector<const own_set *> sets;
    sets.reserve(shown.sets.size());
    for (size_t position : shown.sets)
        sets.push_back(&c.sets[position]);
    return sets;
}

// Exports the listed sets and columns, passing group on to export_text; an empty group is passed
// for the plain export. Returns the number of sets written, or -1 when the file could not be
// written, with error filled in.
qint64 Shell::export_listed(int format, const exchange_format &def, const QString &path,
                            const QString &group, QString *error)
{
    const collection &c = m_program.current();
    const ShellView::ShownList shown = m_view.shown_list();
    const std::vector<const own_set *> sets = sets_of(shown);
    // A scope of its own: plain output must not reach the list's texts.
    PropertyScope scope(m_program.texts(), m_program.currencies(), m_program.clock(),
                        m_program.folders());
    scope.set_plain(true);
    qint64 exported = 0;
    const QByteArray text =
        export_text(format, def, scope.context(c), sets, shown.columns, group, &exported);
    // The count from export_text is discarded when the write fails, so callers can test for a
    // negative result alone.
    return write_export(path, text, error) ? exported : -1;
}

void Shell::on_export(int id)
{
    // A negative index means id is not an export command, and it is ignored.
    const int format = ExchangeFormats::of_command(id);
    if (format < 0)
        return;
    const Texts &texts = m_program.texts();
    // Read now, so a column name changed in the endpoints file counts without a restart.
    const ExchangeFormats formats(IniFile::load(m_program.folders().endpoints_file));
    const exchange_format &def = formats.at(format);
    // The dialog starts beside the bound file, or beside the default collection file when none is
    // bound. A file /d/c.json and a format named N with extension .e give /d/export_N.e.
    const QString start =
        (m_program.session().bound() ? folder_of(m_program.session().file_path())
                                     : folder_of(m_program.folders().default_collection_file)) +
        QStringLiteral("export_") + def.name + def.extension;
    QString path =
        m_program.prompt().choose_save_file(texts.text(u"MID_Export"), start, file_patterns(def));
    if (path.isEmpty())
        return;
    // The extension is added before may_replace, so the overwrite question is asked about the file
    // that is actually written.
    if (!path.endsWith(def.extension))
        path += def.extension;
    if (!may_replace(m_program.prompt(), texts, path))
        return;
    QString why;
    const qint64 exported = export_listed(format, def, path, QString(), &why);
    // On a failed write, the warning shows the path and the reason from write_export.
    if (exported < 0) {
        m_program.prompt().message(texts.text(u"warn_read_only") + u'\n' + path + u'\n' + why,
                                   UserPrompt::Icon::Warning);
        return;
    }
    m_program.prompt().message(QString::number(exported) + u' ' + texts.text(u"txt_sets_exported") +
                                   u'\n' + path,
                               UserPrompt::Icon::Information);
}

// One Rebrickable list per group of the collection, replacing the lists of an earlier run.
void Shell::on_group_export(int)
{
    const Texts &texts = m_program.texts();
    PickLists lists(texts);
    lists.collect_pick_lists(m_program.current());
    // Group names are read from index 1 through count, so index 0 of the row is never exported.
    const pick_row &groups = lists.row(pick::mygroup);
    const QString folder = group_list_folder();
    const ExchangeFormats formats(IniFile::load(m_program.folders().endpoints_file));
    // Names used so far in this run are passed to group_list_file_name, so each new name is chosen
    // knowing the earlier ones.
    QStringList taken;
    QStringList failures;
    qint64 total = 0;
    for (qint64 i = 1; i <= groups.count; ++i) {
        const QString name = group_list_file_name(groups.texts[i], taken);
        taken.append(name);
        QString why;
        const qint64 exported =
            export_listed(format_index::rebrickable, formats.at(format_index::rebrickable),
                          folder + name, groups.texts[i], &why);
        // A failed group does not stop the loop; its reason is kept and only successful counts are
        // added to total.
        if (exported < 0)
            failures.append(why);
        else
            total += exported;
    }
    // All failures are reported together in one warning. The total is shown afterwards in every
    // case, as 0 when there are no groups or every write failed.
    if (!failures.isEmpty())
        m_program.prompt().message(texts.text(u"warn_read_only") + u'\n' + failures.join(u'\n'),
                                   UserPrompt::Icon::Warning);
    m_program.prompt().message(QString::number(total) + u' ' + texts.text(u"txt_sets_exported"),
                               UserPrompt::Icon::Information);
}

} // namespace tandora
