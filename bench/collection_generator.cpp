// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection_generator.h"

#include "core/clock.h"
#include "core/dice.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "properties/column_layout.h"
#include "store/collection_file.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace tandora::bench {

namespace {

// How the order numbers of a shop look; None: the shop gives none and charges no shipping.
enum class OrderStyle { None, Lego, Amazon, Ebay, BrickLink };
// The order style decides three things elsewhere: the format of the order number, whether shipping
// is charged, and whether VIP points are given (LEGO style only).
struct shop
{
    const char *name;
    OrderStyle orders;
};
// The pools are small so that values repeat the way they do in real collections.
constexpr shop shops[] = {
    {"LEGO Store", OrderStyle::Lego},     {"LEGO Shop online", OrderStyle::Lego},
    {"Amazon", OrderStyle::Amazon},       {"eBay", OrderStyle::Ebay},
    {"BrickLink", OrderStyle::BrickLink}, {"Kleinanzeigen", OrderStyle::None},
    {"Toys R Us", OrderStyle::None},      {"Smyths", OrderStyle::None},
    {"Galeria", OrderStyle::None},        {"Müller", OrderStyle::None},
    {"Flohmarkt", OrderStyle::None},      {"Brick fair", OrderStyle::None},
    {"Jouéclub", OrderStyle::None},       {"Local shop", OrderStyle::None},
    {"Kaufland", OrderStyle::None},
};

constexpr const char *sale_platforms[] = {"eBay",      "Kleinanzeigen", "BrickLink",
                                          "Flohmarkt", "Brick fair",    "Vinted"};
constexpr const char *persons[] = {
    "Müller", "Schmidt", "J. Smith",      "Dupont",       "Jørgensen", "Kowalski",
    "García", "O'Brien", "brickfan_1987", "Weiß & Söhne", "Nguyễn",    "van der Berg",
    "Łukasz", "Anna K.", "Grandma",       "Tom",
};
constexpr const char *locations[] = {
    "Attic",         "Cellar shelf 2",  "Étagère",     "Wardrobe",
    "Garage, box 3", "Office",          "Living room", "Kinderzimmer",
    "Storage unit",  "Display cabinet", "Guest room",  "Bücherregal",
};
constexpr const char *additions[] = {"Box 1",  "Box 2",     "Box 7",       "Top shelf",
                                     "Bottom", "Left side", "Behind door", "Crate A"};
constexpr const char *groups[] = {
    "Star Wars", "Technic",           "City",         "Icons",     "Ideas",
    "Castle",    "Modular buildings", "Space",        "Für Lukas", "Investment",
    "Christmas", "Architecture",      "Harry Potter", "Trains",    "Collectible minifigures",
};
constexpr const char *tag_pool[] = {"gift",       "retired",    "display",   "to build",
                                    "MOC base",   "für Kinder", "BrickLink", "signed",
                                    "sealed box", "2nd copy",   "exclusive", "parts"};
constexpr const char *short_notes[] = {
    "Box slightly dented",     "Bought at the 2019 fair",    "Missing one sticker sheet",
    "Gift from Müller",        "Instructions in the folder", "Built once, sorted by colour",
    "GWP with a larger order", "Price incl. double points",
};
constexpr const char *long_notes[] = {
    "Missing parts:\n2x 3001 red\n1x 3023 dark bluish grey\nOrdered on BrickLink",
    "Built 2021.\nTaken apart for the move.\nBags 1-4 sorted, rest loose.",
    "Christmas present from grandma.\r\nKeep sealed!",
    "Minifigures stored separately\n(box 7, drawer 2).",
};
constexpr const char *wish_notes[] = {"Wait for a sale", "Only under 100", "Birthday wish"};

// Three of the eight entries are zero, so many online orders ship free.
constexpr double shipping[] = {0, 0, 0, 3.95, 4.49, 4.99, 5.95, 6.99};

// Row colours as 24-bit RGB with red in the lowest byte.
constexpr qint64 colours[] = {0x8080FF, 0x80FF80, 0xFF8080, 0x80FFFF, 0xC0C0C0, 0xFFC0FF, 0};

// Wall-clock seconds.
constexpr qint64 day = 86400;
constexpr qint64 first_date = 1104537600;  // 2005-01-01
constexpr qint64 last_date = 1767225599;   // 2025-12-31 23:59:59
constexpr qint64 recent_date = 1704067200; // 2024-01-01: reminders are set for recent years

// Rounds to whole cents; for example, 19.999 gives 1999.9, which rounds to 2000, giving 20.
double cents(double v)
{
    return std::round(v * 100) / 100;
}

// A single Dice drives every choice in a fixed call order, so the same set count and seed give the
// same collection; adding, removing or reordering a draw changes everything generated after it.
class Generator
{
public:
    Generator(size_t set_count, quint32 seed)
        : m_dice(seed)
        , m_count(set_count)
    {
    }

