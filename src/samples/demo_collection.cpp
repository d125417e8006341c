// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/demo_collection.h"

#include "core/texts.h"
#include "editing/templates.h"
#include "properties/catalogue.h"
#include "properties/column_layout.h"

#include <algorithm>
#include <cmath>

namespace tandora {

namespace {

using namespace demo;

// A place sets are bought from. online decides whether the purchase gets an order number and
// shipping. brand_store decides VIP points. order_prefix starts the online order numbers.
struct shop
{
    const char *name;
    bool online;
    bool brand_store; // VIP points
    const char *order_prefix;
};
// Positions matter: shop_weights is matched by index, and add_order treats indexes 5, 6 and 7 as
// second-hand sellers.
constexpr shop shops[] = {
    {"Brand store Kingsgate", false, true, ""}, {"Brand store online", true, true, "BS"},
    {"Toy Corner", false, false, ""},           {"Bricks & More", true, false, "BM-"},
    {"Big Box Megastore", true, false, "MG"},   {"Marketplace", true, false, "MP"},
    {"Second-hand fair", false, false, ""},     {"Brick exchange", true, false, "BX"},
    {"Corner supermarket", false, false, ""},
};
// This array needs one weight per shop, in the same order. The weights add up to 91.
constexpr quint32 shop_weights[] = {14, 18, 12, 10, 12, 9, 6, 6, 4};

// The text pools below are drawn from with pick_text.
constexpr const char *sellers[] = {"J. Hartley", "brickfan_88",  "M. Okafor",
                                   "Lena W.",    "retro_bricks", "P. Novak"};
constexpr const char *buyers[] = {"D. Fielding", "collector_kim", "A. Rossi", "T. Brennan",
                                  "R. Chen"};
constexpr const char *sale_platforms[] = {"Marketplace", "Brick exchange", "Local ad",
                                          "Second-hand fair"};
constexpr const char *locations[] = {"Living room", "Loft",   "Office shelf",
                                     "Spare room",  "Garage", "Kids' room"};
constexpr const char *additions[] = {"Box 1",     "Box 2",         "Box 3",        "Box 4",
                                     "Top shelf", "Glass cabinet", "Under the bed"};
constexpr const char *groups[] = {"Display", "Kids' sets", "Investment", "Christmas",
                                  "Parts for projects"};
constexpr const char *tag_pool[] = {"gift",    "display",   "to build",   "birthday",
                                    "bargain", "exclusive", "second copy"};
constexpr const char *notes_pool[] = {
    "Box has a small dent on one corner.",
    "Bought during the double points weekend.",
    "Instructions kept in the folder on the office shelf.",
    "Built once, then packed away with the bags labelled.",
    "Missing: 1x 2x4 plate in red (ordered).",
    "Present from grandma.",
    "Stickers applied, slightly crooked on the sign.",
    "Keep sealed for the collection.",
};
constexpr const char *reminder_notes[] = {
    "Return window of the shop ends.",        "Check the price before the set retires.",
    "Parts order should have arrived.",       "Get the set back from Sam.",
    "Sell before the new version comes out.",
};

// Rounds to two decimals. For example, 23.994 becomes 23.99.
double cents(double v)
{
    return std::round(v * 100) / 100;
}

// All draws come from one Dice with a fixed seed, taken in a fixed order. Reordering or adding any
// draw changes every set generated after it.
class Builder
{
public:
    // now is cut back to midnight. For example, 1000000 seconds becomes 11 days, which is 950400.
    Builder(int set_count, qint64 now)
        : m_dice(20240611)
        , m_count(set_count)
        , m_today(now / day * day)
        , m_texts(british_english_texts())
    {
        // The catalogue holds four fifths of the set count, and at least 8 models. That makes more
        // sets than models, so some models are bought again. For example, 100 sets use 80 models.
        m_models = make_models(m_dice, std::max(8, set_count * 4 / 5), year_of(m_today));
    }

