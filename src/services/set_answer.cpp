// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/set_answer.h"

#include "store/json_writer.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace tandora {

namespace {

// Members in the order they are given, each on a line of its own.
class PrettyJson
{
public:
    // With no name nothing is written before the bracket, so the root object and objects inside
    // arrays open without a key.
    void begin_object(std::string_view name = {}) { begin(name, '{'); }
    void end_object() { end('}'); }
    void begin_array(std::string_view name) { begin(name, '['); }
    void end_array() { end(']'); }

    // The quoting and escaping of the value are left to append_json_string.
    void text(std::string_view name, QStringView value)
    {
        key(name);
        append_json_string(m_out, value);
    }
    void integer(std::string_view name, qint64 value)
    {
        key(name);
        // Integers and doubles share this helper; 32 chars hold any qint64 and the shortest form
        // of any double.
        append_number(value);
    }
    // The shortest text that reads back as the same double, as the service writes prices.
    void number(std::string_view name, double value)
    {
        key(name);
        // JSON has no NaN or infinity, so such a value is written as 0.
        append_number(std::isfinite(value) ? value : 0.0);
    }
    void boolean(std::string_view name, bool value)
    {
        key(name);
        m_out += value ? "true" : "false";
    }

    // Members that the service leaves out when it has no value.
    void text_if(std::string_view name, QStringView value)
    {
        if (!value.isEmpty())
            text(name, value);
    }
    void integer_if(std::string_view name, qint64 value)
    {
        if (value != 0)
            integer(name, value);
    }
    void number_if(std::string_view name, double value)
    {
        // A NaN passes this test (NaN != 0) and is then written as 0 by number.
        if (value != 0)
            number(name, value);
    }

    QByteArray take()
    {
        // The answer ends with a newline after the closing brace of the root object.
        m_out += '\n';
        return QByteArray::fromStdString(m_out);
    }

private:
    template<typename T> void append_number(T value)
    {
        char text[32];
        // to_chars with no format argument gives the shortest round-trip text for a double, and
        // plain digits for an integer.
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        m_out.append(text, end);
    }

    void key(std::string_view name)
    {
        // At depth 0 (the root object) nothing comes before it, so the text starts with the brace
        // itself; inside a container a member goes on a new line indented 4 spaces per level, with
        // a comma after the member before it.
        if (m_depth > 0) {
            m_out += m_first ? "\n" : ",\n";
            m_out.append(size_t(m_depth) * 4, ' ');
        }
        // Cleared before the name test, so array elements written without a name still get commas
        // between them.
        m_first = false;
        if (!name.empty()) {
            m_out += '"';
            m_out += name;
            m_out += "\": ";
        }
    }
    void begin(std::string_view name, char bracket)
    {
        key(name);
        m_out += bracket;
        ++m_depth;
        // The first member of the new container then gets a newline but no comma.
        m_first = true;
    }
    void end(char bracket)
    {
        --m_depth;
        // A container that got no member closes on its own line: an image without either URL
        // becomes "image": {}.
        if (!m_first) {
            m_out += '\n';
            m_out.append(size_t(m_depth) * 4, ' ');
        }
        m_out += bracket;
        m_first = false;
    }

    std::string m_out;
    int m_depth = 0;
    bool m_first = true;
};

// The object is always written, even with none of its three members, so each of the four regions
// keeps its place.
void region(PrettyJson &j, std::string_view name, const api3_LEGOComDetails &details)
{
    j.begin_object(name);
    j.number_if("retailPrice", details.retailPrice);
    j.text_if("dateFirstAvailable", details.dateFirstAvailable);
    j.text_if("dateLastAvailable", details.dateLastAvailable);
    j.end_object();
}

} // namespace

QByteArray set_file_text(const api3_sets &set)
{
    PrettyJson j;
    j.begin_object();
    // The set is wrapped like a search answer: a status, a count of one, and a one-element "sets"
    // array.
    j.text("status", u"success");
    j.integer("matches", 1);
    j.begin_array("sets");
    j.begin_object();
    j.integer("setID", set.setID);
    j.text("number", set.number);
    j.integer("numberVariant", set.numberVariant);
    j.text("name", set.name);
    j.integer("year", set.year);
    j.text("theme", set.theme);
    j.text("themeGroup", set.themeGroup);
    j.text_if("subtheme", set.subtheme);
    j.text("category", set.category);
    // released is stored as a number; any nonzero value becomes true.
    j.boolean("released", set.released != 0);
    j.integer_if("pieces", set.pieces);
    j.integer_if("minifigs", set.minifigs);
    j.begin_object("image");
    j.text_if("thumbnailURL", set.image.thumbnailURL);
    j.text_if("imageURL", set.image.imageURL);
    j.end_object();
    j.text("bricksetURL", set.bricksetURL);
    j.begin_object("collection");
    j.boolean("owned", set.collection.owned != 0);
    j.boolean("wanted", set.collection.wanted != 0);
    j.integer("qtyOwned", set.collection.qtyOwned);
    // These members are always written, even when 0 or empty, unlike the _if members around them.
    j.integer("rating", set.collection.rating);
    j.text("notes", set.collection.notes);
    j.end_object();
    j.begin_object("collections");
    j.integer_if("ownedBy", set.collections.ownedBy);
    j.integer_if("wantedBy", set.collections.wantedBy);
    j.end_object();
    j.begin_object("LEGOCom");
    region(j, "US", set.LEGOCom.US);
    region(j, "UK", set.LEGOCom.UK);
    region(j, "CA", set.LEGOCom.CA);
    region(j, "DE", set.LEGOCom.DE);
    j.end_object();
    j.number("rating", set.rating);
    j.integer("reviewCount", set.reviewCount);
    j.text("packagingType", set.packagingType);
    j.text("availability", set.availability);
    j.integer("instructionsCount", set.instructionsCount);
    j.integer("additionalImageCount", set.additionalImageCount);
    j.begin_object("ageRange");
    j.integer_if("min", set.ageRange.min);
    j.integer_if("max", set.ageRange.max);
    j.end_object();
    j.begin_object("dimensions");
    j.number_if("height", set.dimensions.height);
    j.number_if("width", set.dimensions.width);
    j.number_if("depth", set.dimensions.depth);
    j.number_if("weight", set.dimensions.weight);
    j.end_object();
    j.begin_object("barcode");
    j.text_if("EAN", set.barcode.EAN);
    j.text_if("UPC", set.barcode.UPC);
    j.end_object();
    j.begin_object("extendedData");
    j.text_if("notes", set.extendedData.notes);
    // An empty tag list leaves out the whole "tags" array rather than writing an empty one.
    if (!set.extendedData.tags.isEmpty()) {
        j.begin_array("tags");
        for (const QString &tag : set.extendedData.tags)
            j.text({}, tag);
        j.end_array();
    }
    j.text_if("description", set.extendedData.description);
    j.end_object();
    j.text("lastUpdated", set.lastUpdated);
    // The closing calls must match the begin calls in reverse order, because PrettyJson only
    // counts depth and does not check the brackets.
    j.end_object();
    j.end_array();
    j.end_object();
    return j.take();
}

} // namespace tandora
