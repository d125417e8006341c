// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "status_fields.h"

#include "core/texts.h"

#include <QByteArray>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>

#include <algorithm>
#include <charconv>

namespace tandora {

namespace {

// The text fields sit at the even positions 0 to 14; their widths are language texts, since
// the sums need more room in some languages. The fallback serves a language file without them.
struct text_field
{
    const char16_t *width_key;
    int fallback_width;
};

constexpr text_field text_fields[] = {
    {u"WID_Sets", 130}, {u"WID_Summe", 60},  {u"WID_Pieces", 130}, {u"WID_Minifigs", 130},
    {u"WID_UVP", 190},  {u"WID_Price", 200}, {u"WID_VKP", 170},    {u"WID_VIP", 160},
};
static_assert(std::size(text_fields) * 2 == StatusFields::field_count);

constexpr int icon_size = 16;
constexpr int text_indent = 4;
// Text widths come in whole pixels but the glyphs may reach into the next one.
constexpr int text_slack = 1;

int width_from_text(const QString &text, int fallback)
{
    const QByteArray digits = text.trimmed().toLatin1();
    int value = 0;
    const auto [end, error] = std::from_chars(digits.cbegin(), digits.cend(), value);
    return error == std::errc() && value > 0 ? value : fallback;
}

bool is_icon_field(int field)
{
    return field % 2 == 1 && field < StatusFields::field_count - 1;
}

bool is_text_field(int field)
{
    return field % 2 == 0 && field < StatusFields::field_count - 1;
}

// A sum's text around the start of its value: "Pieces:  7,904" is the label "Pieces", the tail
// ":  7,904" and the value "7,904". The count of rows ("21 =") has no label: all of it is value.
struct Sum
{
    QString label;
    QString tail;
    QString value;
};

Sum split(const QString &text)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return {QString(), text, text};
    return {text.left(colon), text.mid(colon), text.mid(colon + 1).trimmed()};
}

// The text as it fits into room pixels: whole, or with the label cut short ("Purch…:  1,001.79 £"),
// or the bare value. The value itself is never shortened; the field is made wide enough for it.
QString fitted(const QString &text, int room, const QFontMetrics &metrics)
{
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    const Sum sum = split(text);
    if (sum.label.isEmpty())
        return text;
    const int label_room = room - metrics.horizontalAdvance(sum.tail);
    const QString label = metrics.elidedText(sum.label, Qt::ElideRight, std::max(label_room, 0));
    if (!label.isEmpty() && metrics.horizontalAdvance(label) <= label_room)
        return label + sum.tail;
    return sum.value;
}

// The width a text field cannot go below: its value in full.
int least_width(const QString &text, const QFontMetrics &metrics)
{
    return metrics.horizontalAdvance(split(text).value) + text_indent + text_slack;
}

} // namespace

StatusFields::StatusFields(const Texts &texts, QWidget *parent)
    : QWidget(parent)
{
    for (int i = 0; i < field_count; ++i) {
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        if (is_icon_field(i)) {
            label->setAlignment(Qt::AlignCenter);
            m_widths[size_t(i)] = icon_width;
        } else {
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            label->setIndent(text_indent);
            if (i < field_count - 1) {
                const text_field &row = text_fields[i / 2];
                m_widths[size_t(i)] =
                    width_from_text(texts.text(row.width_key), row.fallback_width);
            }
        }
        m_fields[size_t(i)] = label;
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize StatusFields::sizeHint() const
{
    int width = 0;
    for (int field_width : m_widths)
        width += field_width;
    return {width, minimumSizeHint().height()};
}

QSize StatusFields::minimumSizeHint() const
{
    return {0, std::max(fontMetrics().height(), icon_size) + 2};
}

void StatusFields::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place_fields();
}

void StatusFields::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        place_fields();
}

