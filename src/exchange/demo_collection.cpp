// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/demo_collection.h"

#include "core/clock.h"
#include "core/folders.h"
#include "core/texts.h"
#include "editing/templates.h"
#include "properties/catalogue.h"
#include "properties/column_layout.h"
#include "services/bricklink_pages.h"
#include "store/cache_records.h"
#include "store/collection_file.h"

#include <QBuffer>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <vector>

namespace tandora {

namespace {

// Dates in this file are seconds since the epoch in UTC. Dividing by day and multiplying back
// truncates a time to midnight. For example, now / day * day gives the start of the current UTC
// day.
constexpr qint64 day = 86400;

// A small generator of its own: the same numbers on every platform and library.
class Dice
{
public:
    // The seed fixes the whole sequence of draws. The same seed and the same order of calls give
    // the same numbers every time.
    explicit Dice(quint64 seed)
        : m_state(seed)
    {
    }
    quint32 next()
    {
        // This is a 64-bit linear congruential step. Unsigned overflow wraps modulo 2^64, which is
        // defined behaviour. Only the top 31 bits are returned, because the low bits of such a
        // generator repeat with short periods.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(m_state >> 33);
    }
    // This gives a value in [0, n). For n of 0 or less it returns 0 without drawing, so the draws
    // that follow are not shifted.
    int below(int n) { return n <= 0 ? 0 : int(next() % quint32(n)); }
    // Both ends are included. For example, between(3, 5) is 3 + below(3), which gives 3, 4 or 5.
    int between(int from, int to) { return from + below(to - from + 1); }
    // This is true with a chance of p in 100. below(100) gives 0..99, so a p of 0 is never true
    // and a p of 100 is always true.
    bool percent(int p) { return below(100) < p; }
    // The array size is deduced from the array type, so only real arrays can be passed, not
    // pointers. One value is drawn per call.
    template<typename T, size_t N> const T &pick(const T (&items)[N])
    {
        return items[size_t(below(int(N)))];
    }

private:
    quint64 m_state;
};

// One invented theme. Its index in themes() is stored in model::theme and built into set numbers.
struct theme_row
{
    // The theme name, which is written to the set file and shown on the preview picture.
    const char *theme;
    const char *group;
    const char *subtheme;
    // This is put before the three-digit figure number. The theme with an empty prefix also has no
    // figures.
    const char *figure_prefix;
    // 0xRRGGBB, used for the picture background, the title bar and minifigure legs.
    QRgb colour;
    // The relative chance of this theme in make_models. It is weighed against the sum of all the
    // weights, not against 100.
    int weight; // share of the collection
    // Set names are one entry of first, a space, and one entry of second.
    std::vector<const char *> first;
    std::vector<const char *> second;
    // model::figures holds indices into this list.
    std::vector<const char *> figures;
};

// Invented themes: the names are made of a first and a second part.
// clang-format off
const std::vector<theme_row> &themes()
{
    // The table is built once, on the first call. The row order matters: a row's index decides its
    // block of set numbers (91000 + index × 100) and its figure colours. Reordering the rows
    // changes every set number and picture.
    static const std::vector<theme_row> rows = {
        {"Harbour Town", "Town life", "Harbour", "hbt", 0x2f6fb0, 14,
         {"Harbour", "Seaside", "Coastal"},
         {"Lighthouse", "Fish Market", "Ferry Terminal", "Crane", "Lifeboat Station",
          "Ice Cream Kiosk", "Sailing Club", "Tugboat", "Café", "Container Ship", "Rescue Boat",
          "Pier"},
         {"Harbour Master", "Lighthouse Keeper", "Fisherwoman", "Ferry Captain",
          "Coastguard Pilot", "Ice Cream Seller", "Sailor", "Crane Operator", "Diver",
          "Tourist with Camera"}},
        {"Star Voyagers", "Space", "Explorers", "svy", 0x3b2f7a, 12,
         {"Comet", "Nebula", "Lunar", "Orbital"},
         {"Cruiser", "Base", "Station", "Miner", "Rover", "Starfighter", "Launch Tower", "Hauler",
          "Lab", "Shuttle", "Outpost", "Probe"},
         {"Star Pilot", "Station Commander", "Robot Helper", "Moon Miner", "Alien Trader",
          "Space Engineer", "Navigator", "Android Scout"}},
        {"Castle Realms", "Historic", "Knights", "csr", 0x7a6a50, 10,
         {"King's", "Knights'", "Village", "Forest"},
         {"Keep", "Forge", "Gatehouse", "Watchtower", "Mill", "Tournament", "Carriage", "Hideout",
          "Tower", "Stables", "Market", "Chapel"},
         {"Knight in Blue", "Queen", "Blacksmith", "Archer", "Miller", "Court Jester",
          "Forest Outlaw", "Dragon Keeper"}},
        {"Rail Works", "Model making", "Trains", "rlw", 0x8a2b2b, 7,
         {"Mountain", "Country", "City", "Coastal"},
         {"Express", "Goods Yard", "Station", "Shunter", "Sleeper Train", "Signal Box",
          "Level Crossing", "Tram Depot", "Freight Train", "Engine Shed"},
         {"Engine Driver", "Conductor", "Station Master", "Signal Operator", "Passenger"}},
        {"Expert Machines", "Technical", "Vehicles", "exm", 0x4a4a4a, 9,
         {"Heavy Duty", "Rally", "Rescue", "Construction"},
         {"Excavator", "Car", "Tow Truck", "Crane", "Tractor", "Buggy", "Fire Engine", "Motorbike",
          "Dump Truck", "Bulldozer"},
         {"Test Driver", "Site Engineer"}},
        {"Botanical Garden", "Model making", "Flowers", "", 0x3f7f3a, 6,
         {"Wild", "Spring", "Summer", "Autumn"},
         {"Orchid", "Bouquet", "Bonsai", "Succulents", "Sunflowers", "Blossom", "Roses", "Tulips"},
         {}},
        {"Pirate Shores", "Historic", "Pirates", "psh", 0x1f5f5f, 7,
         {"Barracuda", "Skull", "Governor's", "Smugglers'", "Shark"},
         {"Brig", "Island", "Fort", "Cove", "Raft", "Reef", "Tavern", "Lookout"},
         {"Pirate Captain", "Quartermaster", "Governor", "Redcoat Soldier", "Deckhand",
          "Mermaid"}},
        {"Arctic Expedition", "Adventure", "Polar", "arx", 0x5f8fb0, 5,
         {"Polar", "Glacier", "Tundra"},
         {"Ice Breaker", "Research Camp", "Snow Crawler", "Helicopter", "Sled Team", "Base",
          "Drill Rig"},
         {"Polar Explorer", "Scientist", "Pilot", "Snow Mechanic"}},
        {"Dino Valley", "Adventure", "Dinosaurs", "dnv", 0x6f8a2a, 7,
         {"Raptor", "Volcano", "Jungle", "Fossil", "Triceratops"},
         {"Rescue", "Lab", "Jeep Chase", "Dig Site", "Enclosure", "Escape", "Outpost"},
         {"Park Ranger", "Palaeontologist", "Jungle Guide", "Vet", "Photographer"}},
        {"Main Street", "Model making", "Modular buildings", "mst", 0xa0602a, 9,
         {"Corner", "Old", "Grand", "Little"},
         {"Bakery", "Post Office", "Music Shop", "Town Hall", "Bookshop", "Tailor's", "Cinema",
          "Detective's Office", "Toy Shop", "Barber's", "Hotel", "Fire Station"},
         {"Baker", "Postwoman", "Musician", "Mayor", "Bookseller", "Tailor", "Detective",
          "Waiter", "Child with Balloon"}},
        {"Festive", "Seasonal", "Winter", "fst", 0xa02a3a, 5,
         {"Winter", "Gingerbread", "Snowy", "Holiday"},
         {"Cottage", "House", "Market", "Train", "Workshop", "Village Square"},
         {"Skater", "Snowman Builder", "Carol Singer", "Gingerbread Baker"}},
    };
    return rows;
}
// clang-format on

constexpr double price_points[] = {9.99,  14.99, 19.99, 29.99,  39.99,  49.99,  59.99,
                                   79.99, 89.99, 99.99, 129.99, 149.99, 179.99, 229.99};

// A set of the invented catalogue.
struct model
{
    // Five digits made by make_models. It is the first part of the key "number-variant".
    QString number;
    // No code in this file changes the variant, so every key ends in "-1".
    qint64 variant = 1;
    QString name;
    // An index into themes().
    size_t theme = 0;
    int year = 0;
    qint64 pieces = 0;
    // This is also one of price_points when it is made.
    double price = 0; // in pounds; the other regions follow from it
    // A retired set gets a "dateLastAvailable" in each region of its set file.
    bool retired = false;
    std::vector<size_t> figures; // into the theme's figure names
    int special = -1;            // the first figure comes in a variant of this set only
    // 40000 + 7 × the model's index. It also chooses the launch month and the barcode digits in
    // set_file_text.
    qint64 set_id = 0;
};

struct shop
{
    // The platform text of the purchase.
    const char *name;
    // Only online shops get an order number and a shipping charge.
    bool online;
    bool brand_store; // VIP points
    // This is put before a seven-digit order number. It is empty for shops that are not online.
    const char *order_prefix;
};
// The order matters: add_order treats indices 5, 6 and 7 as second-hand, and shop_weights is
// parallel to this array.
constexpr shop shops[] = {
    {"Brand store Kingsgate", false, true, ""}, {"Brand store online", true, true, "BS"},
    {"Toy Corner", false, false, ""},           {"Bricks & More", true, false, "BM-"},
    {"Big Box Megastore", true, false, "MG"},   {"Marketplace", true, false, "MP"},
    {"Second-hand fair", false, false, ""},     {"Brick exchange", true, false, "BX"},
    {"Corner supermarket", false, false, ""},
};
// One weight per shop, in the order of shops. add_order walks these weights against a draw from
// below(100).
constexpr int shop_weights[] = {14, 18, 12, 10, 12, 9, 6, 6, 4};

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

// Rounds to whole cents. For example, 49.99 × 0.85 = 42.4915, which becomes 4249.15, rounds to
// 4249, and gives 42.49.
double cents(double v)
{
    return std::round(v * 100) / 100;
}

// Midnight UTC of the given day, as seconds since the epoch.
qint64 date_of(int year, int month, int d)
{
    return QDateTime(QDate(year, month, d), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
}

// The year is taken in UTC, matching date_of, so a midnight made by date_of returns its own year.
int year_of(qint64 date)
{
    return QDateTime::fromSecsSinceEpoch(date, QTimeZone::utc()).date().year();
}

// The time part is literal text, so any time of day in date is dropped and always shown as
// midnight.
QString iso_date(qint64 date)
{
    return QDateTime::fromSecsSinceEpoch(date, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd'T'00:00:00'Z'"));
}

// The invented catalogue: enough different sets that most of the collection's are unique.
std::vector<model> make_models(Dice &dice, int count, int this_year)
{
    // The total weight is drawn against, then walked row by row. For a roll of 30, the walk goes
    // 30 − 14 = 16 (t = 1), then 16 − 12 = 4 (t = 2). Since 4 is below 10, the result is the third
    // theme.
    const std::vector<theme_row> &rows = themes();
    int weights = 0;
    for (const theme_row &row : rows)
        weights += row.weight;
    std::vector<model> models;
    // There is one flag per first × second combination in each theme, so no name is made twice
    // within a theme.
    std::vector<std::vector<bool>> used(rows.size());
    for (size_t t = 0; t < rows.size(); ++t)
        used[t].assign(rows[t].first.size() * rows[t].second.size(), false);
    // Numbers start at 1 within each theme's block of 100.
    std::vector<int> next_number(rows.size(), 1);
    // Counts how many special variants each first figure of a theme has had. This count gives the
    // next suffix letter.
    std::map<std::pair<size_t, size_t>, int> variants; // theme and figure: variants made
    // Each rejected draw counts as a miss. The loop stops after 10000 misses, so when names or
    // numbers run out fewer than count models are returned.
    int misses = 0;
    while (int(models.size()) < count && misses < 10000) {
        int roll = dice.below(weights);
        size_t t = 0;
        while (roll >= rows[t].weight) {
            roll -= rows[t].weight;
            ++t;
        }
        const theme_row &row = rows[t];
        const int a = dice.below(int(row.first.size()));
        const int b = dice.below(int(row.second.size()));
        // The flat index of the name. For example, with 12 second parts, a = 1 and b = 3 give 1 ×
        // 12 + 3 = 15.
        const size_t combination = size_t(a) * row.second.size() + size_t(b);
        // This rejects a name already used, or a theme that has used all its 99 numbers. Without
        // the second check, numbers would spill into the next theme's block.
        if (used[t][combination] || next_number[t] > 99) {
            ++misses;
            continue;
        }
        used[t][combination] = true;
        model m;
        m.theme = t;
        m.name = QString::fromUtf8(row.first[size_t(a)]) + u' ' +
                 QString::fromUtf8(row.second[size_t(b)]);
        // The postfix increment takes the number, then moves to the next one. For example, the
        // third model of theme 2 gets 91000 + 200 + 3 = 91203.
        m.number = QString::number(91000 + int(t) * 100 + next_number[t]++);
        // A year from eight years back up to this year, both included.
        m.year = dice.between(this_year - 8, this_year);
        m.price = dice.pick(price_points);
        // Between 7 and 12 pieces per pound, truncated. For example, 49.99 × 90 / 10 = 449.91,
        // which becomes 449 pieces.
        m.pieces = qint64(m.price * dice.between(70, 120) / 10);
        // A set from three or more years back is always retired. One from the previous two years
        // is retired with a chance of 30 in 100. One from this year is never retired.
        m.retired = m.year < this_year - 2 || (m.year < this_year && dice.percent(30));
        m.set_id = 40000 + qint64(models.size()) * 7;
        if (!row.figures.empty()) {
            // Below 15 pounds a set gets 0 or 1 figures. Otherwise it gets 1 up to 2 + price / 40.
            // For example, 129.99 gives 1..5, capped by how many figures the theme has.
            const int wanted = std::min<int>(int(row.figures.size()),
                                             m.price < 15 ? dice.between(0, 1)
                                                          : dice.between(1, 2 + int(m.price / 40)));
            // Draws are repeated until the figures are distinct. The loop ends because wanted
            // never exceeds the number of figure names.
            while (int(m.figures.size()) < wanted) {
                const size_t f = size_t(dice.below(int(row.figures.size())));
                if (std::find(m.figures.begin(), m.figures.end(), f) == m.figures.end())
                    m.figures.push_back(f);
            }
            // After sorting, the front holds the lowest figure index, which is the one a special
            // variant applies to.
            std::sort(m.figures.begin(), m.figures.end());
            // Half of the sets from 60 pounds up get a special variant. The count per theme and
            // figure, modulo 26, becomes a letter from a to z in write_demo.
            if (!m.figures.empty() && m.price >= 60 && dice.percent(50))
                m.special = variants[{t, m.figures.front()}]++ % 26;
        }
        models.push_back(std::move(m));
    }
    return models;
}

// The theme prefix followed by the 1-based figure index, padded to three digits. For example,
// prefix "svy" and figure 0 give "svy001".
QString figure_number(size_t theme, size_t figure)
{
    return QString::fromUtf8(themes()[theme].figure_prefix) +
           QStringLiteral("%1").arg(figure + 1, 3, 10, QLatin1Char('0'));
}

// The key is number, hyphen, variant. For example, "91203-1".
QString key_of(const model &m)
{
    return m.number + u'-' + QString::number(m.variant);
}

class Builder
{
public:
    // The seed is fixed, so equal set_count and now give an equal collection. m_dice must be
    // constructed before m_models, because the body draws from it.
    Builder(int set_count, qint64 now)
        : m_dice(20240611)
        , m_count(set_count)
        , m_today(now / day * day)
        , m_texts(british_english_texts())
    {
        // The catalogue has about four models for every five sets, and at least 8. Once any_model
        // has used each model, further sets repeat models at random.
        m_models = make_models(m_dice, std::max(8, set_count * 4 / 5), year_of(m_today));
    }

    collection run()
    {
        collection c;
        reset_collection(c, m_texts);
        // These values are stored in the collection and written to the file.
        c.backup_steps = 3;
        // The latest edits first: the wishlist entries, which have no purchase date, mix in.
        c.sort_col = prop::last_edit;
        c.sort_dir = sort_order::descending;
        c.vip_stock = 450;
        // Shop and seller in one column, and where the set is kept, instead of the separate ones.
        show_columns(c);
        // Orders are added until the count is reached. The min keeps the last order from going
        // over it, and a wishlist order adds one set only.
        while (int(c.sets.size()) < m_count)
            add_order(c.sets, std::min(m_count - int(c.sets.size()), order_size()));
        // Reminders come after all the sets exist, because add_reminders steps through the whole
        // vector by index.
        add_reminders(c.sets);
        // add_extras looks for owned sets and collected models, so it must follow the orders.
        add_extras(c);
        return c;
    }

    // write_demo reads the catalogue through this, to write the set files and figure lists.
    const std::vector<model> &models() const { return m_models; }

private:
    // The order size is 1 at 75 in 100, 2 at 15 in 100, 3 at 7 in 100, and 4 at 3 in 100.
    int order_size()
    {
        const int roll = m_dice.below(100);
        return roll < 75 ? 1 : roll < 90 ? 2 : roll < 97 ? 3 : 4;
    }

    // Returns the next model of the catalogue until all have been used, then random ones.
    const model &any_model()
    {
        // A few favourites get bought more than once.
        if (!m_bought.empty() && m_dice.percent(6))
            return m_models[m_bought[size_t(m_dice.below(int(m_bought.size())))]];
        // This index is also recorded in m_bought, so a model bought twice becomes more likely to
        // be repeated as a favourite.
        const size_t at = m_next_model < m_models.size()
                              ? m_next_model++
                              : size_t(m_dice.below(int(m_models.size())));
        m_bought.push_back(at);
        return m_models[at];
    }

    // The window runs from the later of 15 January of the release year and about nine years back,
    // up to two days before today.
    qint64 purchase_date(const model &m)
    {
        const qint64 from = std::max(date_of(m.year, 1, 15), m_today - 9 * 365 * day);
        const qint64 to = m_today - 2 * day;
        // If the release is too recent for the window, the purchase is two days back.
        if (to <= from)
            return to;
        // Most sets are bought within a year or two of their release.
        const int span = int((to - from) / day) + 1;
        // In 80 in 100 cases the day comes from the first 600 days of the window. Otherwise it
        // comes from the whole window. For example, with a span of 1000 days, most purchases fall
        // within 0..599 days of the start.
        return from + qint64(m_dice.below(m_dice.percent(80) ? std::min(span, 600) : span)) * day;
    }

    void add_order(std::vector<own_set> &sets, int n)
    {
        const model &first = any_model();
        // 8 in 100 orders become a single wishlist entry instead. The other n − 1 sets of the
        // order are then not made.
        if (m_dice.percent(8)) {
            own_set wish = new_set(first);
            apply_template(wish, template_code::wishlist, m_texts);
            if (m_dice.percent(40))
                wish.notes = m_dice.percent(50) ? QStringLiteral("Wait for a sale.")
                                                : QStringLiteral("Birthday wish.");
            // A day 3 to 400 days back, at 19:00.
            wish.last_edit = m_today - qint64(m_dice.between(3, 400)) * day + 19 * 3600;
            sets.push_back(std::move(wish));
            return;
        }
        // One draw picks the shop by walking shop_weights in order.
        int roll = m_dice.below(100);
        size_t s = 0;
        while (roll >= shop_weights[s]) {
            roll -= shop_weights[s];
            ++s;
        }
        const shop &from = shops[s];
        trading purc;
        purc.platform = QString::fromUtf8(from.name);
        // The second-hand shops, by their index in shops.
        const bool second_hand = s == 5 || s == 6 || s == 7;
        if (second_hand)
            purc.person = QString::fromUtf8(m_dice.pick(sellers));
        // Every set of the order shares this one record, so they have the same date, platform,
        // order number and shipping.
        purc.date = purchase_date(first);
        if (from.online) {
            purc.number = QString::fromUtf8(from.order_prefix) +
                          QString::number(m_dice.between(1000000, 9999999));
            // The || binds tighter than ?:. More than two items, or a chance of 40 in 100, gives
            // free shipping. Otherwise shipping is 3.95 or 4.99. With n > 2 the percent draw is
            // skipped.
            purc.shipc = n > 2 || m_dice.percent(40) ? 0 : m_dice.percent(50) ? 3.95 : 4.99;
        }
        purc.items = n;
        for (int i = 0; i < n; ++i) {
            // The first set uses the model already drawn above. The dates were based on that
            // model.
            const model &m = i == 0 ? first : any_model();
            sets.push_back(owned_set(m, purc, from, second_hand));
        }
    }

    // A blank set of the model. Its dates and colour are marked as absent, and add_reminders and
    // last_edit later test for that.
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
        // Second-hand sets cost 0.50..0.89 of the price. New sets cost 0.80..0.94 of the price in
        // 35 in 100 cases, and full price otherwise.
        const double discount = second_hand          ? 0.5 + 0.01 * m_dice.below(40)
                                : m_dice.percent(35) ? 0.8 + 0.01 * m_dice.below(15)
                                                     : 1.0;
        set.purc.price = cents(m.price * discount);
        // This condition also decides completeness below: condition 5 gives completeness 2.
        set.purc.condition = second_hand ? (m_dice.percent(70) ? 4 : 5) : 2;
        if (from.brand_store)
            set.vip_points_get = m_dice.percent(15) ? -2 : -1;
        if (from.brand_store && m_dice.percent(8))
            set.vip_points_sub = 750;
        // Cashback is given only on new purchases outside the brand stores. A type that is neither
        // percent nor amount gets 300.
        if (!from.brand_store && !second_hand && m_dice.percent(7)) {
            set.cashback_type = qint64(m_dice.below(3));
            set.cashback = set.cashback_type == cashback_code::percent  ? 5
                           : set.cashback_type == cashback_code::amount ? 10
                                                                        : 300;
        }

        // One roll serves both choices. For new sets, rolls 0..29 mean sealed, so only rolls
        // 30..99 reach the state thresholds.
        const int roll = m_dice.below(100);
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
            set.completeness = set.purc.condition == 5 ? 2 : m_dice.percent(95) ? 1 : 3;
        }
        set.location = QString::fromUtf8(m_dice.pick(locations));
        if (m_dice.percent(45))
            set.addition = QString::fromUtf8(m_dice.pick(additions));
        if (m_dice.percent(55))
            set.mygroup = QString::fromUtf8(m_dice.pick(groups));
        if (m_dice.percent(12))
            set.notes = QString::fromUtf8(m_dice.pick(notes_pool));
        // Six in ten sets have no tags, the others 1 or 2 distinct ones. The loop ends because the
        // pool has 7 tags.
        const int tags = m_dice.percent(60) ? 0 : m_dice.between(1, 2);
        while (set.mytags.size() < tags) {
            const QString tag = QString::fromUtf8(m_dice.pick(tag_pool));
            if (!set.mytags.contains(tag))
                set.mytags.append(tag);
        }
        // A set offered for sale is valued at 1.10..1.69 of the price. A retired set not for sale
        // gets 1.30..2.19 in 10 of 100 cases.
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
        const int gone = m_dice.below(100);
        if (gone < 7)
            sell(set, m);
        else if (gone < 9)
            give_away(set);
        else if (gone < 10 && set.state != state_code::sealed)
            apply_template(set, template_code::lost, m_texts);
        else if (gone < 12 && set.state == state_code::assembled)
            set.state = state_code::lent_out;

        // The last edit falls 0..30 days after the purchase, between 08:00 and 22:00. It is capped
        // at 20:00 yesterday, so it never lies in the future.
        set.last_edit = std::min(m_today - day + 20 * 3600,
                                 set.purc.date + qint64(m_dice.between(0, 30)) * day +
                                     qint64(m_dice.between(8, 22)) * 3600);
        // A sold or given set is edited at least at 18:00 of its leave day.
        if (has_date(set.sell.date))
            set.last_edit = std::max(set.last_edit, set.sell.date + 18 * 3600);
        return set;
    }

    // A day from one day after `after` up to yesterday. For example, `after` ten days back gives a
    // span of 9 and returns 1..9 days later. When `after` is within a day of today, the span is 1,
    // so it returns the next day.
    qint64 later_date(qint64 after)
    {
        const qint64 span = std::max<qint64>(1, (m_today - day - after) / day);
        return after + qint64(m_dice.below(int(span)) + 1) * day;
    }

    void sell(own_set &set, const model &m)
    {
        // The condition is read from the state before the sold template is applied, so it reflects
        // the set as it was owned.
        const qint64 condition = set.state == state_code::sealed ? 1 : 4;
        apply_template(set, template_code::sold, m_texts);
        set.sell.condition = condition;
        set.sell.platform = QString::fromUtf8(m_dice.pick(sale_platforms));
        set.sell.person = QString::fromUtf8(m_dice.pick(buyers));
        set.sell.date = later_date(set.purc.date);
        // A sealed set sells for 1.20..1.79 of the price, any other for 0.60..0.99.
        set.sell.price = cents(m.price * (condition == 1 ? 1.2 + 0.01 * m_dice.below(60)
                                                         : 0.6 + 0.01 * m_dice.below(40)));
        // Sales at the fair have no number, no shipping and no costs. Other sales pay 8 in 100 of
        // the price in costs.
        if (set.sell.platform != QLatin1StringView("Second-hand fair")) {
            set.sell.number = QString::number(m_dice.between(100000, 999999));
            set.sell.shipc = 4.99;
            set.sell.costs = cents(set.sell.price * 0.08);
        }
    }

    // A gift has a person and a date but no price.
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
        // Days from today, so three reminders are overdue or due today and the rest are ahead.
        static constexpr int offsets[] = {-12, -3, 0, 2, 5, 9, 30, 75, 160};
        size_t at = 0;
        for (int offset : offsets) {
            // The walk steps 7 to 31 places forward, wrapping around the vector. It skips wishlist
            // entries, sets that are gone, and sets with a reminder already set. After 50 failed
            // tries that offset gets no reminder. The vector must not be empty, because of the
            // modulo.
            for (int tries = 0; tries < 50; ++tries) {
                at = (at + size_t(m_dice.between(7, 31))) % sets.size();
                own_set &set = sets[at];
                if (set.template_ == template_code::wishlist || is_gone(set.state) ||
                    has_date(set.reminder_date))
                    continue;
                set.reminder_date = m_today + qint64(offset) * day;
                const QString why = QString::fromUtf8(m_dice.pick(reminder_notes));
                // The reason is appended on a new line, so any earlier note is kept.
                set.notes = set.notes.isEmpty() ? why : set.notes + u'\n' + why;
                break;
            }
        }
    }

