// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/demo_catalogue.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace tandora::demo {

namespace {

// Model prices are drawn from these points with dice.pick. region() rounds each regional price to
// whole pounds and takes off a penny, so every region's price also ends in .99.
constexpr double price_points[] = {9.99,  14.99, 19.99, 29.99,  39.99,  49.99,  59.99,
                                   79.99, 89.99, 99.99, 129.99, 149.99, 179.99, 229.99};

// Only the UTC calendar day of date is formatted, and the time is written as literal midnight. An
// instant at 15:00 on a day still prints as that day at "T00:00:00Z".
QString iso_date(qint64 date)
{
    return QDateTime::fromSecsSinceEpoch(date, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd'T'00:00:00'Z'"));
}

// The regions' prices end in .99; divided once, so that the text of the number is short.
api3_LEGOComDetails region(const model &m, double factor, qint64 launch)
{
    // Fields that are not set below keep their default values. That includes dateLastAvailable for
    // sets that are not retired.
    api3_LEGOComDetails details;
    // For example, with a price of 29.99 and a factor of 1.2, the product 35.988 rounds to 36, and
    // (3600 - 1) / 100 gives 35.99. With a factor of 1.15, 34.4885 rounds to 34 and gives 33.99.
    details.retailPrice = (std::round(m.price * factor) * 100 - 1) / 100;
    details.dateFirstAvailable = iso_date(launch);
    // Retired sets stop being available 700 days after their launch.
    if (m.retired)
        details.dateLastAvailable = iso_date(launch + 700 * day);
    return details;
}

} // namespace

// Callers pass day 1 or 15, and months 1 to 9, or 1 for a purchase window.
qint64 date_of(int year, int month, int d)
{
    return QDateTime(QDate(year, month, d), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
}

// Returns the UTC calendar year containing the instant, so year_of(date_of(y, m, d)) gives y back
// for any time of that day.
int year_of(qint64 date)
{
    return QDateTime::fromSecsSinceEpoch(date, QTimeZone::utc()).date().year();
}

// Invented themes: the names are made of a first and a second part.
// clang-format off
const std::vector<theme_row> &themes()
{
    // The table is built once, on the first call. A model's theme and its set number both come
    // from a row's position, so reordering rows changes every generated set. The weights add up to
    // 91. The row with an empty figure prefix has no figure names, so make_models never gives its
    // sets figures.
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
    // Callers keep this reference; the vector lives until the program ends.
    return rows;
}
// clang-format on

// The invented catalogue: enough different sets that most of the collection's are unique.
std::vector<model> make_models(Dice &dice, int count, int this_year)
{
    const std::vector<theme_row> &rows = themes();
    // The sum of all row weights is the range of the weighted theme draw below.
    int weights = 0;
    for (const theme_row &row : rows)
        weights += row.weight;
    std::vector<model> models;
    // One flag per first-by-second name combination of each theme, so no two sets of a theme get
    // the same name. For example, Harbour Town has 3 × 12 = 36 flags.
    std::vector<std::vector<bool>> used(rows.size());
    for (size_t t = 0; t < rows.size(); ++t)
        used[t].assign(rows[t].first.size() * rows[t].second.size(), false);
    // Each theme numbers its sets from 1, and stops at 99 so the numbers stay inside the theme's
    // block of 100.
    std::vector<int> next_number(rows.size(), 1);
    std::map<std::pair<size_t, size_t>, int> variants; // theme and figure: variants made
    int misses = 0;
    // Rejected draws count as misses. Once 10000 have happened, the loop ends, and fewer than
    // count models come back when the themes run out of free names or numbers.
    while (int(models.size()) < count && misses < 10000) {
        int roll = int(dice.below(quint32(weights)));
        size_t t = 0;
        // The roll walks down the rows, subtracting each weight until it falls inside one. For
        // example, a roll of 20 passes Harbour Town (14), leaving 6, and lands on Star Voyagers
        // (12).
        while (roll >= rows[t].weight) {
            roll -= rows[t].weight;
            ++t;
        }
        const theme_row &row = rows[t];
        const int a = int(dice.below(quint32(row.first.size())));
        const int b = int(dice.below(quint32(row.second.size())));
        // The flat flag index is row-major. With Harbour Town, a = 2 and b = 5 give 2 × 12 + 5 =
        // 29.
        const size_t combination = size_t(a) * row.second.size() + size_t(b);
        if (used[t][combination] || next_number[t] > 99) {
            ++misses;
            continue;
        }
        used[t][combination] = true;
        model m;
        m.theme = t;
        m.name = QString::fromUtf8(row.first[size_t(a)]) + u' ' +
                 QString::fromUtf8(row.second[size_t(b)]);
        // The number is 91000 plus 100 per theme index plus the running number. For example, the
        // third set of theme 2 gets 91203.
        m.number = QString::number(91000 + int(t) * 100 + next_number[t]++);
        m.year = int(dice.between(this_year - 8, this_year));
        m.price = dice.pick(price_points);
        // The piece count is truncated. For example, a price of 29.99 with a draw of 90 gives
        // 269.91, stored as 269 pieces.
        m.pieces = qint64(m.price * dice.between(70, 120) / 10);
        // Sets older than two years are always retired. Those from one or two years before
        // this_year are retired 30 % of the time. Sets of this_year never are.
        m.retired = m.year < this_year - 2 || (m.year < this_year && dice.percent(30));
        // Set IDs are spaced by 7 in the order models are accepted. catalogue_entry derives the
        // launch month and the EAN from this ID.
        m.set_id = 40000 + qint64(models.size()) * 7;
        if (!row.figures.empty()) {
            // Sets under 15 get 0 or 1 figures. Dearer sets get between 1 and 2 + price / 40
            // figures, capped at the number of figure names. For example, 89.99 allows 1 to 4
            // figures, but Expert Machines can give at most 2.
            const int wanted = std::min(
                int(row.figures.size()),
                int(m.price < 15 ? dice.between(0, 1) : dice.between(1, 2 + int(m.price / 40))));
            // Draws repeat until wanted distinct indices are collected. This ends because wanted
            // never exceeds the number of figure names.
            while (int(m.figures.size()) < wanted) {
                const size_t f = dice.below(quint32(row.figures.size()));
                if (std::find(m.figures.begin(), m.figures.end(), f) == m.figures.end())
                    m.figures.push_back(f);
            }
            // Sorting makes front() the lowest figure index. That figure is the one a special
            // variant and the collection's extra figure refer to.
            std::sort(m.figures.begin(), m.figures.end());
            if (!m.figures.empty() && m.price >= 60 && dice.percent(50))
                m.special = variants[{t, m.figures.front()}]++ % 26;
        }
        models.push_back(std::move(m));
    }
    return models;
}

QString figure_number(size_t theme, size_t figure)
{
    // The figure index is 1-based and zero-padded to three digits. For example, theme 0 with
    // figure 2 gives the prefix followed by "003".
    return QString::fromUtf8(themes()[theme].figure_prefix) +
           QStringLiteral("%1").arg(figure + 1, 3, 10, QLatin1Char('0'));
}

QString key_of(const model &m)
{
    // The key is the set number and the variant joined by a hyphen, for example "91203-1".
    // make_models leaves variant at 1.
    return m.number + u'-' + QString::number(m.variant);
}

api3_sets catalogue_entry(const model &m, Dice &dice)
{
    const theme_row &row = themes()[m.theme];
    // The launch is the first of a month from January to September, taken from the set ID. For
    // example, 40007 % 9 is 2, which gives March.
    const qint64 launch = date_of(m.year, 1 + int(m.set_id % 9), 1);
    api3_sets set;
    set.setID = m.set_id;
    set.number = m.number;
    set.numberVariant = m.variant;
    set.name = m.name;
    set.year = m.year;
    set.theme = QString::fromUtf8(row.theme);
    set.themeGroup = QString::fromUtf8(row.group);
    set.subtheme = QString::fromUtf8(row.subtheme);
    set.category = QStringLiteral("Normal");
    set.released = 1;
    set.pieces = m.pieces;
    set.minifigs = qint64(m.figures.size());
    // These counts, the rating and the review count are drawn on every call, so two calls for the
    // same model give different figures.
    set.collections.ownedBy = dice.between(200, 9000);
    set.collections.wantedBy = dice.between(50, 3000);
    // The UK price is the model's own price. The other regions scale it before region() rounds it
    // to whole units minus a penny.
    set.LEGOCom.US = region(m, 1.2, launch);
    set.LEGOCom.UK = region(m, 1.0, launch);
    set.LEGOCom.CA = region(m, 1.5, launch);
    set.LEGOCom.DE = region(m, 1.15, launch);
    // Thirty-five plus the draw, read as tenths. A draw of 0 gives 3.5 and a draw of 14 gives 4.9.
    set.rating = double(35 + dice.below(15)) / 10;
    set.reviewCount = dice.between(0, 25);
    set.packagingType = QStringLiteral("Box");
    // Of the price points, only 179.99 and 229.99 exceed 150.
    set.availability = m.price > 150 ? QStringLiteral("Exclusive") : QStringLiteral("Retail");
    set.instructionsCount = m.pieces > 800 ? 2 : 1;
    // Age 18 applies above 1500 pieces, age 9 above 400 pieces, and age 6 otherwise.
    set.ageRange.min = m.pieces > 1500 ? 18 : m.pieces > 400 ? 9 : 6;
    // Centimetres and kilograms, rounded as the service gives them.
    const double width = 19 + std::round(std::sqrt(double(m.pieces)) * 0.9);
    // For example, 400 pieces give a width of 19 + round(20 × 0.9) = 37. The height is then
    // round(277.5) / 10 = 27.8, the depth is (52 + 40) / 10 = 9.2, and the weight is (520 + 100) /
    // 1000 = 0.62.
    set.dimensions.height = std::round(width * 7.5) / 10;
    set.dimensions.width = width;
    set.dimensions.depth = (std::round(width * 1.4) + 40) / 10;
    set.dimensions.weight = (std::round(double(m.pieces) * 1.3) + 100) / 1000;
    // The set ID is zero-padded to eight digits after the prefix. For example, 40007 gives
    // "4009900040007".
    set.barcode.EAN = QStringLiteral("40099%1").arg(m.set_id, 8, 10, QLatin1Char('0'));
    // The tags are the theme, then the subtheme, then one tag per figure name with "|n" appended,
    // in figure index order.
    set.extendedData.tags = {QString::fromUtf8(row.theme), QString::fromUtf8(row.subtheme)};
    for (size_t f : m.figures)
        set.extendedData.tags.append(QString::fromUtf8(row.figures[f]) + QStringLiteral("|n"));
    // The first arg() fills %1 and %2. The second arg() then fills %3 with the piece count.
    set.extendedData.description = QStringLiteral("<p>%1 from the %2 range, with %3 pieces.</p>")
                                       .arg(m.name, QString::fromUtf8(row.theme))
                                       .arg(m.pieces);
    // Returns the day 30 days after launch.
    set.lastUpdated = iso_date(launch + 30 * day);
    return set;
}

} // namespace tandora::demo
