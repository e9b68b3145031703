/*
 * Loads one XML table into a pugixml document, checks its shape and hands typed attribute values
 * to the loaders. A constructor obtains the text, and Parse checks the top level and sets the
 * root. ForEachRecord then calls Reach for each child, which runs WalkAttributes to fill the
 * record's small attribute array. The getters go through Value, which searches that array. Names
 * and values are pointers into the document, so a Record must not be used after its reader is
 * gone. Faults end in Fail, which logs and throws, so a getter that returns has a valid value.
 */
#include "data/TableReader.h"

#include <cstring>
#include <type_traits>

#include "data/ConfigError.h"
#include "data/NumberText.h"
#include "data/Utils.h"
#include "platform/runtime/Debug.h"

namespace {

// Names the node kinds that can stand where an element is due; both callers have ruled out
// elements before they ask.
const char* nodeKind(pugi::xml_node_type type) {
    switch (type) {
        case pugi::node_pcdata:
            return "text";
        case pugi::node_cdata:
            return "a CDATA section";
        case pugi::node_comment:
            return "a comment";
        case pugi::node_pi:
            return "a processing instruction";
        case pugi::node_declaration:
            return "a declaration";
        case pugi::node_doctype:
            return "a document type";
        default:
            return "a node";
    }
}

bool isBlank(const char* text) {
    // The loop condition keeps the closing NUL away from std::strchr, which would find it in any
    // string. Empty text counts as blank.
    for (; *text; ++text)
        if (!std::strchr(" \t\r\n", *text)) return false;
    return true;
}

// A value of the document as it stands in a message: quoted, and cut when it is long.
std::string quoted(const char* text) {
    return Debug::Quote(text);
}

// The first two letters of an attribute name: names are compared by it first (a whole
// comparison follows only when it matches).
uint32_t nameHash(const char* name) {
    // For an empty name the second byte is not read, as it would lie past the NUL. "Num" gives 'N'
    // | 'u' << 8, the same as any other name beginning with "Nu", hence the full comparison after
    // a match.
    const auto first = static_cast<unsigned char>(name[0]);
    return first == 0 ? 0u
                      : first | static_cast<uint32_t>(static_cast<unsigned char>(name[1])) << 8;
}

// Two attribute names are the same (short names: a plain loop beats a library call).
bool sameName(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

}  // namespace

std::string TableReader::Record::position() const {
    if (!parent) return {};
    // Recurses up to the root, whose position is empty: place 1 under a parent at place 2 gives
    // "2" and then "2.1".
    const std::string above = parent->position();
    return above.empty() ? std::to_string(place) : above + "." + std::to_string(place);
}

std::string TableReader::Record::name() const {
    if (!parent) return "root <" + Debug::Cut(node.name()) + ">";
    return "record " + position() + " <" + Debug::Cut(node.name()) + ">";
}

TableReader::TableReader(std::string file, const std::optional<std::string>& text)
    : file_(std::move(file)) {
    // Fail does not return, so text holds a value after this line. On this route pugixml parses
    // its own copy, so the caller's text stays unchanged and need not outlive the call.
    if (!text) Fail("", "", "there is no such resource");
    Parse(text->data(), text->size(), false);
}

TableReader::TableReader(const std::string& path) : file_(path) {
    std::string unreadable;
    std::optional<std::string> text = Utils::LoadConfig(path, &unreadable);
    Take(std::move(text), unreadable);
}

TableReader::TableReader(std::string file, std::optional<std::string>&& text)
    : file_(std::move(file)) {
    Take(std::move(text), "");
}

void TableReader::Take(std::optional<std::string>&& text, const std::string& unreadable) {
    if (!text) Fail("", "", unreadable.empty() ? "there is no such resource" : unreadable);
    // The text moves into the member before parsing, because the document will point into this
    // buffer; moving the string afterwards could leave those pointers dangling.
    text_ = std::move(*text);
    Parse(text_.data(), text_.size(), true);
}

void TableReader::Parse(const char* text, size_t size, bool inPlace) {
    // Fragment parsing keeps text and extra elements at the top level visible, so that a
    // document with two roots or stray text is refused instead of silently trimmed.
    constexpr unsigned kOptions = pugi::parse_default | pugi::parse_fragment |
                                  pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi |
                                  pugi::parse_doctype;
    const pugi::xml_parse_result parsed =
        inPlace ? document_.load_buffer_inplace(const_cast<char*>(text), size, kOptions,
                                                pugi::encoding_utf8)
                : document_.load_buffer(text, size, kOptions, pugi::encoding_utf8);
    if (!parsed)
        Fail("", "",
             std::string("not a well-formed XML document (") + parsed.description() + " at byte " +
                 std::to_string(parsed.offset) + ")");

    int elements = 0;
    int position = 0;
    for (pugi::xml_node node = document_.first_child(); node; node = node.next_sibling()) {
        ++position;
        const pugi::xml_node_type type = node.type();
        if (type == pugi::node_element) ++elements;
        if ((type == pugi::node_pcdata && !isBlank(node.value())) || type == pugi::node_cdata)
            Fail("", "", "not a well-formed XML document (text outside the root element)");
        if (type == pugi::node_declaration && position != 1)
            Fail("", "", "not a well-formed XML document (a declaration after the start)");
    }
    if (elements != 1)
        Fail("", "",
             elements == 0 ? "not a well-formed XML document (no root element)"
                           : "not a well-formed XML document (more than one root element)");

    // A comment between the declaration and the root would be the second node, so it is refused
    // although it is valid XML.
    const pugi::xml_node first = document_.first_child();
    const pugi::xml_node second = first.next_sibling();
    if (!second || second.type() != pugi::node_element)
        Fail("", "",
             "the root element is not the second top-level node (an XML declaration, then "
             "the root)");
    root_.node = second;
    WalkAttributes(root_);
}

int TableReader::CountChildren(const Record& parent) const {
    int count = 0;
    for (pugi::xml_node child = parent.node.first_child(); child.type() != pugi::node_null;
         child = child.next_sibling())
        ++count;
    return count;
}

void TableReader::Reach(Record& record, const Record& parent, pugi::xml_node child,
                        pugi::xml_node_type type, int place) const {
    record.node = child;
    // A plain pointer: a nested record is good only as long as the parent record it was reached
    // from, which in nested walks means during the visit call. It is set, along with place, before
    // the type check because position() needs both for the message.
    record.parent = &parent;
    record.place = place;
    if (type != pugi::node_element)
        Fail("record " + record.position(), "",
             std::string(nodeKind(type)) + " stands where a record element must be");
    WalkAttributes(record);
}

void TableReader::CheckLeaf(const Record& record) const {
    // An iterative walk over everything inside the record (a leaf, the common case, has nothing
    // inside: one look).
    pugi::xml_node node = record.node.first_child();
    if (node.type() == pugi::node_null) return;
    // Depth first: go down while there is a child, else climb until a node has a next sibling.
    // Arriving back at record.node means that the whole inside has been seen; testing for it keeps
    // the walk from running on into the record's own siblings.
    while (node) {
        if (node.type() != pugi::node_element)
            Fail(record, "", std::string(nodeKind(node.type())) + " stands inside the record");
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling() && node != record.node) node = node.parent();
        if (!node || node == record.node) break;
        node = node.next_sibling();
    }
}

