// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/endpoints.h"

#include "core/ini_file.h"
#include "core/support_files.h"

#include <QLatin1StringView>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <utility>

namespace tandora {

namespace {

struct text_key
{
    const char *group;
    const char *key;
    QString endpoint_settings::*field;
};

constexpr text_key text_keys[] = {
    {"brickset_api_v3", "apikey", &endpoint_settings::apikey},
    {"brickset_api_v3", "checkkey", &endpoint_settings::checkkey},
    {"brickset_api_v3", "getsets", &endpoint_settings::getsets},
    {"brickset_api_v3", "keyusagestats", &endpoint_settings::keyusagestats},
    {"bricklink_url", "lstfig1", &endpoint_settings::lstfig1},
    {"bricklink_url", "lstfig2", &endpoint_settings::lstfig2},
    {"bricklink_url", "figsets", &endpoint_settings::figsets},
    {"bricklink_url", "minipic", &endpoint_settings::minipic},
    {"divers", "identifier_row_fig", &endpoint_settings::identifier_row_fig},
    {"divers", "identifier_fig_set", &endpoint_settings::identifier_fig_set},
};

// The lookup tables carry a note on each line after "#".
QStringView without_comment(QStringView value)
{
    const qsizetype hash = value.indexOf(u'#');
    return (hash < 0 ? value : value.first(hash)).trimmed();
}

subset_range parse_range(QStringView value)
{
    const qsizetype dash = value.indexOf(u'-');
    if (dash < 0)
        return {parse_ini_integer(value), 0};
    return {parse_ini_integer(value.first(dash)), parse_ini_integer(value.sliced(dash + 1))};
}

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString replace_placeholder(QString text, QLatin1StringView placeholder, const QString &value)
{
    // The encoded value holds no "{", so it can never form a placeholder of a later step.
    if (!value.isEmpty())
        text.replace(placeholder, encoded(value), Qt::CaseSensitive);
    return text;
}

bool is_key_char(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'-' || u == u'_' || u == u'.';
}

} // namespace

QString endpoint_settings::effective_apikey() const
{
    return apikey.isEmpty() ? QString::fromUtf16(built_in_api_key) : apikey;
}

endpoint_settings parse_endpoints(QByteArrayView bytes)
{
    const IniFile ini = IniFile::parse(bytes);
    endpoint_settings s;
    for (const text_key &k : text_keys)
        s.*k.field = ini.text(k.group, k.key);
    for (const IniEntry &e : ini.entries("cross_bs_bl"))
        s.cross_bs_bl.insert(e.key, without_comment(e.value).toString());
    for (const IniEntry &e : ini.entries("subsets_bl"))
        s.subsets_bl.insert(e.key, parse_range(without_comment(e.value)));
    return s;
}

endpoint_settings load_endpoints(const QString &path)
{
    const std::optional<QByteArray> bytes = read_support_file(path);
    return bytes ? parse_endpoints(*bytes) : default_endpoints();
}

endpoint_settings default_endpoints()
{
    return parse_endpoints(default_file_bytes(QString::fromLatin1(endpoints_default_resource)));
}

QString expand_template(const QString &url_template, const QString &number, const QString &variant,
                        const QString &apikey)
{
    QString url = replace_placeholder(url_template, QLatin1StringView("{number}"), number);
    url = replace_placeholder(std::move(url), QLatin1StringView("{variant}"), variant);
    return replace_placeholder(std::move(url), QLatin1StringView("{apikey}"), apikey);
}

QString expand_minifig(const QString &url_template, const QString &minifig)
{
    return replace_placeholder(url_template, QLatin1StringView("{minifig}"), minifig);
}

QString expand_ean(const QString &url_template, const QString &ean)
{
    QString url = url_template;
    return url.replace(QLatin1StringView("{ean}"), encoded(ean), Qt::CaseSensitive);
}

bool is_safe_key(QStringView key)
{
    if (key.isEmpty() || key.size() > max_safe_key_length || key == u"." || key.contains(u".."))
        return false;
    return std::all_of(key.begin(), key.end(), is_key_char);
}

QString mask_secrets(QString text, const QStringList &keys)
{
    QStringList secrets;
    for (const QString &key : keys) {
        if (key.isEmpty())
            continue;
        secrets.append(key);
        const QString in_url = encoded(key);
        if (in_url != key)
            secrets.append(in_url);
    }
    // A key that holds another one is masked first, so that no piece of it stays readable.
    std::stable_sort(secrets.begin(), secrets.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &secret : secrets)
        text.replace(secret, QStringLiteral("****"), Qt::CaseSensitive);
    return text;
}

} // namespace tandora
