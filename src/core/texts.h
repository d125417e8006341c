// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>

namespace tandora {

// The language texts: every user-visible text is looked up here by key. Keys may be given
// with their leading "#" ("#MID_Load"); it is dropped before the lookup.
class Texts final
{
public:
    struct mylabels
    {
        QString str;
        mutable qint64 use = 0; // set once the text has been looked up or referenced
    };

    // Limits that keep a hostile language file from filling the memory; the built-in files
    // have some four hundred keys of at most a few hundred characters.
    static constexpr qsizetype max_text_length = 65536; // a text is cut here, also after expansion
    static constexpr qsizetype max_keys = 100000;       // later new keys are dropped
    static constexpr qint64 max_inserted_total = qint64(8) << 20; // characters, all references

    // Adds the entries of a language file (key "¦" text per line) to the map and expands
    // the "§key§" references. False, with the reason in *error, when the file cannot be read
    // (only regular files of at most the support file limit are).
    bool load_file(const QString &path, QString *error = nullptr);
    // The same from the file's bytes.
    void load(QByteArrayView utf8);

    // The text of the key; "?" followed by the key when it has none.
    QString text(QStringView key) const;
    bool contains(QStringView key) const;
    void set(const QString &key, const QString &text);
    qsizetype size() const { return m_map.size(); }
    const QHash<QString, mylabels> &entries() const { return m_map; }

private:
    void expand_references();

    QHash<QString, mylabels> m_map;
};

// The built-in British English texts, the defaults of the command-line tool and of a new
// collection when no language file is at hand.
const Texts &british_english_texts();

} // namespace tandora
