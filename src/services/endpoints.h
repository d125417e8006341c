// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tandora {

// The key the program uses with the Brickset API when the endpoints file names none.
inline constexpr char16_t built_in_api_key[] = u"3-Tq9L-Wd4K-71hY";
// Where Brickset hands out keys of one's own.
inline constexpr char16_t api_key_address[] = u"https://brickset.com/tools/webservices/requestkey";

// Sets asked for in one getSets call of the list template: the service pages its answers by at
// most 500 sets.
inline constexpr int default_sets_per_list = 100;
inline constexpr int max_sets_per_list = 500;

// The BrickLink sub-items first to last of a box catalogued as several items.
struct subset_range
{
    int first = 0;
    int last = 0;

    friend bool operator==(const subset_range &, const subset_range &) = default;
};

// Everything that ties the program to the outside services, as the endpoints file
// "1.21_urls.txt" gives it: a key missing from the file reads as empty. The column names of the
// CSV formats in the same file are read with the format table.
struct endpoint_settings
{
    // [brickset_api_v3]
    QString apikey; // the user's own key; empty means the built-in one
    QString checkkey;
    QString getsets;
    // getSets for many sets at once: "{numbers}" (set keys joined by ","), "{pagesize}",
    // "{page}" (from 1) and "{since}" (",'updatedSince':'yyyy-mm-dd'" or nothing). Empty: one
    // getSets call per set.
    QString getsetslist;
    QString listsize; // sets per getsetslist call, see sets_per_list()
    QString keyusagestats;
    // [bricklink_url]
    QString lstfig1; // inventory of a set
    QString lstfig2; // inventory of a gear item
    QString figsets; // sets that contain a minifigure
    QString minipic; // picture of a minifigure
    // [divers]
    QString identifier_row_fig; // start of one minifigure row of an inventory page
    QString identifier_fig_set; // before each set number on a page of sets
    // What an inventory page of a set without minifigures says instead of listing them.
    QString identifier_no_figs;
    // [cross_bs_bl]: Brickset set number -> BrickLink item whose minifigures stand for it.
    QMap<QString, QString> cross_bs_bl;
    // [subsets_bl]: set key -> the sub-items to read one inventory page each.
    QMap<QString, subset_range> subsets_bl;

    // The key the requests carry: the user's own, else the built-in one.
    QString effective_apikey() const;
    // listsize as a number from 1 to max_sets_per_list; default_sets_per_list when it is
    // missing or not a number.
    int sets_per_list() const;
};

// The settings from the bytes of an endpoints file.
endpoint_settings parse_endpoints(QByteArrayView bytes);
// The settings from the endpoints file at path. A file that is missing or cannot be read (not a
// regular file, too large) gives the built-in defaults, as when the support folder could not be
// written at start-up.
endpoint_settings load_endpoints(const QString &path);
// The settings of the built-in default file.
endpoint_settings default_endpoints();

// The template with every "{number}", "{variant}" and "{apikey}" replaced by its value. A
// placeholder whose value is empty stays as written. Values are percent-encoded so that a
// number with "&", "/" or "?" cannot change the address; plain numbers and keys go in as
// they are.
QString expand_template(const QString &url_template, const QString &number, const QString &variant,
                        const QString &apikey);
// The getsetslist template for the set keys (each a safe key), one page of page_size sets,
// with "{since}" made of the date since (yyyy-mm-dd) or removed when since is empty.
QString expand_list_template(const QString &url_template, const QStringList &set_keys,
                             int page_size, int page, const QString &since, const QString &apikey);
// The template with every "{minifig}" replaced like expand_template's values.
QString expand_minifig(const QString &url_template, const QString &minifig);
// The template with every "{ean}" replaced by the barcode, or removed when there is none.
QString expand_ean(const QString &url_template, const QString &ean);

// True for a set key or minifigure number that may become part of a file name or an address:
// ASCII letters, digits, "-", "_" and "." only, not empty, neither "." nor containing "..",
// at most max_safe_key_length characters.
inline constexpr qsizetype max_safe_key_length = 128;
bool is_safe_key(QStringView key);

// True for a text that may be an API key: 1 to 64 ASCII letters, digits and "-".
bool is_plausible_api_key(QStringView key);
// Writes key as the apikey of group brickset_api_v3 into the endpoints file at path (the built-in
// content first when there is no file), leaving every other line as it was. False, with the
// reason in *error, when the key is not plausible or the file could not be written.
bool store_own_apikey(const QString &path, const QString &key, QString *error = nullptr);

// The text with every occurrence of each non-empty key, as written and as it appears
// percent-encoded in an address, replaced by "****". For the request log and the log files.
QString mask_secrets(QString text, const QStringList &keys);

} // namespace tandora