    // Moves the listed columns, in this order, to the front and shows them. Every other column is
    // hidden. An id missing from c.columns is skipped.
    void show_columns(collection &c)
    {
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
            // The column is copied before the erase, which invalidates the iterator.
            column col = *it;
            col.cHide = 0;
            front.push_back(col);
            c.columns.erase(it);
        }
        for (column &col : c.columns)
            col.cHide = 1;
        c.columns.insert(c.columns.begin(), front.begin(), front.end());
    }

    void add_extras(collection &c)
    {
        // Builds one condition from a property id, an operator code and a text.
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
        // The order of this list is the order stored, not the order of declaration above.
        c.filters = {wishlist, large, modular, loft, sold, gifts};

        // An own retail price for a set bought abroad, and a figure that came with a set.
        const auto owned = std::find_if(c.sets.begin(), c.sets.end(), [](const own_set &set) {
            return set.template_ != template_code::wishlist;
        });
        if (owned != c.sets.end())
            c.UVP_overwrite.insert(set_key(*owned), 74.99);
        // The first model, in catalogue order, that has figures and appears in the collection. Its
        // first figure is recorded in upper case. For example, "91203-1:CSR001".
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

    // Every draw of the builder comes from this one generator. Changing the order or number of
    // draws anywhere changes the whole collection that follows.
    Dice m_dice;
    int m_count;
    qint64 m_today;
    const Texts &m_texts;
    std::vector<model> m_models;
    // Indices into m_models of the models picked so far. Favourites are drawn from this list.
    std::vector<size_t> m_bought;
    // The next model of the catalogue not yet picked.
    size_t m_next_model = 0;
};

// ---- Files -----------------------------------------------------------------------------------

// A file appears under its name only when complete: written beside it first, then renamed over
// whatever had the name. No flush to the disk: the demo is made again in a moment when lost.
bool write_through(const QString &path, const QByteArray &bytes, QString *error)
{
    // The data goes to a ".part" file beside the target and is renamed over the target only when
    // complete.
    const QString part = path + QStringLiteral(".part");
    QFile file(part);
    // The comma operator closes the file before its error is checked, so write errors that appear
    // on close are caught too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || (file.close(), file.error() != QFile::NoError)) {
        *error = part + QStringLiteral(": ") + file.errorString();
        file.remove();
        return false;
    }
    // std::rename replaces an existing file, while QFile::rename refuses to overwrite. The names
    // are encoded the way Qt encodes file names.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) !=
        0) {
        *error = path + QStringLiteral(": the file cannot be replaced");
        QFile::remove(part);
        return false;
    }
    return true;
}

