// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/download_job.h"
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
//    other key status "error"; getSets (GET, or POST of the same parameters as a form) answers
//    one added set as it was added, "success" with 0 matches when it knows none; for a
//    comma-separated list of set numbers, the added sets among them (with updatedSince only
//    those whose lastUpdated is not older), a page of pageSize (20 when not given) at a time;
//  - /bl/catalogItemInv.asp?S=<number>-<variant> (or G=<number>) and
//    /bl/catalogItemIn.asp?M=<minifig>: the pages added for "S=…", "G=…" or "M=…", an
//    empty 200 answer else;
//  - any other path: a redirect that add_redirect gave it, what add_file gave it, 404 else.
// A second server on 127.0.0.2 (public_base_url) stands in for a host on the internet: it
// serves the same redirects and files.
// Safe to use from a test while the program's worker thread talks to it.
class FakeServices final
{
public:
    FakeServices();
    ~FakeServices();
    FakeServices(const FakeServices &) = delete;
    FakeServices &operator=(const FakeServices &) = delete;

    QString base_url() const;        // "http://127.0.0.1:<port>"
    QString public_base_url() const; // "http://127.0.0.2:<port>"

    // The endpoint settings of the program's built-in file, pointing here.
    endpoint_settings endpoints() const;
    // The built-in endpoints file with the hosts replaced by this server, and the given key.
    QByteArray endpoints_file(const QString &apikey = QString()) const;

    // The key the service accepts (default: the built-in one).
    void set_accepted_key(const QString &key);
    // From call `from` (1 = the first) on, getSets answers status "error" with this message.
    void fail_sets_from(int from, const QString &message);
    // getSets answers a list of several sets as if it were one set number it does not know.
    void ignore_lists(bool ignore = true);
    // getSets puts at most this many sets on a page, whatever pageSize asks for.
    void set_max_page_size(int sets);
    // The lastUpdated of an added set ("2024-05-01T10:00:00Z").
    void set_updated(const QString &set_key, const QString &last_updated);
    // The imageURL of an added set.
    void set_image_url(const QString &set_key, const QString &url);
    // getSets calls made, and those of them that came as POST.
    int sets_calls() const;
    int posted_sets_calls() const;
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
    // Requests of this path get the headers, then one byte every 200 ms until the server ends.
    void dribble(const QString &path);
    // Requests of this path are sent to location with a 302.
    void add_redirect(const QString &path, const QString &location);
    // Files (add_file, pictures of sets) are answered this late, and the most answered at once.
    void set_file_delay(int milliseconds);
    int most_files_at_once() const;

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

// The British texts of a download job's steps and problems, but the messages and summary labels
// the download tests read, which are short texts of their own ("No set data!", "Calls").
download_texts download_test_texts();

} // namespace tandora::test
