// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/endpoints.h"

#include "core/ini_file.h"
#include "core/support_files.h"
#include "core/text_file.h"

#include <QLatin1StringView>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <utility>

namespace tandora {

namespace {

// One plain string setting: its INI group and key, and the endpoint_settings member that receives
// the text through a pointer to member.
struct text_key
{
    const char *group;
    const char *key;
    QString endpoint_settings::*field;
};

// parse_endpoints walks this table in order. A new plain setting needs both a row here and a
// member in endpoint_settings.
constexpr text_key text_keys[] = {
    {"brickset_api_v3", "apikey", &endpoint_settings::apikey},
    {"brickset_api_v3", "checkkey", &endpoint_settings::checkkey},
    {"brickset_api_v3", "getsets", &endpoint_settings::getsets},
    {"brickset_api_v3", "getsetslist", &endpoint_settings::getsetslist},
    {"brickset_api_v3", "listsize", &endpoint_settings::listsize},
    {"brickset_api_v3", "keyusagestats", &endpoint_settings::keyusagestats},
    {"bricklink_url", "lstfig1", &endpoint_settings::lstfig1},
    {"bricklink_url", "lstfig2", &endpoint_settings::lstfig2},
    {"bricklink_url", "figsets", &endpoint_settings::figsets},
    {"bricklink_url", "minipic", &endpoint_settings::minipic},
    {"divers", "identifier_row_fig", &endpoint_settings::identifier_row_fig},
    {"divers", "identifier_fig_set", &endpoint_settings::identifier_fig_set},
    {"divers", "identifier_no_figs", &endpoint_settings::identifier_no_figs},
};

// The lookup tables carry a note on each line after "#".
QStringView without_comment(QStringView value)
{
    const qsizetype hash = value.indexOf(u'#');
    // The text before the first "#" is kept and trimmed, so "12-15   # note" becomes "12-15", and
    // a value without "#" is only trimmed.
    return (hash < 0 ? value : value.first(hash)).trimmed();
}

// Splits at the first "-": "3-5" gives {3, 5}, while "7" gives {7, 0}, with last left at 0.
subset_range parse_range(QStringView value)
{
    const qsizetype dash = value.indexOf(u'-');
    if (dash < 0)
        return {parse_ini_integer(value), 0};
    return {parse_ini_integer(value.first(dash)), parse_ini_integer(value.sliced(dash + 1))};
}

QString encoded(const QString &value)
{
    // QUrl::toPercentEncoding leaves letters, digits, "-", ".", "_" and "~" as they are, so
    // "10221-1" is unchanged while "a&b" becomes "a%26b".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString replace_placeholder(QString text, QLatin1StringView placeholder, const QString &value)
{
    // The encoded value holds no "{", so it can never form a placeholder of a later step.
    if (!value.isEmpty())
        text.replace(placeholder, encoded(value), Qt::CaseSensitive);
    return text;
}

// The characters is_safe_key allows. "/" and "\" are not among them, so a safe key cannot name
// another folder.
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

int endpoint_settings::sets_per_list() const
{
    // "  250 " gives 250, "2000" is clamped to 500 and "0" to 1. "abc" or "-5" give
    // default_sets_per_list, because the first character must be a digit.
    const QStringView text = QStringView(listsize).trimmed();
    if (text.isEmpty() || !text.front().isDigit())
        return default_sets_per_list;
    return std::clamp(parse_ini_integer(text), 1, max_sets_per_list);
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
    // A file that is read, even an empty one, is parsed as it stands. Keys it lacks are not filled
    // in from the defaults.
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

QString expand_list_template(const QString &url_template, const QStringList &set_keys,
                             int page_size, int page, const QString &since, const QString &apikey)
{
    QStringList encoded_keys;
    encoded_keys.reserve(set_keys.size());
    for (const QString &key : set_keys)
        encoded_keys.append(encoded(key));
    // The commas stay as they are: the service reads them as the list's separators.
    QString url = url_template;
    // Each key is encoded on its own before joining, so a "," inside a key becomes "%2C" and
    // cannot split the list. An empty key list leaves "{numbers}" replaced by nothing.
    url.replace(QLatin1StringView("{numbers}"), encoded_keys.join(u','), Qt::CaseSensitive);
    url = replace_placeholder(std::move(url), QLatin1StringView("{pagesize}"),
                              QString::number(page_size));
    url = replace_placeholder(std::move(url), QLatin1StringView("{page}"), QString::number(page));
    // Unlike the other placeholders, "{since}" goes away when there is no date: the parameter
    // itself is left out then.
    url.replace(QLatin1StringView("{since}"),
                since.isEmpty() ? QString()
                                : QStringLiteral(",'updatedSince':'%1'").arg(encoded(since)),
                Qt::CaseSensitive);
    return replace_placeholder(std::move(url), QLatin1StringView("{apikey}"), apikey);
}

QString expand_minifig(const QString &url_template, const QString &minifig)
{
    return replace_placeholder(url_template, QLatin1StringView("{minifig}"), minifig);
}

QString expand_ean(const QString &url_template, const QString &ean)
{
    QString url = url_template;
    // Unlike replace_placeholder, this also runs for an empty ean, whose encoding is empty, so the
    // placeholder disappears.
    return url.replace(QLatin1StringView("{ean}"), encoded(ean), Qt::CaseSensitive);
}

bool is_safe_key(QStringView key)
{
    // Besides "." itself, any key containing "..", such as "a..b", is refused, as is a key longer
    // than max_safe_key_length.
    if (key.isEmpty() || key.size() > max_safe_key_length || key == u"." || key.contains(u".."))
        return false;
    return std::all_of(key.begin(), key.end(), is_key_char);
}

bool is_plausible_api_key(QStringView key)
{
    if (key.isEmpty() || key.size() > 64)
        return false;
    return std::all_of(key.begin(), key.end(), [](QChar c) {
        // The ASCII test comes first, so letters such as "é", which isLetterOrNumber accepts, are
        // refused.
        return c == u'-' || (c.unicode() < 128 && c.isLetterOrNumber());
    });
}

bool store_own_apikey(const QString &path, const QString &key, QString *error)
{
    if (!is_plausible_api_key(key)) {
        // Only the first 64 characters of the rejected text are quoted in the message.
        if (error)
            *error = QStringLiteral("not an API key: \"%1\"").arg(key.left(64));
        return false;
    }
    QString read_error;
    std::optional<QByteArray> bytes = read_support_file(path, &read_error);
    // A missing, unreadable or blank file is not treated as an error: editing starts from the
    // built-in default content.
    if (!bytes || bytes->trimmed().isEmpty())
        bytes = default_file_bytes(QString::fromLatin1(endpoints_default_resource));
    // Lines are edited as text, so that comments, order and line ends stay as the user has them.
    QList<QByteArray> lines = bytes->split('\n');
    // A single "\r\n" anywhere makes added lines use CRLF, carried as a trailing "\r" on each line
    // before the join with "\n".
    const QByteArray line_end = bytes->contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    const QByteArray wanted = "apikey = " + key.toLatin1();
    bool in_group = false;
    qsizetype group_line = -1;
    bool written = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray &line = lines[i];
        // Splitting on "\n" leaves the "\r" of CRLF lines attached. It is removed for matching and
        // put back on a rewritten line.
        const bool cr = line.endsWith('\r');
        QByteArray text = (cr ? line.chopped(1) : line).trimmed();
        // A UTF-8 byte order mark on the first line is skipped so that a group header there is
        // still recognised.
        if (i == 0 && text.startsWith("\xEF\xBB\xBF"))
            text = text.sliced(3).trimmed();
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            // "[ Brickset_API_v3 ]" matches, since the name is trimmed and compared
            // case-insensitively. "[]" or a line without "]" gives an empty name and leaves the
            // group.
            const QByteArray group = close > 0 ? text.mid(1, close - 1).trimmed() : QByteArray();
            in_group = group.compare("brickset_api_v3", Qt::CaseInsensitive) == 0;
            // Only the first header of the group is remembered, as the place to insert the key if
            // no apikey line exists.
            if (in_group && group_line < 0)
                group_line = i;
            continue;
        }
        const qsizetype equals = text.indexOf('=');
        // Lines outside the group, ";" comments and lines without "=" are skipped. The key name
        // matches case-insensitively, so "APIKEY = x" is replaced too.
        if (!in_group || text.startsWith(';') || equals < 0 ||
            text.first(equals).trimmed().compare("apikey", Qt::CaseInsensitive) != 0)
            continue;
        // Every apikey line of the group: a later one would win over the first.
        line = cr ? wanted + '\r' : wanted;
        written = true;
    }
    if (!written) {
        const QByteArray cr = line_end.size() == 2 ? QByteArray("\r") : QByteArray();
        if (group_line >= 0) {
            lines.insert(group_line + 1, wanted + cr);
        } else {
            // A trailing empty element is dropped so no blank line comes before the new group. The
            // empty element appended after the key makes the joined text end with a line break.
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            lines.append("[brickset_api_v3]" + cr);
            lines.append(wanted + cr);
            lines.append(QByteArray());
        }
    }
    return atomic_write(path, lines.join('\n'), {}, error);
}

QString mask_secrets(QString text, const QStringList &keys)
{
    QStringList secrets;
    for (const QString &key : keys) {
        // Empty keys are skipped, so no empty text is searched for in the log.
        if (key.isEmpty())
            continue;
        secrets.append(key);
        const QString in_url = encoded(key);
        // The encoded form is added only when it differs; for example, a key containing "+" is
        // also masked as "%2B".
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