// The picture is encoded into memory first, so it reaches the disk through write_through like the
// other files.
bool write_image(const QString &path, const QImage &image, const char *format, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Formats starting with 'J' are saved at quality 85. Any other format gets the default quality
    // (-1).
    if (!image.save(&buffer, format, format[0] == 'J' ? 85 : -1)) {
        *error = path + QStringLiteral(": the picture cannot be drawn");
        return false;
    }
    return write_through(path, bytes, error);
}

// The file time is when the data counts as received: a few days back, like a download.
void set_received(const QString &path, qint64 when)
{
    // The time is set through an open file. If the file cannot be opened, the time is left as it
    // is, without an error.
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::fromSecsSinceEpoch(epoch_from_wall_clock(when)),
                         QFileDevice::FileModificationTime);
}

// The region's price is rounded to whole pounds, less one penny. For example, 49.99 × 1.2 =
// 59.988, which rounds to 60 and gives 59.99.
QJsonObject region(const model &m, double factor, qint64 launch)
{
    QJsonObject o;
    o.insert(QStringLiteral("retailPrice"), std::round(m.price * factor) - 0.01);
    o.insert(QStringLiteral("dateFirstAvailable"), iso_date(launch));
    if (m.retired)
        o.insert(QStringLiteral("dateLastAvailable"), iso_date(launch + 700 * day));
    return o;
}

