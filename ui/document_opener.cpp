// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document_opener.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace tandora {

namespace {

// A file manager that does not answer within this time counts as absent.
constexpr int reveal_timeout_ms = 3000;

// Asks the FileManager1 service on the session bus to select the file, blocking until it answers.
// It returns true only for a proper reply, so no bus, no such service, an error reply or a reply
// later than reveal_timeout_ms all give false.
bool show_in_file_manager(const QUrl &file)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{file.toString(QUrl::FullyEncoded)} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, reveal_timeout_ms);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

void open_path(const QString &path)
{
    if (path.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void reveal_path(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    // A relative path is made absolute first, so the file manager always gets a full file URL.
    if (show_in_file_manager(QUrl::fromLocalFile(file.absoluteFilePath())))
        return;
    // The fallback opens the containing folder; for example, docs/a.pdf run from /home/u opens
    // /home/u/docs.
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
}

} // namespace tandora