void TableReader::WalkAttributes(Record& record) const {
    record.attributeCount = 0;
    record.moreAttributes = false;
    record.nextLookup = 0;
    bool twice = false;
    // The end of the list is the empty attribute, whose name is empty (a parsed attribute
    // always has a name).
    for (pugi::xml_attribute a = record.node.first_attribute();; a = a.next_attribute()) {
        const char* name = a.name();
        if (!*name) break;
        // Tested before storing, so exactly 16 attributes still fit and a 17th only sets the flag.
        if (record.attributeCount == Record::kWalked) {
            record.moreAttributes = true;
            break;
        }
        const uint32_t hash = nameHash(name);
        for (int i = 0; i < record.attributeCount && !twice; ++i)
            twice = record.attributes[i].hash == hash && sameName(record.attributes[i].name, name);
        record.attributes[record.attributeCount++] = {hash, name, a.value()};
    }
    if (!twice && !record.moreAttributes) return;
    // A name written twice (or too many attributes to have walked them all): the pairwise
    // search, which names the first attribute that is written again later.
    for (pugi::xml_attribute a = record.node.first_attribute(); a; a = a.next_attribute()) {
        for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute()) {
            if (std::strcmp(a.name(), b.name()) == 0)
                Fail(record, a.name(), "the attribute is written twice");
        }
    }
}