    // Sets must exist before reminders and extras are added. The columns and filters are laid over
    // what reset_collection creates.
    collection run()
    {
        collection c;
        reset_collection(c, m_texts);
        c.backup_steps = 3;
        // The latest edits first: the wishlist entries, which have no purchase date, mix in.
        c.sort_col = prop::last_edit;
        c.sort_dir = sort_order::descending;
        c.vip_stock = 450;
        // Shop and seller in one column, and where the set is kept, instead of the separate ones.
        show_columns(c);
        // Each order adds at most the remaining number of sets, and a wishlist entry adds exactly
        // one, so the loop ends on exactly m_count.
        while (int(c.sets.size()) < m_count)
            add_order(c.sets, std::min(m_count - int(c.sets.size()), order_size()));
        add_reminders(c.sets);
        add_extras(c);
        return c;
    }

    const std::vector<model> &models() const { return m_models; }

private:
    // The weighted index 0 to 3 gives orders of 1 to 4 items, most of them single sets.
    int order_size() { return 1 + int(m_dice.weighted({75, 15, 7, 3})); }

    const model &any_model()
    {
        // A few favourites get bought more than once.
        if (!m_bought.empty() && m_dice.percent(6))
            return m_models[m_bought[m_dice.below(quint32(m_bought.size()))]];
        // New models are taken in catalogue order until all have been used. After that they are
        // drawn at random, and those draws can repeat.
        const size_t at = m_next_model < m_models.size()
                              ? m_next_model++
                              : size_t(m_dice.below(quint32(m_models.size())));
        m_bought.push_back(at);
        return m_models[at];
    }

    qint64 purchase_date(const model &m)
    {
        // The window starts at 15 January of the release year, but no earlier than nine years
        // back. It ends two days before today, and if the window is empty, that end date is
        // returned.
        const qint64 from = std::max(date_of(m.year, 1, 15), m_today - 9 * 365 * day);
        const qint64 to = m_today - 2 * day;
        if (to <= from)
            return to;
        // Most sets are bought within a year or two of their release.
        const int span = int((to - from) / day) + 1;
        // 80 % of purchases fall within the first 600 days of the window. The rest are spread over
        // all of it.
        return from +
               qint64(m_dice.below(quint32(m_dice.percent(80) ? std::min(span, 600) : span))) * day;
    }

    void add_order(std::vector<own_set> &sets, int n)
    {
        const model &first = any_model();
        // A wishlist entry replaces the whole order and has no purchase trading.
        if (m_dice.percent(8)) {
            own_set wish = new_set(first);
            apply_template(wish, template_code::wishlist, m_texts);
            if (m_dice.percent(40))
                wish.notes = m_dice.percent(50) ? QStringLiteral("Wait for a sale.")
                                                : QStringLiteral("Birthday wish.");
            // The wishlist date is set 3 to 400 days back, at 19:00.
            wish.last_edit = m_today - qint64(m_dice.between(3, 400)) * day + 19 * 3600;
            sets.push_back(std::move(wish));
            return;
        }
        const size_t s = m_dice.weighted(shop_weights);
        const shop &from = shops[s];
        trading purc;
        purc.platform = QString::fromUtf8(from.name);
        // Indexes 5 to 7 are Marketplace, Second-hand fair and Brick exchange.
        const bool second_hand = s == 5 || s == 6 || s == 7;
        if (second_hand)
            purc.person = m_dice.pick_text(sellers);
        purc.date = purchase_date(first);
        if (from.online) {
            purc.number = QString::fromUtf8(from.order_prefix) +
                          QString::number(m_dice.between(1000000, 9999999));
            // The parser reads this as (n > 2 || percent) ? 0 : …. When n > 2, the 40 % draw is
            // skipped, which shifts the dice sequence. Orders of more than two items, and 40 % of
            // the others, ship free. The rest pay 3.95 or 4.99.
            purc.shipc = n > 2 || m_dice.percent(40) ? 0 : m_dice.percent(50) ? 3.95 : 4.99;
        }
        purc.items = n;
        // Every item carries a copy of the same purchase. The purchase date was chosen from the
        // first model's release year.
        for (int i = 0; i < n; ++i) {
            const model &m = i == 0 ? first : any_model();
            sets.push_back(owned_set(m, purc, from, second_hand));
        }
    }

