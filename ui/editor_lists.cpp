// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor_lists.h"

#include "core/text_lists.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "document_opener.h"
#include "editing/documents.h"

#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

namespace tandora {

namespace {

const QString line_break = QStringLiteral("\n");
// Tags chosen from a popup are added and removed as typed text is: cut at commas.
const QString comma = QStringLiteral(",");

QToolButton *small_button(const QString &caption, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setToolTip(tip);
    button->setFixedSize(26, 24);
    return button;
}

} // namespace

TagField::TagField(const Texts &texts, QWidget *parent)
    : QObject(parent)
    , m_edit(new QPlainTextEdit(parent))
    , m_add(small_button(QStringLiteral("+"), texts.text(u"tags_add"), parent))
    , m_remove(small_button(QStringLiteral("−"), texts.text(u"tags_del"), parent))
    , m_popup(new QMenu(parent))
{
    // Tab moves the focus out of the field instead of typing a tab character into the tag text.
    m_edit->setTabChangesFocus(true);
    // Without wrapping, each line on screen is one line of the text, so a long tag never looks
    // like two.
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Both buttons build the same popup; the flag picks the collection's tags for "+" and the
    // field's own tags for "−".
    connect(m_add, &QToolButton::clicked, this, [this] { show_popup(true); });
    connect(m_remove, &QToolButton::clicked, this, [this] { show_popup(false); });
}

QStringList TagField::field_tags() const
{
    QString text = m_edit->toPlainText();
    // Windows and old Mac line ends become "\n" first, so list_set only has to cut at one
    // separator: "a\r\nb\rc" is read as "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), line_break).replace(u'\r', u'\n');
    QStringList tags;
    list_set(tags, text, line_break);
    return tags;
}

// The popup is rebuilt on every click. Its ids count up from the first id of its kind: three tags
// under "−" get 2242, 2243 and 2244.
void TagField::show_popup(bool adding)
{
    // With no collection_tags function set, "+" has nothing to offer and shows no popup.
    const QStringList tags =
        adding ? (collection_tags ? collection_tags() : QStringList()) : field_tags();
    // The menu owns the actions it made, so clearing it also drops the connections of the last
    // popup.
    m_popup->clear();
    int id = adding ? first_add_id : first_remove_id;
    for (const QString &tag : tags) {
        QAction *entry = m_popup->addAction(tag);
        entry->setData(id++);
        // The tag is captured by value, so the chosen text stays valid after the popup is cleared
        // for the next click.
        connect(entry, &QAction::triggered, this, [this, tag, adding] { change(tag, adding); });
    }
    // An empty list shows no popup at all, rather than an empty menu.
    if (!tags.isEmpty())
        m_popup->popup(QCursor::pos());
}

void TagField::change(const QString &tag, bool adding)
{
    // The field is read again when an entry is chosen, so lines typed while the popup was open are
    // kept.
    QStringList tags = field_tags();
    if (adding)
        list_add(tags, tag, comma);
    else
        list_remove(tags, tag, comma);
    // The whole text is replaced and written with "\n" between tags, whatever line ends it had
    // before.
    m_edit->setPlainText(list_join(tags, line_break));
}

DocumentField::DocumentField(const Texts &texts, QWidget *parent)
    : QObject(parent)
    , m_texts(texts)
    , m_list(new QListWidget(parent))
    , m_add(small_button(QStringLiteral("+"), QString(), parent))
    , m_remove(small_button(QStringLiteral("−"), QString(), parent))
{
    m_list->setToolTip(texts.text(u"tip_open_dclick"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // m_home is read when the dialog opens, so a set_home call after construction still sets the
    // starting folder. The function is public and can be replaced.
    choose_files = [this] {
        return QFileDialog::getOpenFileNames(m_list->window(), m_texts.text(u"VAL_Documents"),
                                             m_home);
    };
    // The three list actions only change m_list; documents() reads the result back from its rows.
    connect(m_add, &QToolButton::clicked, this, &DocumentField::add_chosen);
    connect(m_remove, &QToolButton::clicked, this, &DocumentField::remove_selected);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &DocumentField::open_entry);
}

void DocumentField::show_documents(const QStringList &stored)
{
    // Clearing before adding makes the list show exactly the stored paths, in their order.
    m_list->clear();
    m_list->addItems(stored);
}

QStringList DocumentField::documents() const
{
    QStringList stored;
    stored.reserve(m_list->count());
    for (int row = 0; row < m_list->count(); ++row)
        stored.append(m_list->item(row)->text());
    return stored;
}

void DocumentField::add_chosen()
{
    // A cancelled dialog gives an empty list, and the shown list is left untouched.
    const QStringList chosen = choose_files ? choose_files() : QStringList();
    if (chosen.isEmpty())
        return;
    QStringList stored = documents();
    // The paths are merged into the current rows with the home folder, and the list is then
    // rebuilt from the merged result.
    add_document_paths(stored, chosen, m_home);
    show_documents(stored);
}

void DocumentField::remove_selected()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // Deleting a QListWidgetItem takes it out of the list widget. With single selection there is
    // at most one such item.
    if (!selected.isEmpty())
        delete selected.first();
}

void DocumentField::open_entry(QListWidgetItem *item)
{
    if (!item)
        return;
    // A stored path may be short for the home folder; it is expanded before the check and the
    // open.
    const QString path = expand_path(item->text(), m_home);
    // An empty file is still there: only a path that names nothing any more is offered for
    // removal.
    if (QFileInfo::exists(path)) {
        open_path(path);
        return;
    }
    // Without a prompt, or when the user says no, the missing entry stays in the list.
    if (m_prompt &&
        m_prompt->ask_yes_no(m_texts.text(u"txt_broken_link"), UserPrompt::Icon::Warning))
        delete item;
}

} // namespace tandora