const char* TableReader::Value(const Record& record, const char* attribute) const {
    const uint32_t hash = nameHash(attribute);
    const int count = record.attributeCount;
    // One full round from nextLookup, wrapping at the end: with 3 attributes and nextLookup 2 the
    // order is 2, 0, 1. Loaders that ask in the table's order hit on the first try; another order
    // costs more steps but finds the same value, since WalkAttributes has refused repeated names.
    for (int k = 0, i = record.nextLookup; k < count; ++k, i = i + 1 == count ? 0 : i + 1) {
        const Record::Attribute& a = record.attributes[i];
        if (a.hash == hash && sameName(a.name, attribute)) {
            record.nextLookup = i + 1 == count ? 0 : i + 1;
            return a.value;
        }
    }
    if (record.moreAttributes)
        if (const pugi::xml_attribute found = record.node.attribute(attribute))
            return found.value();
    Fail(record, attribute, "missing");
}

int32_t TableReader::Int(const Record& record, const char* attribute) const {
    const char* text = Value(record, attribute);
    int32_t value = 0;
    if (!NumberText::ParseInt(text, value))
        Fail(record, attribute, quoted(text) + " is not a whole number in the 32-bit range");
    return value;
}

float TableReader::Float(const Record& record, const char* attribute) const {
    const char* text = Value(record, attribute);
    float value = 0;
    if (!NumberText::ParseFloat(text, value))
        Fail(record, attribute, quoted(text) + " is not a decimal number in range");
    return value;
}

double TableReader::Double(const Record& record, const char* attribute) const {
    const char* text = Value(record, attribute);
    double value = 0;
    if (!NumberText::ParseDouble(text, value))
        Fail(record, attribute, quoted(text) + " is not a decimal number in range");
    return value;
}

namespace {
// "from 1 to 100", with the bounds written as a table would write them.
template <typename T>
std::string range(T min, T max) {
    if constexpr (std::is_integral_v<T>) {
        return "from " + std::to_string(min) + " to " + std::to_string(max);
    } else {
        // Bounds of type double are narrowed to float for the message only; the check itself
        // compares them in full.
        return "from " + NumberText::FormatFloat(static_cast<float>(min)) + " to " +
               NumberText::FormatFloat(static_cast<float>(max));
    }
}
}  // namespace

int32_t TableReader::Int(const Record& record, const char* attribute, int32_t min,
                         int32_t max) const {
    const int32_t value = Int(record, attribute);
    // The message looks the attribute up again to quote the text as the table writes it, such as
    // "+0101" rather than 101.
    if (value < min || value > max)
        Fail(record, attribute,
             quoted(Value(record, attribute)) + " is not a whole number " + range(min, max));
    return value;
}

float TableReader::Float(const Record& record, const char* attribute, float min, float max) const {
    const float value = Float(record, attribute);
    // A NaN would pass both comparisons, but the parser behind Float refuses it, so value is an
    // ordinary finite number here.
    if (value < min || value > max)
        Fail(record, attribute,
             quoted(Value(record, attribute)) + " is not a decimal number " + range(min, max));
    return value;
}

double TableReader::Double(const Record& record, const char* attribute, double min,
                           double max) const {
    const double value = Double(record, attribute);
    if (value < min || value > max)
        Fail(record, attribute,
             quoted(Value(record, attribute)) + " is not a decimal number " + range(min, max));
    return value;
}

std::string TableReader::Text(const Record& record, const char* attribute) const {
    // The copy into std::string lets the result outlive the reader. An attribute that is present
    // but empty gives an empty string, not a fault.
    return Value(record, attribute);
}

void TableReader::Fail(const Record& record, const std::string& attribute,
                       const std::string& fault) const {
    Fail(record.name(), attribute, fault);
}

void TableReader::Fail(const std::string& record, const std::string& attribute,
                       const std::string& fault) const {
    ConfigError error(file_, record, attribute, fault);
    // Logged before the throw, so the fault is reported even when a caller catches the exception.
    Debug::LogError(error.what());
    throw error;
}