    own_set new_set(const model &m)
    {
        own_set set;
        set.number = m.number;
        set.version = m.variant;
        set.purc = empty_trading();
        set.sell = empty_trading();
        set.reminder_date = no_date;
        set.color = no_color;
        return set;
    }

    own_set owned_set(const model &m, const trading &purc, const shop &from, bool second_hand)
    {
        own_set set = new_set(m);
        set.purc = purc;
        // Second-hand sets cost 50 % to 89 % of the price. 35 % of new sets cost 80 % to 94 %. The
        // rest are bought at full price.
        const double discount = second_hand          ? 0.5 + 0.01 * m_dice.below(40)
                                : m_dice.percent(35) ? 0.8 + 0.01 * m_dice.below(15)
                                                     : 1.0;
        set.purc.price = cents(m.price * discount);
        set.purc.condition = second_hand ? (m_dice.percent(70) ? 4 : 5) : 2;
        if (from.brand_store)
            set.vip_points_get = m_dice.percent(15) ? -2 : -1;
        if (from.brand_store && m_dice.percent(8))
            set.vip_points_sub = 750;
        if (!from.brand_store && !second_hand && m_dice.percent(7)) {
            // The draw 0, 1 or 2 is compared with the cashback codes. Percent gives 5, amount
            // gives 10, and anything else gives 300.
            set.cashback_type = qint64(m_dice.below(3));
            set.cashback = set.cashback_type == cashback_code::percent  ? 5
                           : set.cashback_type == cashback_code::amount ? 10
                                                                        : 300;
        }

        const int roll = int(m_dice.below(100));
        // New sets with a roll under 30 stay sealed. Second-hand sets with such a roll fall
        // through to assembled. For example, a roll of 75 gives opened.
        if (!second_hand && roll < 30) {
            apply_template(set, template_code::sealed, m_texts);
        } else {
            set.state = roll < 70   ? state_code::assembled
                        : roll < 78 ? state_code::opened
                        : roll < 83 ? state_code::under_construction
                        : roll < 93 ? state_code::packed_up
                                    : state_code::loose_parts_set;
            set.packaging = second_hand ? m_dice.between(0, 4) : m_dice.between(1, 2);
            set.instructions = second_hand ? m_dice.between(0, 3) : m_dice.between(1, 2);
            // A purchase condition of 5 always gives completeness 2. Otherwise completeness is 1
            // in 95 % of cases and 3 in the rest.
            set.completeness = set.purc.condition == 5 ? 2 : m_dice.percent(95) ? 1 : 3;
        }
        set.location = m_dice.pick_text(locations);
        if (m_dice.percent(45))
            set.addition = m_dice.pick_text(additions);
        if (m_dice.percent(55))
            set.mygroup = m_dice.pick_text(groups);
        if (m_dice.percent(12))
            set.notes = m_dice.pick_text(notes_pool);
        // 40 % of sets get one or two distinct tags. The loop ends because the pool has seven
        // tags.
        const int tags = m_dice.percent(60) ? 0 : int(m_dice.between(1, 2));
        while (set.mytags.size() < tags) {
            const QString tag = m_dice.pick_text(tag_pool);
            if (!set.mytags.contains(tag))
                set.mytags.append(tag);
        }
        // Sets marked for sale ask 110 % to 169 % of the price. Failing that, 10 % of retired sets
        // get a value of 130 % to 219 %.
        if (m_dice.percent(5)) {
            set.to_sell = 1;
            set.sales_value = cents(m.price * (1.1 + 0.01 * m_dice.below(60)));
        } else if (m.retired && m_dice.percent(10)) {
            set.sales_value = cents(m.price * (1.3 + 0.01 * m_dice.below(90)));
        }
        if (m_dice.percent(4))
            set.marker = m_dice.between(1, 3);
        if (m_dice.percent(3))
            set.color = 0x8ae0ff; // pale yellow; red is the lowest byte

        // Some sets have left the collection.
        const int gone = int(m_dice.below(100));
        // On one roll, 0 to 6 sells the set, 7 to 8 gives it away, and 9 loses it unless it is
        // sealed. 10 to 11 lends it out, but only if it is assembled.
        if (gone < 7)
            sell(set, m);
        else if (gone < 9)
            give_away(set);
        else if (gone < 10 && set.state != state_code::sealed)
            apply_template(set, template_code::lost, m_texts);
        else if (gone < 12 && set.state == state_code::assembled)
            set.state = state_code::lent_out;

        // The last edit falls 0 to 30 days after purchase, between 08:00 and 22:00. It is never
        // later than 20:00 yesterday.
        set.last_edit = std::min(m_today - day + 20 * 3600,
                                 set.purc.date + qint64(m_dice.between(0, 30)) * day +
                                     qint64(m_dice.between(8, 22)) * 3600);
        if (has_date(set.sell.date))
            set.last_edit = std::max(set.last_edit, set.sell.date + 18 * 3600);
        return set;
    }

