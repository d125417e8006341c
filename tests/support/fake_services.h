// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/endpoints.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tandora::test {

// One minifigure row of a made-up inventory page.
struct fake_figure
{
    QString number; // as the page writes it, e.g. "sw0001a"
    int quantity = 1;
    QString description;
};

// The Brickset API and BrickLink's catalogue pages, faked on 127.0.0.1 at a free port, for as
// long as the object lives. It answers as the real services do, in the real answer shapes:
//  - /api/v3.asmx/checkKey, getSets, getKeyUsageStats: the accepted key gets "success", any
//    other key status "error"; getSets answers each added set, "success" with 0 matches else;
//  - /bl/catalogItemInv.asp?S=<number>-<variant> (or G=<number>) and
//    /bl/catalogItemIn.asp?M=<minifig>: the pages added for "S=…", "G=…" or "M=…", an
//    empty 200 answer else;
//  - any other path: what add_file gave it, 404 else.
// Safe to use from a test while the program's worker thread talks to it.
class FakeServices final
{
public:
    FakeServices();
    ~FakeServices();
    FakeServices(const FakeServices &) = delete;
    FakeServices &operator=(const FakeServices &) = delete;

    QString base_url() const; // "http://127.0.0.1:<port>"

    // The endpoint settings of the program's built-in file, pointing here.
    endpoint_settings endpoints() const;
    // The built-in endpoints file with the hosts replaced by this server, and the given key.
    QByteArray endpoints_file(const QString &apikey = QString()) const;

    // The key the service accepts (default: the built-in one).
    void set_accepted_key(const QString &key);
    // From call `from` (1 = the first) on, getSets answers status "error" with this message.
    void fail_sets_from(int from, const QString &message);
    // The answer of getSets for one set; its imageURL is made to point here, and a small
    // picture is served there unless image is empty.
    void add_set_answer(const QString &set_key, const QByteArray &answer,
                        const QByteArray &image = QByteArrayLiteral("\xff\xd8\xff\xe0 picture"));
    // A made-up answer of one set (name, theme, year, one minifigure), served as above.
    QString add_set(const QString &set_key, const QString &name = QStringLiteral("A set"));
    // The n-th set of the real getSets answer of the samples as an answer of its own; returns
    // its set key.
    QString add_fixture_set(int index);

    // A page of BrickLink: key "S=10030-1", "G=5004" or "M=sw0001a".
    void add_page(const QString &key, const QByteArray &html, int status = 200);
    // Any other path (query ignored).
    void add_file(const QString &path, const QByteArray &body, int status = 200,
                  const QByteArray &content_type = QByteArrayLiteral("application/octet-stream"));
    // Requests of this path (query ignored) get the headers and a first part of the body, then
    // nothing until the server ends: a server that stops sending.
    void stall(const QString &path);

    // Every request received, path and query as sent, in order.
    QStringList requests() const;
    qsizetype request_count(const QString &path_prefix) const;

    // An inventory page as BrickLink shows it: regular items, then alternates and
    // counterparts under their headings.
    static QByteArray inventory_page(const std::vector<fake_figure> &regular,
                                     const std::vector<fake_figure> &alternates = {},
                                     const std::vector<fake_figure> &counterparts = {});
    // A page of the sets that contain a minifigure.
    static QByteArray figure_sets_page(const QStringList &set_numbers);
    // A page that is not an inventory (a login or challenge page).
    static QByteArray challenge_page();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tandora::test
