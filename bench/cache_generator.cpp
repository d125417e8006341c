// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cache_generator.h"

#include "collection_generator.h"

#include "core/dice.h"
#include "services/bricklink_pages.h"
#include "services/set_answer.h"
#include "services/set_data_cache.h"
#include "store/records.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstdio>

namespace tandora::bench {

namespace {

// Names for the generated sets. Beside plain names, the list has accented letters, a dash and
// braces, so the written files carry more than plain ASCII text.
constexpr const char *set_names[] = {"Bookshop",
                                     "Fiat 500",
                                     "Old Trafford - Manchester United",
                                     "Heart Box",
                                     "Brick Box",
                                     "Alphabet Truck",
                                     "Police Station",
                                     "Millennium Falcon",
                                     "Château de Versailles",
                                     "Café Corner",
                                     "Fire Brigade",
                                     "Imperial Star Destroyer",
                                     "Space Shuttle Explorer",
                                     "Medieval Blacksmith",
                                     "Creative Bricks",
                                     "{?}"};
// One theme with its group and subtheme. set_answer copies all three from the same row, so a set's
// group and subtheme always belong to its theme.
struct theme_row
{
    const char *theme;
    const char *group;
    const char *subtheme; // nullptr: the service sends none
};
constexpr theme_row themes[] = {
    {"Creator Expert", "Model making", "Modular Buildings"},
    {"Star Wars", "Licensed", "Ultimate Collector Series"},
    {"City", "Modern day", "Police"},
    {"Classic", "Basic", nullptr},
    {"Technic", "Technical", "Model"},
    {"Ideas", "Model making", nullptr},
    {"Harry Potter", "Licensed", "Hogwarts"},
    {"Duplo", "Pre-school", nullptr},
};
// The repeats weight the choice when an entry is picked by position: "Normal" fills three of the
// five slots, and "Box" fills two of five in packaging_types.
constexpr const char *categories[] = {"Normal", "Normal", "Normal", "Gear", "Collection"};
constexpr const char *packaging_types[] = {"Box", "Box", "Polybag", "{Not specified}", "Foil pack"};
constexpr const char *availabilities[] = {"Retail", "Retail - limited", "LEGO exclusive",
                                          "{Not specified}", "Promotional"};
// Each tag is drawn on its own, so one set's tag list may hold the same tag more than once.
constexpr const char *set_tags[] = {"Bricklink Designer Program",
                                    "Modular Building",
                                    "Brick Built Animals",
                                    "Stickered",
                                    "Printed Parts",
                                    "Minifig Pack",
                                    "Vehicle",
                                    "Space",
                                    "Ultimate Collector Series",
                                    "Tree",
                                    "Luke Skywalker|n",
                                    "Emmet|n",
                                    "Police Officer|n",
                                    "Harry Potter|n",
                                    "Chef|n"};
// HTML fragments for descriptions. One or two are joined with no separator and may repeat. One
// holds list markup and double quotes, so the description is not plain text.
constexpr const char *description_parts[] = {
    "<p>Build and display a detailed model with opening sections and a wealth of realistic "
    "details.</p>",
    "<p>This set includes several minifigures with assorted accessories to inspire creative "
    "role play.</p>",
    "<p>Measures over 30cm high, 25cm wide and 25cm deep.</p>",
    "<ul><li>Includes 5 minifigures</li><li>Features a removable roof</li><li>Printed tiles "
    "\"for the shop\"</li></ul>",
};
constexpr const char *figure_names[] = {"Luke Skywalker", "Stormtrooper", "Police Officer",
                                        "Chef",           "Harry Potter", "Firefighter",
                                        "Pirate Captain", "Astronaut"};
// Prefixes that start a figure number in mini_list.
constexpr const char *figure_prefixes[] = {"sw", "cty", "hp", "col", "njo", "sp", "pi", "tlm"};

// Builds a midnight UTC timestamp for the given year. The day stops at 28 so every month gives a
// real date, e.g. year 2010, month 2, day 28 gives "2010-02-28T00:00:00Z", 20 characters, well
// inside the buffer.
QString date_text(Dice &dice, int year)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT00:00:00Z", year, int(dice.between(1, 12)),
                  int(dice.between(1, 28)));
    return QString::fromLatin1(text);
}

