// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace tandora {

class Texts;

// The bar above the list that tells of a change of the collection file by another program
// while there are unsaved changes here: "Changed on disk by another program — Reload / Keep
// mine". Hidden until shown with a text.
class ChangedOnDiskBar final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChangedOnDiskBar)

public:
    explicit ChangedOnDiskBar(const Texts &texts, QWidget *parent = nullptr);

    // Shown with the text (and the Reload button when offered); an empty text hides the bar.
    void show_text(const QString &text, bool offer_reload);
    QString text() const;
    QPushButton *reload_button() const { return m_reload; }
    QPushButton *keep_button() const { return m_keep; }

Q_SIGNALS:
    void reload_clicked();
    void keep_clicked();

private:
    QLabel *m_text;
    QPushButton *m_reload;
    QPushButton *m_keep;
};

} // namespace tandora