    // Sets are added order by order until the count is reached, and the last order is cut short.
    // For example, with a count of 10, eight sets made and an order size of 5, only 2 sets are
    // added.
    collection run()
    {
        collection c;
        reset_collection(c, british_english_texts());
        // Wishlist orders use the text of template 2 as their platform name.
        m_wishlist = british_english_texts().text(u"templ_2");
        c.sets.reserve(m_count);
        while (c.sets.size() < m_count)
            add_order(c.sets, std::min<size_t>(m_count - c.sets.size(), order_size()));
        collection_extras(c);
        return c;
    }

private:
    // Most orders hold a single set; the last weight gives a larger order of 5 to 12 sets.
    size_t order_size()
    {
        switch (m_dice.weighted({78, 12, 5, 3, 2})) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 4;
        default:
            return size_t(m_dice.between(5, 12));
        }
    }

    qint64 date_between(qint64 from, qint64 to)
    {
        // Returns whole days after from, up to to. For example, from 0 to 2 days draws below(3),
        // giving 0, one day or two days. to must not be before from.
        return from + qint64(m_dice.below(quint32((to - from) / day + 1))) * day;
    }

    // Seconds between 07:00 and 23:00, added to the day-aligned dates from date_between to make an
    // edit time.
    qint64 time_of_day() { return m_dice.between(7 * 3600, 23 * 3600); }

    // Wide ranges, so that most sets of a large collection have keys of their own.
    QString set_number()
    {
        switch (m_dice.weighted({60, 15, 12, 8, 5})) {
        case 0:
            return QString::number(m_dice.between(10000, 99999));
        case 1: // older sets
            return QString::number(m_dice.between(1000, 9999));
        case 2: // gear, key chains, designer programme
            return QString::number(m_dice.between(100000, 999999));
        case 3: // promotional
            return QString::number(m_dice.between(5000000, 5009999));
        default: // collectible minifigure series
            // Two digits, zero-padded: 7 gives "col07".
            return QStringLiteral("col%1").arg(m_dice.between(1, 26), 2, 10, QLatin1Char('0'));
        }
    }

    // The drawn index plus one, so versions run from 1 to 3.
    qint64 version() { return qint64(m_dice.weighted({90, 7, 3})) + 1; }

    double retail_price() { return m_dice.pick(price_points); }

    // Full price, 60 to 90 percent of retail, or 30 to 179 percent for second hand. For example,
    // retail 100 with a draw of 17 in the second case gives 77.
    double paid(double retail)
    {
        switch (m_dice.weighted({60, 30, 10})) {
        case 0:
            return retail;
        case 1:
            return cents(retail * (0.6 + 0.01 * m_dice.below(31)));
        default: // second hand, any amount
            return cents(retail * (0.3 + 0.01 * m_dice.below(150)));
        }
    }

    // Each style has its own digit layout, such as "T" plus nine digits or "302-" plus two groups
    // of seven; None returns an empty string.
    QString order_number(OrderStyle style)
    {
        auto digits = [this](int n) {
            QString s;
            for (int i = 0; i < n; ++i)
                s += QLatin1Char(char('0' + m_dice.below(10)));
            return s;
        };
        switch (style) {
        case OrderStyle::Lego:
            return QLatin1Char('T') + digits(9);
        case OrderStyle::Amazon:
            return QStringLiteral("302-") + digits(7) + QLatin1Char('-') + digits(7);
        case OrderStyle::Ebay:
            return digits(2) + QLatin1Char('-') + digits(5) + QLatin1Char('-') + digits(5);
        case OrderStyle::BrickLink:
            return digits(8);
        case OrderStyle::None:
            break;
        }
        return {};
    }