QByteArray set_file_text(const model &m, Dice &dice)
{
    const theme_row &row = themes()[m.theme];
    // The launch is the first of a month chosen by set_id. For example, 40007 % 9 = 2 gives 1
    // March of the model's year.
    const qint64 launch = date_of(m.year, 1 + int(m.set_id % 9), 1);
    QJsonObject set;
    set.insert(QStringLiteral("setID"), m.set_id);
    set.insert(QStringLiteral("number"), m.number);
    set.insert(QStringLiteral("numberVariant"), m.variant);
    set.insert(QStringLiteral("name"), m.name);
    set.insert(QStringLiteral("year"), m.year);
    set.insert(QStringLiteral("theme"), QString::fromUtf8(row.theme));
    set.insert(QStringLiteral("themeGroup"), QString::fromUtf8(row.group));
    set.insert(QStringLiteral("subtheme"), QString::fromUtf8(row.subtheme));
    set.insert(QStringLiteral("category"), QStringLiteral("Normal"));
    set.insert(QStringLiteral("released"), true);
    set.insert(QStringLiteral("pieces"), m.pieces);
    set.insert(QStringLiteral("minifigs"), qint64(m.figures.size()));
    // The dice draws are taken in a fixed order here (owners, wanters, rating, reviews), so the
    // files are the same on every run.
    set.insert(QStringLiteral("collections"),
               QJsonObject{{QStringLiteral("ownedBy"), dice.between(200, 9000)},
                           {QStringLiteral("wantedBy"), dice.between(50, 3000)}});
    set.insert(QStringLiteral("LEGOCom"),
               QJsonObject{{QStringLiteral("US"), region(m, 1.2, launch)},
                           {QStringLiteral("UK"), region(m, 1.0, launch)},
                           {QStringLiteral("CA"), region(m, 1.5, launch)},
                           {QStringLiteral("DE"), region(m, 1.15, launch)}});
    set.insert(QStringLiteral("rating"), 3.5 + 0.1 * dice.below(15));
    set.insert(QStringLiteral("reviewCount"), dice.between(0, 25));
    set.insert(QStringLiteral("packagingType"), QStringLiteral("Box"));
    set.insert(QStringLiteral("availability"),
               m.price > 150 ? QStringLiteral("Exclusive") : QStringLiteral("Retail"));
    set.insert(QStringLiteral("instructionsCount"), m.pieces > 800 ? 2 : 1);
    set.insert(QStringLiteral("ageRange"),
               QJsonObject{{QStringLiteral("min"), m.pieces > 1500  ? 18
                                                   : m.pieces > 400 ? 9
                                                                    : 6}});
    // The box size follows the square root of the piece count. For example, 449 pieces give 19 +
    // round(19.07) = 38 wide, 28.5 high and 9.3 deep, and a weight of 0.584 + 0.1 = 0.684.
    const double width = 19 + std::round(std::sqrt(double(m.pieces)) * 0.9);
    set.insert(QStringLiteral("dimensions"),
               QJsonObject{{QStringLiteral("height"), std::round(width * 7.5) / 10},
                           {QStringLiteral("width"), width},
                           {QStringLiteral("depth"), std::round(width * 1.4) / 10 + 4},
                           {QStringLiteral("weight"), std::round(m.pieces * 1.3) / 1000 + 0.1}});
    // The set_id is padded to eight digits after a fixed prefix. For example, 40007 becomes
    // "00040007".
    set.insert(QStringLiteral("barcode"),
               QJsonObject{{QStringLiteral("EAN"),
                            QStringLiteral("40099%1").arg(m.set_id, 8, 10, QLatin1Char('0'))}});
    QJsonArray tags{QString::fromUtf8(row.theme), QString::fromUtf8(row.subtheme)};
    for (size_t f : m.figures)
        tags.append(QString::fromUtf8(row.figures[f]) + QStringLiteral("|n"));
    set.insert(QStringLiteral("extendedData"),
               QJsonObject{{QStringLiteral("tags"), tags},
                           {QStringLiteral("description"),
                            QStringLiteral("<p>%1 from the %2 range, with %3 pieces.</p>")
                                .arg(m.name, QString::fromUtf8(row.theme))
                                .arg(m.pieces)}});
    set.insert(QStringLiteral("lastUpdated"), iso_date(launch + 30 * day));
    // The set is wrapped in an answer with a status, one match and an array of the one set.
    const QJsonObject answer{{QStringLiteral("status"), QStringLiteral("success")},
                             {QStringLiteral("matches"), 1},
                             {QStringLiteral("sets"), QJsonArray{set}}};
    return QJsonDocument(answer).toJson(QJsonDocument::Indented);
}