    qint64 later_date(qint64 after)
    {
        // The span is the number of whole days from after to yesterday, at least 1. The result
        // lies 1 to span days after after. For example, ten days ago gives a date between nine
        // days ago and yesterday.
        const qint64 span = std::max<qint64>(1, (m_today - day - after) / day);
        return after + (qint64(m_dice.below(quint32(span))) + 1) * day;
    }

    void sell(own_set &set, const model &m)
    {
        // The state is read before apply_template changes it. Sealed sets sell in condition 1 for
        // 120 % to 179 % of the price; others sell in condition 4 for 60 % to 99 %.
        const qint64 condition = set.state == state_code::sealed ? 1 : 4;
        apply_template(set, template_code::sold, m_texts);
        set.sell.condition = condition;
        set.sell.platform = m_dice.pick_text(sale_platforms);
        set.sell.person = m_dice.pick_text(buyers);
        set.sell.date = later_date(set.purc.date);
        set.sell.price = cents(m.price * (condition == 1 ? 1.2 + 0.01 * m_dice.below(60)
                                                         : 0.6 + 0.01 * m_dice.below(40)));
        // Sales outside the fair get an order number, 4.99 shipping and 8 % costs.
        if (set.sell.platform != QLatin1StringView("Second-hand fair")) {
            set.sell.number = QString::number(m_dice.between(100000, 999999));
            set.sell.shipc = 4.99;
            set.sell.costs = cents(set.sell.price * 0.08);
        }
    }

    void give_away(own_set &set)
    {
        apply_template(set, template_code::given_away, m_texts);
        set.sell.person =
            m_dice.percent(50) ? QStringLiteral("Nephew Tom") : QStringLiteral("School fair");
        set.sell.date = later_date(set.purc.date);
    }

    // A few reminders are overdue, a few due in the coming days, some later.
    void add_reminders(std::vector<own_set> &sets)
    {
        // The offsets are in days from today. For each offset, up to 50 steps of 7 to 31 sets wrap
        // around the list, skipping wishlist entries, gone sets and sets that already have a
        // reminder. If no set qualifies, that offset is dropped. sets must not be empty, which the
        // clamp in demo_collection ensures.
        static constexpr int offsets[] = {-12, -3, 0, 2, 5, 9, 30, 75, 160};
        size_t at = 0;
        for (int offset : offsets) {
            for (int tries = 0; tries < 50; ++tries) {
                // The position carries over from one offset to the next, so reminders spread
                // through the list.
                at = (at + size_t(m_dice.between(7, 31))) % sets.size();
                own_set &set = sets[at];
                if (set.template_ == template_code::wishlist || is_gone(set.state) ||
                    has_date(set.reminder_date))
                    continue;
                set.reminder_date = m_today + qint64(offset) * day;
                const QString why = m_dice.pick_text(reminder_notes);
                // A reminder reason is added as a new line below any existing notes.
                set.notes = set.notes.isEmpty() ? why : set.notes + u'\n' + why;
                break;
            }
        }
    }