    // The starting point for purchases and sales: no date and one item, with all other fields left
    // at their defaults.
    static trading empty_trading()
    {
        trading t;
        t.date = no_date;
        t.items = 1;
        return t;
    }

    // Sets bought together share platform, seller, date, order number, shipping and costs.
    void add_order(std::vector<own_set> &sets, size_t n)
    {
        // A wishlist order sets only its platform: it has no date, seller, order number, shipping
        // or costs, and items stays 1.
        const bool wishlist = m_dice.percent(10);
        trading purc = empty_trading();
        bool lego_shop = false;
        if (wishlist) {
            purc.platform = m_wishlist;
        } else {
            const shop &from = m_dice.pick(shops);
            lego_shop = from.orders == OrderStyle::Lego;
            purc.platform = QString::fromUtf8(from.name);
            if (m_dice.percent(25))
                purc.person = m_dice.pick_text(persons);
            purc.date = m_dice.percent(12) ? no_date : date_between(first_date, last_date);
            purc.number = order_number(from.orders);
            // Shipping is paid once per order, online only.
            if (from.orders != OrderStyle::None)
                purc.shipc = m_dice.pick(shipping);
            purc.costs = m_dice.percent(8) ? cents(0.35 + 0.02 * m_dice.below(200)) : 0;
            // Each set of the order carries the number of sets bought with it.
            purc.items = qint64(n);
        }
        for (size_t i = 0; i < n; ++i)
            sets.push_back(make_set(sets, purc, wishlist, lego_shop));
    }

    // earlier is the vector the new set is appended to, so it only holds sets that already exist.
    own_set make_set(const std::vector<own_set> &earlier, const trading &order, bool wishlist,
                     bool lego_shop)
    {
        own_set s;
        // Several copies of one set are common.
        if (!earlier.empty() && m_dice.percent(5)) {
            const own_set &copy = earlier[m_dice.below(quint32(earlier.size()))];
            s.number = copy.number;
            s.version = copy.version;
        } else {
            s.number = set_number();
            s.version = version();
        }
        s.purc = order;
        s.sell = empty_trading();
        const double retail = retail_price();

        if (wishlist) {
            s.template_ = 2;
            if (m_dice.percent(15))
                s.notes = m_dice.pick_text(wish_notes);
            s.last_edit = date_between(first_date, last_date) + time_of_day();
        } else {
            // Free configuration, sealed, sold, given away, lost.
            static constexpr qint64 owned_templates[] = {0, 1, 3, 4, 5};
            // Maps the weighted index to templates 0, 1, 3, 4 and 5; template 2 is kept for
            // wishlist sets.
            s.template_ = owned_templates[m_dice.weighted({53, 37, 5, 3, 2})];
            fill_owned(s, retail, lego_shop);
        }

        // Reminders only fall in 2024 and 2025.
        s.reminder_date = m_dice.percent(3) ? date_between(recent_date, last_date) : no_date;
        s.marker = m_dice.percent(5) ? m_dice.between(1, 31) : 0;
        s.color = m_dice.percent(3) ? m_dice.pick(colours) : no_color;

        // Tags are drawn until that many distinct ones are held; the pool of twelve is larger than
        // the highest count of three, so the loop ends.
        const size_t tags = m_dice.weighted({60, 25, 10, 5});
        while (size_t(s.mytags.size()) < tags) {
            QString tag = m_dice.pick_text(tag_pool);
            if (!s.mytags.contains(tag))
                s.mytags.append(std::move(tag));
        }
        if (m_dice.percent(8)) {
            // Estimates the year by dividing by an average year of 365.25 days. For example,
            // 1262304000 divided by 31557600 is 40, giving 2010. Purchases with a date not above
            // zero use 2015.
            const qint64 year = s.purc.date > 0 ? 1970 + s.purc.date / (365 * day + day / 4) : 2015;
            s.documents.append(
                m_dice.percent(70)
                    ? QStringLiteral("~/Documents/LEGO/Invoices/%1/%2.pdf").arg(year).arg(s.number)
                    : QStringLiteral("~/Pictures/LEGO/%1-%2/").arg(s.number).arg(s.version));
        }
        return s;
    }