// Composes the data file of one set. Every value comes from the next dice draw in a fixed order,
// so adding, removing or moving a draw changes this set and every set written after it for the
// same seed.
QByteArray set_answer(Dice &dice, const QString &key)
{
    // Splits at the last dash, so "10182-1" gives number "10182" and variant 1, and any dash
    // inside the number stays in it.
    const qsizetype dash = key.lastIndexOf(QLatin1Char('-'));
    // One year serves the set and its regional dates, so a region's availability starts in the
    // set's own year.
    const int year = int(dice.between(1995, 2025));
    const theme_row &theme = dice.pick(themes);

    api3_sets set;
    set.setID = dice.between(1000, 35000);
    set.number = key.left(dash);
    set.numberVariant = key.mid(dash + 1).toLongLong();
    set.name = dice.pick_text(set_names);
    set.year = year;
    set.theme = QString::fromUtf8(theme.theme);
    set.themeGroup = QString::fromUtf8(theme.group);
    set.subtheme = QString::fromUtf8(theme.subtheme);
    set.category = dice.pick_text(categories);
    set.released = dice.percent(95);
    // Pieces and minifigures are left out of some sets, so the files also have sets without these
    // values.
    if (dice.percent(90))
        set.pieces = dice.between(20, 7500);
    if (dice.percent(70))
        set.minifigs = dice.between(1, 12);
    set.image.thumbnailURL =
        QStringLiteral("https://images.brickset.com/sets/small/") + key + QStringLiteral(".jpg");
    set.image.imageURL =
        QStringLiteral("https://images.brickset.com/sets/images/") + key + QStringLiteral(".jpg");
    set.bricksetURL = QStringLiteral("https://brickset.com/sets/") + key;
    set.collection.owned = dice.percent(50);
    set.collection.wanted = dice.percent(10);
    set.collection.qtyOwned = dice.between(0, 2);
    set.collections.ownedBy = dice.between(10, 40000);
    set.collections.wantedBy = dice.between(10, 20000);
    // Each of the four regions gets a price and a first date independently, in 55 percent of sets.
    // The last date lies two years on but not past 2025: 2010 gives 2012, 2024 gives 2025.
    for (api3_LEGOComDetails *region :
         {&set.LEGOCom.US, &set.LEGOCom.UK, &set.LEGOCom.CA, &set.LEGOCom.DE}) {
        if (dice.percent(55)) {
            region->retailPrice = dice.pick(price_points);
            region->dateFirstAvailable = date_text(dice, year);
            if (dice.percent(35))
                region->dateLastAvailable = date_text(dice, std::min(year + 2, 2025));
        }
    }
    // Ratings in half steps from 0 to 5: a draw of 7 gives 3.5.
    set.rating = double(dice.between(0, 10)) / 2;
    set.reviewCount = dice.between(0, 40);
    set.packagingType = dice.pick_text(packaging_types);
    set.availability = dice.pick_text(availabilities);
    set.instructionsCount = dice.between(0, 6);
    set.additionalImageCount = dice.between(0, 60);
    if (dice.percent(70))
        set.ageRange.min = dice.between(4, 18);
    if (dice.percent(40)) {
        // Sizes in tenths, from 5.0 to 60.0 for height and width and 2.0 to 20.0 for depth. The
        // weight runs from 0.05 to 9.0.
        set.dimensions.height = double(dice.between(50, 600)) / 10;
        set.dimensions.width = double(dice.between(50, 600)) / 10;
        set.dimensions.depth = double(dice.between(20, 200)) / 10;
        set.dimensions.weight = double(dice.between(50, 9000)) / 1000;
    }
    if (dice.percent(75)) {
        // Eight digits and five more give a 13-digit EAN. A UPC (7 and 5 digits) is only ever
        // added to a set that already has an EAN.
        set.barcode.EAN = QStringLiteral("57020166") + QString::number(dice.between(10000, 99999));
        if (dice.percent(40))
            set.barcode.UPC =
                QStringLiteral("6735523") + QString::number(dice.between(10000, 99999));
    }
    if (dice.percent(20)) {
        for (qint64 tags = dice.between(2, 6); tags > 0; --tags)
            set.extendedData.tags.append(dice.pick_text(set_tags));
    }
    if (dice.percent(10)) {
        for (qint64 i = dice.between(1, 2); i > 0; --i)
            set.extendedData.description += dice.pick_text(description_parts);
    }
    // Always a date in 2024, whatever year the set has.
    set.lastUpdated = date_text(dice, 2024);
    return set_file_text(set);
}