QColor theme_colour(size_t theme)
{
    return QColor::fromRgb(themes()[theme].colour);
}

// A box front: the theme's colour, a few bricks, the set number and the name.
QImage preview_picture(const model &m)
{
    // The image is filled completely by the gradient below, so its initial contents never show.
    QImage image(320, 240, QImage::Format_RGB32);
    const QColor colour = theme_colour(m.theme);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, 240);
    back.setColorAt(0, colour.lighter(150));
    back.setColorAt(1, colour.darker(120));
    p.fillRect(image.rect(), back);
    p.fillRect(QRect(0, 0, 320, 34), colour.darker(160));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(10, 0, 300, 34), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf8(themes()[m.theme].theme));
    p.drawText(QRect(10, 0, 300, 34), Qt::AlignVCenter | Qt::AlignRight, m.number);

    // A little pile of bricks, different for every set.
    static const QColor bricks[] = {QColor(200, 40, 40), QColor(250, 200, 40), QColor(40, 110, 200),
                                    QColor(240, 240, 240), QColor(60, 150, 70)};
    // The number holds only digits, so it converts to an int that varies the bricks.
    const int seed = m.number.toInt();
    for (int i = 0; i < 6; ++i) {
        // For example, seed 91203 gives bricks[3] for the first brick, a width of 44 + 0 (since
        // 91203 % 3 = 0), so two studs, and x = 60 because 91203 % 7 = 0.
        const QColor c = bricks[(seed + i * 3) % 5];
        const int w = 44 + (seed >> i) % 3 * 22;
        const int x = 60 + (i % 3) * 66 + (i / 3) * 22 - (seed % 7);
        // Two rows of three bricks, the upper row 34 pixels higher and moved 22 pixels to the
        // right.
        const int y = 150 - (i / 3) * 34;
        p.setPen(c.darker(140));
        p.setBrush(c);
        p.drawRect(QRect(x, y, w, 30));
        for (int stud = 0; stud < w / 22; ++stud)
            p.drawRect(QRect(x + 6 + stud * 22, y - 6, 12, 6));
    }
    font.setPixelSize(18);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(10, 190, 300, 44), Qt::AlignCenter | Qt::TextWordWrap, m.name);
    p.end();
    return image;
}

