// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tandora {

// Tells other running copies of the program that a file is open here: a hidden file beside it
// (".legosets.json.in-use") that says who has it, locked for as long as it is open. A marker
// left behind by a program that ended without removing it is not locked and means nothing.
class InUseMarker final
{
public:
    InUseMarker() = default;
    ~InUseMarker();
    InUseMarker(const InUseMarker &) = delete;
    InUseMarker &operator=(const InUseMarker &) = delete;

    static QString marker_path(const QString &path);
    // Who has the file open in another program (the text its marker holds), or empty.
    static QString holder(const QString &path);

    // Marks the file as open here with the given description of this program, releasing the
    // file marked before. Nothing happens (false) when the marker cannot be made or another
    // program holds it: the marker is a courtesy, never a reason to refuse work.
    bool claim(const QString &path, const QString &description);
    void release();
    const QString &path() const { return m_path; }

private:
    QString m_path;
    QString m_marker;
    int m_fd = -1;
};

// "user@host, process 1234" of this program, for a marker.
QString this_program_description();

} // namespace tandora