    // Template 1 means sealed, with state 1 and condition 1. Templates 3, 4 and 5 map to states
    // 10, 11 and 12, and the others draw a state from 0 to 9. A sealed state fixes packaging,
    // instructions and completeness at 1.
    void fill_owned(own_set &s, double retail, bool lego_shop)
    {
        s.purc.price = paid(retail);
        if (s.template_ == 1) {
            s.state = 1;
            s.purc.condition = 1;
        } else {
            s.purc.condition = qint64(m_dice.weighted({5, 35, 20, 3, 30, 7}));
            switch (s.template_) {
            case 3:
            case 4:
            case 5:
                s.state = s.template_ + 7;
                break;
            default:
                s.state = qint64(m_dice.weighted({2, 25, 10, 5, 40, 5, 3, 2, 7, 1}));
            }
        }
        const bool sealed = s.state == 1;
        s.packaging = sealed ? 1 : qint64(m_dice.weighted({15, 30, 35, 10, 5, 5}));
        s.instructions = sealed ? 1 : qint64(m_dice.weighted({10, 35, 40, 8, 4, 3}));
        s.completeness = sealed ? 1 : qint64(m_dice.weighted({10, 70, 12, 5, 3}));
        s.altern_pieces = m_dice.percent(2) ? m_dice.between(100, 3000) : 0;

        if (m_dice.percent(85))
            s.location = m_dice.pick_text(locations);
        if (m_dice.percent(25))
            s.addition = m_dice.pick_text(additions);
        if (m_dice.percent(60))
            s.mygroup = m_dice.pick_text(groups);
        if (m_dice.percent(9))
            s.notes = m_dice.pick_text(short_notes);
        else if (m_dice.percent(3))
            s.notes = m_dice.pick_text(long_notes);

        if (lego_shop) {
            // 60 percent get -1; of the rest, 20 percent get -2 and the others 0.
            s.vip_points_get = m_dice.percent(60) ? -1 : m_dice.percent(20) ? -2 : 0;
            if (m_dice.percent(5))
                s.vip_points_sub = m_dice.percent(50) ? 750 : 1500;
        }
        if (m_dice.percent(8)) {
            s.cashback_type = qint64(m_dice.below(3));
            // The row is chosen by the cashback type (0 to 2), then one of its three amounts is
            // drawn.
            static constexpr double amounts[][3] = {{2, 3, 5}, {5, 10, 2.5}, {150, 300, 1250}};
            s.cashback = amounts[s.cashback_type][m_dice.below(3)];
        }
        // Only sets in states below 10 are marked for sale; templates 3 to 5 give states 10 to 12.
        s.to_sell = s.state < 10 && m_dice.percent(4) ? 1 : 0;
        if (m_dice.percent(6))
            s.sales_value = cents(retail * (0.8 + 0.01 * m_dice.below(120)));

        // Purchases with a negative date fall back to first_date, so sale dates and edit times are
        // still drawn from a valid range.
        const qint64 bought = s.purc.date >= 0 ? s.purc.date : first_date;
        // Templates 3 and 4 get a buyer, a condition and usually a date; only template 3 also gets
        // a platform, price, shipping and fees. The price is 70 to 249 percent of the higher of
        // retail and paid; for example, 100 with a draw of 30 gives 100.
        if (s.template_ == 3 || s.template_ == 4) {
            s.sell.condition = qint64(m_dice.weighted({5, 30, 25, 0, 30, 10}));
            s.sell.person = m_dice.pick_text(persons);
            s.sell.date = m_dice.percent(90) ? date_between(bought, last_date) : no_date;
            if (s.template_ == 3) {
                s.sell.platform = m_dice.pick_text(sale_platforms);
                s.sell.number = m_dice.percent(60) ? order_number(OrderStyle::Ebay) : QString();
                s.sell.price =
                    cents(std::max(retail, s.purc.price) * (0.7 + 0.01 * m_dice.below(180)));
                s.sell.shipc = m_dice.percent(50) ? 4.99 : 0;
                s.sell.costs = m_dice.percent(40) ? cents(s.sell.price * 0.11) : 0;
            }
        }
        // The last edit falls within 720 days after the purchase, and never after last_date.
        s.last_edit = date_between(bought, std::min(last_date, bought + 720 * day)) + time_of_day();
    }