    void show_columns(collection &c)
    {
        // Listed columns move to the front in this order and are shown. Ids not present in the
        // column list are skipped.
        static constexpr qint64 shown[] = {prop::index,
                                           prop::set_key,
                                           prop::name,
                                           prop::theme,
                                           prop::year,
                                           prop::purchase_date,
                                           prop::purchase_platform,
                                           prop::purchase_total,
                                           prop::retail_price,
                                           prop::price_difference_percent,
                                           prop::state,
                                           prop::location_addition,
                                           prop::mytags,
                                           prop::has_notes};
        std::vector<column> front;
        for (qint64 id : shown) {
            const auto it = std::find_if(c.columns.begin(), c.columns.end(),
                                         [id](const column &col) { return col.valID == id; });
            if (it == c.columns.end())
                continue;
            column col = *it;
            col.cHide = 0;
            front.push_back(col);
            // The iterator is used only before erase, and find_if starts again on each pass.
            c.columns.erase(it);
        }
        for (column &col : c.columns)
            col.cHide = 1;
        c.columns.insert(c.columns.begin(), front.begin(), front.end());
    }

    void add_extras(collection &c)
    {
        auto condition = [](qint64 id, qint64 op, const char *text) {
            return condi{id, op, QString::fromUtf8(text)};
        };
        filter wishlist{
            QStringLiteral("Wishlist under 50"),
            0,
            0,
            0,
            {condition(prop::set_template, 9, "2"), condition(prop::retail_price, 11, "50")}};
        filter sold{QStringLiteral("Sold with profit"),
                    0,
                    0,
                    0,
                    {condition(prop::state, 9, "10"), condition(prop::profit, 13, "0")}};
        filter loft{QStringLiteral("Sealed in the loft"),
                    0,
                    0,
                    0,
                    {condition(prop::state, 9, "1"), condition(prop::location, 1, "Loft")}};
        filter large{QStringLiteral("Large sets"),
                     0,
                     0,
                     0,
                     {condition(prop::pieces, 14, "1000"), condition(prop::set_template, 10, "2")}};
        filter modular{
            QStringLiteral("Main Street or Rail Works"),
            1,
            0,
            0,
            {condition(prop::theme, 3, "Main Street"), condition(prop::theme, 3, "Rail Works")}};
        filter gifts{QStringLiteral("Gifts"), 0, 0, 0, {condition(prop::mytags, 17, "gift")}};
        // Filters are stored in this order, not in the order they are declared.
        c.filters = {wishlist, large, modular, loft, sold, gifts};

        // An own retail price for a set bought abroad, and a figure that came with a set.
        const auto owned = std::find_if(c.sets.begin(), c.sets.end(), [](const own_set &set) {
            return set.template_ != template_code::wishlist;
        });
        if (owned != c.sets.end())
            c.UVP_overwrite.insert(set_key(*owned), 74.99);
        // The first catalogue model that has figures and whose number appears among the sets adds
        // one extra figure. For example, "91203-1:CSR001". Wishlist entries count as a match too.
        for (const model &m : m_models) {
            if (!m.figures.empty() &&
                std::find_if(c.sets.begin(), c.sets.end(), [&](const own_set &set) {
                    return set.number == m.number;
                }) != c.sets.end()) {
                c.extra_figs.append(key_of(m) + u':' +
                                    figure_number(m.theme, m.figures.front()).toUpper());
                break;
            }
        }
    }

    // The single source of every random draw; see the class comment for why the order of draws
    // matters.
    Dice m_dice;
    int m_count;
    qint64 m_today;
    const Texts &m_texts;
    std::vector<model> m_models;
    // Indices into m_models of models bought through the new or random path. A repeat purchase is
    // not recorded again.
    std::vector<size_t> m_bought;
    size_t m_next_model = 0;
};

} // namespace

DemoCollection demo_collection(int set_count, qint64 now)
{
    // The set count is clamped to between 1 and max_demo_sets, so add_reminders always has sets.
    Builder builder(std::clamp(set_count, 1, max_demo_sets), now);
    collection c = builder.run();
    // The catalogue goes out with the collection so that its set data can be produced with
    // catalogue_entry.
    return {.c = std::move(c), .catalogue = builder.models()};
}

} // namespace tandora
