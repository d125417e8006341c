// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_generator.h"

#include "core/dice.h"

#include <QSet>

#include <iterator>

namespace tandora::bench {

namespace {

// Set names are built from one to four of these words, so the same words recur across many sets,
// as they do in real catalogues.
constexpr const char *words[] = {
    "Millennium", "Falcon",     "Star",    "Destroyer", "Castle",    "Police",  "Station",
    "Fire",       "Truck",      "Pirate",  "Ship",      "Dragon",    "Temple",  "Train",
    "Harbour",    "Airport",    "House",   "Tree",      "Space",     "Shuttle", "Rover",
    "Knight",     "Tower",      "Bridge",  "Market",    "Street",    "Bakery",  "Garage",
    "Racer",      "Speeder",    "Fighter", "Wing",      "Cruiser",   "Base",    "Outpost",
    "Adventure",  "Mission",    "Rescue",  "Hospital",  "Farm",      "Tractor", "Excavator",
    "Crane",      "Helicopter", "Jet",     "Submarine", "Robot",     "Creator", "Expert",
    "Modular",    "Corner",     "Cafe",    "Titanic",   "Colosseum", "Eiffel",  "Botanical",
};
constexpr const char *theme_words[] = {"City",  "Star Wars",    "Technic", "Creator", "Castle",
                                       "Space", "Town",         "Duplo",   "Friends", "Ninjago",
                                       "Icons", "Harry Potter", "Marvel",  "Train",   "Pirates"};

} // namespace

// All values come from one Dice in a fixed order: every theme is drawn first, then every set. The
// same count, keys and seed therefore give the same bytes, and any extra or reordered draw changes
// all later output.
catalogue_lists generate_catalogue_lists(size_t count, const QStringList &keys, quint32 seed)
{
    Dice dice(seed);
    catalogue_lists lists;
    constexpr int top_themes = 150;
    constexpr int themes = 450;
    lists.themes_csv = "id,name,parent_id\n";
    // Ids 1 to 150 are top themes with an empty parent_id. Ids 151 to 450 draw a parent from 1 to
    // 150, so a third of the themes are on top; for example, id 200 becomes something like
    // "Technic 200" with a parent between 1 and 150.
    for (int id = 1; id <= themes; ++id) {
        const QByteArray name = QByteArray(theme_words[dice.below(std::size(theme_words))]) + ' ' +
                                QByteArray::number(id);
        lists.themes_csv +=
            QByteArray::number(id) + ',' + name + ',' +
            (id <= top_themes ? QByteArray() : QByteArray::number(dice.between(1, top_themes))) +
            '\n';
    }
    lists.sets_csv = "set_num,name,year,theme_id,num_parts,img_url\n";
    QSet<QString> taken;
    const auto add = [&](const QString &key) {
        // A key already taken is skipped without drawing anything, so duplicate keys in the list
        // count once and a colliding made-up key is drawn again by the loop below.
        if (taken.contains(key))
            return;
        taken.insert(key);
        QByteArray name;
        const int word_count = int(dice.between(1, 4));
        for (int w = 0; w < word_count; ++w) {
            if (w > 0)
                name += dice.percent(10) ? ", " : " ";
            name += words[dice.below(std::size(words))];
        }
        if (dice.percent(3))
            name += " \"Limited\"";
        // CSV quoting: a name with a comma or quote is wrapped in quotes and its quotes are
        // doubled, so Castle "Limited" becomes "Castle ""Limited""".
        const bool quoted = name.contains(',') || name.contains('"');
        if (quoted)
            name = '"' + name.replace("\"", "\"\"") + '"';
        const QByteArray k = key.toUtf8();
        lists.sets_csv += k + ',' + name + ',' + QByteArray::number(dice.between(1958, 2024)) +
                          ',' + QByteArray::number(dice.between(1, themes)) + ',' +
                          QByteArray::number(dice.between(0, 4000)) +
                          ",https://cdn.example.org/media/sets/" + k + ".jpg\n";
    };
    // The given keys come first, in order; once count distinct keys are taken, the rest of the
    // list is dropped.
    for (const QString &key : keys) {
        if (taken.size() >= qsizetype(count))
            break;
        add(key);
    }
    // Made-up keys have the form number-version, with the version being the drawn index plus one,
    // so versions start at 1.
    while (taken.size() < qsizetype(count))
        add(QString::number(dice.between(100, 9999999)) + u'-' +
            QString::number(dice.weighted({90, 7, 3}) + 1));
    return lists;
}

} // namespace tandora::bench