// A minifigure standing on a transparent ground with its number below.
QImage figure_picture(const QString &number, size_t theme, size_t figure)
{
    // The image starts transparent, so only the drawn figure and the number cover it.
    QImage image(120, 160, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor torsos[] = {QColor(40, 90, 170), QColor(180, 40, 40),
                                    QColor(60, 60, 60),  QColor(230, 230, 230),
                                    QColor(50, 130, 70), QColor(200, 140, 40)};
    // The torso colour cycles through six colours by figure and theme. Neighbouring figures of a
    // theme therefore differ.
    const QColor torso = torsos[(figure + theme) % std::size(torsos)];
    const QColor legs = theme_colour(theme).darker(130);
    const QColor skin(250, 205, 40);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(skin);
    p.drawRect(QRectF(51, 8, 18, 6));                // stud
    p.drawRoundedRect(QRectF(42, 13, 36, 30), 8, 8); // head
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(53, 26), 2.2, 2.2);
    p.drawEllipse(QPointF(67, 26), 2.2, 2.2);
    p.setBrush(Qt::NoBrush);
    // QPainter arc angles are in sixteenths of a degree. This is a 140° arc starting at 200°,
    // which draws the mouth.
    p.drawArc(QRectF(52, 26, 16, 10), 200 * 16, 140 * 16);
    QPainterPath body;
    body.moveTo(44, 46);
    body.lineTo(76, 46);
    body.lineTo(82, 86);
    body.lineTo(38, 86);
    body.closeSubpath();
    p.setBrush(torso);
    p.drawPath(body);
    p.drawRect(QRectF(28, 50, 12, 32)); // arms
    p.drawRect(QRectF(80, 50, 12, 32));
    p.setBrush(skin);
    p.drawEllipse(QRectF(28, 80, 12, 10)); // hands
    p.drawEllipse(QRectF(80, 80, 12, 10));
    p.setBrush(legs);
    p.drawRect(QRectF(38, 86, 44, 10)); // hips
    p.drawRect(QRectF(38, 96, 21, 34));
    p.drawRect(QRectF(61, 96, 21, 34));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(0, 136, 120, 22), Qt::AlignCenter, number.toUpper());
    p.end();
    return image;
}

} // namespace