    QString any_key(const std::vector<own_set> &sets)
    {
        return set_key(sets[m_dice.below(quint32(sets.size()))]);
    }

    // Adds fixed settings, shown columns and five filters. The filter conditions are numeric
    // triples, kept as they stand.
    void collection_extras(collection &c)
    {
        c.vip_stock = 1250;
        c.view_settings = 0x11; // zero values and wishlist sums shown
        c.user_links = {QStringLiteral("https://example.org/lego/{number}-{variant}|0"),
                        QStringLiteral("https://example.net/prices?set={number}|6")};
        // Two columns shown beyond the defaults, one widened.
        for (column &col : c.columns) {
            if (col.valID == 26 || col.valID == 12)
                col.cHide = 0;
            if (col.valID == 4)
                col.width = 310;
        }

        filter wanted;
        wanted.name = QStringLiteral("Wishlist under 50");
        wanted.condis = {{91, 9, QStringLiteral("2")}, {22, 11, QStringLiteral("50")}};
        filter sold;
        sold.name = QStringLiteral("Sold with profit");
        sold.condis = {{29, 9, QStringLiteral("10")}, {45, 13, QStringLiteral("0")}};
        filter attic;
        attic.name = QStringLiteral("Dachboden / Étagère");
        attic.logic = 1;
        attic.condis = {{26, 1, QStringLiteral("Attic")}, {26, 5, QStringLiteral("Étagère")}};
        filter gifts;
        gifts.name = QStringLiteral("Gifts, not Star Wars");
        gifts.sensitiv = 1;
        gifts.condis = {{55, 17, QStringLiteral("gift")}, {56, 4, QStringLiteral("Star Wars")}};
        filter old;
        old.name = QStringLiteral("Bought before 2010");
        old.invert = 1;
        old.condis = {{6, 14, QStringLiteral("01.01.2010")}};
        c.filters = {wanted, sold, attic, gifts, old};

        // any_key indexes into the sets, so an empty collection must stop here.
        if (c.sets.empty())
            return;
        // One extra per 500 sets, kept between 3 and 40. For example, 1000 sets gives 2, raised to
        // 3; 50000 sets gives 100, capped at 40.
        const size_t extras = std::clamp<size_t>(c.sets.size() / 500, 3, 40);
        for (size_t i = 0; i < extras; ++i) {
            // A key drawn twice only overwrites its earlier price, so there can be fewer overrides
            // than rounds.
            c.UVP_overwrite.insert(any_key(c.sets), price_points[m_dice.below(10)]);
            c.extra_figs.append(
                any_key(c.sets) +
                QStringLiteral(":sw%1").arg(m_dice.between(1, 1300), 4, 10, QLatin1Char('0')));
            // Rounds 0, 4, 8 and so on each add a gear set.
            if (i % 4 == 0)
                c.gear_sets.append(any_key(c.sets));
        }
    }

    Dice m_dice;
    size_t m_count;
    QString m_wishlist;
};

} // namespace

collection generate_collection(size_t set_count, quint32 seed)
{
    return Generator(set_count, seed).run();
}

// json_format is stored into the caller's collection before writing. The fixed clock makes the
// saved time the same on every run. Returns the written file's size, or -1 when writing fails;
// error is passed on to write_collection_file.
qint64 write_collection(const QString &path, collection &c, qint64 json_format, QString *error)
{
    c.json_format = json_format;
    const FixedClock clock(generated_save_time);
    if (!write_collection_file(path, c, clock, error))
        return -1;
    return file_size(path);
}

} // namespace tandora::bench