// Left to right without a layout: a layout would squeeze the fields over each other, and the
// values must keep their room.
void StatusFields::place_fields()
{
    const QFontMetrics metrics = fontMetrics();
    // Three widths a field can have: its language width (or its whole text when wider), its
    // whole text, its value alone.
    std::array<int, field_count - 1> wanted{};
    std::array<int, field_count - 1> whole{};
    std::array<int, field_count - 1> least{};
    int wanted_sum = 0;
    int whole_sum = 0;
    int least_sum = 0;
    for (int i = 0; i < field_count - 1; ++i) {
        int need = m_widths[size_t(i)];
        int text_width = need;
        int want = need;
        if (is_text_field(i)) {
            const QString &text = m_texts[size_t(i)];
            need = least_width(text, metrics);
            text_width = std::max(need, metrics.horizontalAdvance(text) + text_indent + text_slack);
            want = std::max(want, text_width);
        }
        least[size_t(i)] = need;
        whole[size_t(i)] = text_width;
        wanted[size_t(i)] = want;
        wanted_sum += want;
        whole_sum += text_width;
        least_sum += need;
    }

    // Too narrow for the wanted widths: the room beyond the texts goes first, shared in
    // proportion to it; then every field keeps its value's width and the rest of the room is
    // shared in proportion to what the labels lack.
    const auto share = [](const std::array<int, field_count - 1> &from,
                          const std::array<int, field_count - 1> &to, int from_sum, int to_sum,
                          int room) {
        std::array<int, field_count - 1> widths = to;
        const qint64 lacking = to_sum - from_sum;
        if (lacking > 0) {
            const qint64 extra = std::max(room - from_sum, 0);
            for (size_t i = 0; i < widths.size(); ++i)
                widths[i] = from[i] + int(extra * (to[i] - from[i]) / lacking);
        }
        return widths;
    };
    std::array<int, field_count - 1> widths = wanted;
    if (wanted_sum > width())
        widths = whole_sum <= width() ? share(whole, wanted, whole_sum, wanted_sum, width())
                                      : share(least, whole, least_sum, whole_sum, width());

    // A field that would stick out is hidden with its icon and everything after it.
    int hidden_from = field_count - 1;
    for (int i = 0, x = 0; i < field_count - 1; ++i) {
        x += widths[size_t(i)];
        if (is_text_field(i) && x > width()) {
            hidden_from = std::max(i - 1, 0);
            break;
        }
    }

    int x = 0;
    for (int i = 0; i < field_count; ++i) {
        QLabel *label = m_fields[size_t(i)];
        if (i < hidden_from || i == field_count - 1) {
            const int field_width =
                i < field_count - 1 ? widths[size_t(i)] : std::max(width() - x, 0);
            label->setGeometry(x, 0, field_width, height());
            label->setVisible(true);
            x += field_width;
        } else {
            label->setVisible(false);
        }
        if (!is_text_field(i))
            continue;
        const QString &text = m_texts[size_t(i)];
        const QString shown = fitted(text, label->width() - text_indent - text_slack, metrics);
        if (label->text() != shown)
            label->setText(shown);
        label->setToolTip(shown == text ? QString() : text);
    }
}

void StatusFields::set_text(int field, const QString &text)
{
    if (field < 0 || field >= field_count || m_texts[size_t(field)] == text)
        return;
    m_texts[size_t(field)] = text;
    if (is_text_field(field))
        place_fields();
    else
        m_fields[size_t(field)]->setText(text);
}

QString StatusFields::text(int field) const
{
    return field >= 0 && field < field_count ? m_texts[size_t(field)] : QString();
}

QString StatusFields::shown_text(int field) const
{
    return field >= 0 && field < field_count ? m_fields[size_t(field)]->text() : QString();
}

void StatusFields::set_icon(int field, const QIcon &icon)
{
    if (field < 0 || field >= field_count)
        return;
    QLabel *label = m_fields[size_t(field)];
    label->setPixmap(icon.isNull()
                         ? QPixmap()
                         : icon.pixmap(QSize(icon_size, icon_size), label->devicePixelRatioF()));
}

int StatusFields::field_width(int field) const
{
    if (field < 0 || field >= field_count)
        return 0;
    return field == field_count - 1 ? m_fields[size_t(field)]->width() : m_widths[size_t(field)];
}

QLabel *StatusFields::field(int field) const
{
    return field >= 0 && field < field_count ? m_fields[size_t(field)] : nullptr;
}

} // namespace tandora