// The count is clamped to 1..max_demo_sets. The same clamp in write_demo gives the same collection
// for the same arguments.
collection demo_collection(int set_count, qint64 now)
{
    return Builder(std::clamp(set_count, 1, max_demo_sets), now).run();
}

bool write_demo(const QString &folder, int set_count, qint64 now, const Folders &folders,
                DemoFiles *written, QString *error)
{
    // The path is made absolute and ends in a slash, so file names can be appended directly.
    const QString root = QDir(folder).absolutePath() + u'/';
    const QString data = root + QStringLiteral("data/");
    const QString cache = data + QStringLiteral("brickset/");
    const QString pictures = data + QStringLiteral("minifigs/");
    // mkpath creates the parents too, so "data/" is made along with its two subfolders.
    for (const QString &path : {root, cache, pictures}) {
        if (!QDir().mkpath(path)) {
            *error = path + QStringLiteral(": the folder cannot be created");
            return false;
        }
    }
    DemoFiles files;
    files.collection_file = root + QStringLiteral("legosets.json");
    files.data_folder = data;

    Builder builder(std::clamp(set_count, 1, max_demo_sets), now);
    collection c = builder.run();
    c.data_folder = stored_data_folder(data, folders);
    // Midnight UTC of now, matching the builder's today.
    const qint64 today = now / day * day;

    // Catalogue data for the sets in the collection; the last one bought stays without, as a set
    // just added is.
    QSet<QString> keys;
    for (const own_set &set : c.sets)
        keys.insert(set_key(set));
    // A separate generator for the files, so writing them does not disturb the builder's draws.
    // Models are visited in catalogue order, so its draws are the same on every run.
    Dice dice(7);
    // Which sets of the catalogue have a figure, whether collected or not.
    std::map<QString, QStringList> insets;
    for (const model &m : builder.models()) {
        for (size_t f : m.figures)
            insets[figure_number(m.theme, f)].append(key_of(m));
    }
    std::map<QString, std::pair<size_t, size_t>> figures; // collected ones: theme, figure
    QString without_data;
    // The last model in catalogue order whose key is in the collection is left without catalogue
    // data.
    for (const model &m : builder.models()) {
        if (keys.contains(key_of(m)))
            without_data = key_of(m);
    }
    for (const model &m : builder.models()) {
        const QString key = key_of(m);
        if (!keys.contains(key) || key == without_data)
            continue;
        const QString set_path = cache + key + QStringLiteral(".set");
        if (!write_through(set_path, set_file_text(m, dice), error))
            return false;
        // The file counts as received 1 to 20 days before today, less five hours.
        set_received(set_path, today - qint64(dice.between(1, 20)) * day - 3600 * 5);
        ++files.set_files;
        if (!write_image(cache + key + QStringLiteral(".jpg"), preview_picture(m), "JPG", error))
            return false;
        ++files.previews;
        if (m.figures.empty())
            continue;
        minifig_list list;
        for (size_t f : m.figures) {
            minifig fig;
            fig.number = figure_number(m.theme, f);
            fig.quantity = 1;
            fig.description = QString::fromUtf8(themes()[m.theme].figures[f]);
            fig.insets = insets[fig.number];
            size_t look = f;
            // The first figure of a set with a special variant gets a letter suffix, 'a' +
            // special. For example, special 2 turns "csr001" into "csr001c". It gets an outfit in
            // its description and lists only this set. Its look is shifted by special + 1, so it
            // is drawn differently.
            if (f == m.figures.front() && m.special >= 0) {
                static constexpr const char *outfits[] = {
                    "winter outfit", "with backpack", "gold trim", "festival outfit", "rain cape"};
                fig.number += QChar(u'a' + m.special);
                fig.description +=
                    QStringLiteral(", ") + QString::fromUtf8(outfits[size_t(m.special) % 5]);
                fig.insets = {key};
                look += size_t(m.special) + 1;
            }
            // The map is keyed by figure number, so a figure in several collected sets is drawn
            // once.
            figures[fig.number] = {m.theme, look};
            list.figlist.push_back(std::move(fig));
        }
        if (!write_through(cache + key + QStringLiteral(".mini"), mini_file_text(list), error))
            return false;
        ++files.figure_lists;
    }
    // Most pictures are there; a few wait for a download.
    for (const auto &[number, where] : figures) {
        // A figure whose look index leaves 4 when divided by 5 gets no picture.
        if (where.second % 5 == 4)
            continue;
        if (!write_image(pictures + number + QStringLiteral(".png"),
                         figure_picture(number, where.first, where.second), "PNG", error))
            return false;
        ++files.figure_pictures;
    }

    // The collection is saved as of 09:00 today, by a fixed clock instead of the real time.
    const FixedClock saved(today + 9 * 3600);
    if (!write_collection_file(files.collection_file, c, saved, error))
        return false;
    files.sets = qint64(c.sets.size());
    *written = files;
    return true;
}

} // namespace tandora