// As the BrickLink reader stores a list, through its own writer.
QByteArray mini_list(Dice &dice, const QString &)
{
    // A list of 1 to 12 figures, each with a number, a quantity and a name.
    minifig_list list;
    for (qint64 i = dice.between(1, 12); i > 0; --i) {
        minifig fig;
        // A prefix and a zero-padded four-digit number: "sw" and 42 give "sw0042". A fifth of the
        // figures get a trailing 'a'.
        fig.number = QString::fromUtf8(dice.pick(figure_prefixes)) +
                     QStringLiteral("%1").arg(dice.between(1, 1300), 4, 10, QLatin1Char('0'));
        if (dice.percent(20))
            fig.number += u'a';
        // Most figures come once; 15 percent come 2 to 4 times.
        fig.quantity = dice.percent(85) ? 1 : dice.between(2, 4);
        fig.description = dice.pick_text(figure_names);
        list.figlist.push_back(std::move(fig));
    }
    return mini_file_text(std::move(list));
}

// Truncates any earlier file. False when it cannot open the file or writes fewer bytes than given.
bool write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// One Dice serves every key in turn, so a file's content depends on the seed and on the key's
// position in keys. The same keys and seed always give the same files. Returns the total bytes
// written, or -1 at the first failed write; files written before it stay on disk.
qint64 write_files(const QString &folder, const QStringList &keys, const QString &extension,
                   quint32 seed, QByteArray (*compose)(Dice &, const QString &))
{
    Dice dice(seed);
    // Adds the separator only when the folder lacks one, so "cache" and "cache/" both give
    // "cache/key.set".
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    qint64 total = 0;
    for (const QString &key : keys) {
        const QByteArray bytes = compose(dice, key);
        if (!write_bytes(base + key + extension, bytes))
            return -1;
        total += bytes.size();
    }
    return total;
}

} // namespace

// Keys in order of first appearance. A set owned more than once gives one key, so its file is
// written once and not composed again with other draws.
QStringList distinct_set_keys(const collection &c)
{
    QStringList keys;
    QSet<QString> seen;
    for (const own_set &s : c.sets) {
        QString key = set_key(s);
        if (!seen.contains(key)) {
            seen.insert(key);
            keys.append(std::move(key));
        }
    }
    return keys;
}

qint64 write_set_files(const QString &folder, const QStringList &keys, quint32 seed)
{
    return write_files(folder, keys, QStringLiteral(".set"), seed, &set_answer);
}

// The ".mini" files take the same keys and folder as the ".set" files but start a Dice of their
// own from the seed.
qint64 write_mini_files(const QString &folder, const QStringList &keys, quint32 seed)
{
    return write_files(folder, keys, QStringLiteral(".mini"), seed, &mini_list);
}

bool generate_cached_collection(const QString &folder, size_t count, bool minifigs,
                                SetDataCache &cache, collection &c)
{
    c = generate_collection(count);
    // The folders must be set up before cache_folder() is asked where to write.
    cache.set_up_folders(folder + u'/');
    const QStringList keys = distinct_set_keys(c);
    // On a failed write it returns false with c already filled but no cache loaded.
    if (write_set_files(cache.cache_folder(), keys) < 0 ||
        (minifigs && write_mini_files(cache.cache_folder(), keys) < 0))
        return false;
    // Loading comes last, so the cache reads the files just written for exactly these keys.
    cache.load_cache(c);
    return true;
}

} // namespace tandora::bench
