#include "data/TableReader.h"

#include <cstring>
#include <type_traits>

#include "data/ConfigError.h"
#include "data/NumberText.h"
#include "platform/runtime/Debug.h"

namespace {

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
    for (; *text; ++text)
        if (!std::strchr(" \t\r\n", *text)) return false;
    return true;
}

std::string quoted(const char* text) {
    return std::string("\"") + text + "\"";
}

}  // namespace

TableReader::TableReader(std::string file, const std::optional<std::string>& text)
    : file_(std::move(file)) {
    if (!text) Fail("", "", "there is no such resource");

    // Fragment parsing keeps text and extra elements at the top level visible, so that a
    // document with two roots or stray text is refused instead of silently trimmed.
    constexpr unsigned kOptions = pugi::parse_default | pugi::parse_fragment |
                                  pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi |
                                  pugi::parse_doctype;
    const pugi::xml_parse_result parsed =
        document_.load_buffer(text->data(), text->size(), kOptions, pugi::encoding_utf8);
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

    const pugi::xml_node first = document_.first_child();
    const pugi::xml_node second = first.next_sibling();
    if (!second || second.type() != pugi::node_element)
        Fail("", "",
             "the root element is not the second top-level node (an XML declaration, then "
             "the root)");
    root_ = Record{second, "", std::string("root <") + second.name() + ">"};
    CheckAttributesUnique(root_);
}

int TableReader::CountChildren(const Record& parent) const {
    int count = 0;
    for (pugi::xml_node child = parent.node.first_child(); child; child = child.next_sibling())
        ++count;
    return count;
}

TableReader::Record TableReader::Child(const Record& parent, pugi::xml_node child,
                                       int position) const {
    // The root's children are records 1, 2, ..., theirs 1.1, 1.2, ... and so on.
    const std::string number = parent.position.empty()
                                   ? std::to_string(position)
                                   : parent.position + "." + std::to_string(position);
    if (child.type() != pugi::node_element) {
        Fail("record " + number, "",
             std::string(nodeKind(child.type())) + " stands where a record element must be");
    }
    Record record{child, number, "record " + number + " <" + child.name() + ">"};
    CheckAttributesUnique(record);
    return record;
}

void TableReader::CheckLeaf(const Record& record) const {
    // An iterative walk over everything inside the record.
    pugi::xml_node node = record.node.first_child();
    while (node) {
        if (node.type() != pugi::node_element)
            Fail(record.name, "", std::string(nodeKind(node.type())) + " stands inside the record");
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling() && node != record.node) node = node.parent();
        if (!node || node == record.node) break;
        node = node.next_sibling();
    }
}

void TableReader::CheckAttributesUnique(const Record& record) const {
    for (pugi::xml_attribute a = record.node.first_attribute(); a; a = a.next_attribute()) {
        for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute()) {
            if (std::strcmp(a.name(), b.name()) == 0)
                Fail(record.name, a.name(), "the attribute is written twice");
        }
    }
}

const char* TableReader::Value(const Record& record, const char* attribute) const {
    const pugi::xml_attribute found = record.node.attribute(attribute);
    if (!found) Fail(record.name, attribute, "missing");
    return found.value();
}

int32_t TableReader::Int(const Record& record, const char* attribute) const {
    const char* text = Value(record, attribute);
    const std::optional<int32_t> value = NumberText::ParseInt(text);
    if (!value)
        Fail(record.name, attribute, quoted(text) + " is not a whole number in the 32-bit range");
    return *value;
}

float TableReader::Float(const Record& record, const char* attribute) const {
    const char* text = Value(record, attribute);
    const std::optional<float> value = NumberText::ParseFloat(text);
    if (!value) Fail(record.name, attribute, quoted(text) + " is not a decimal number in range");
    return *value;
}

double TableReader::Double(const Record& record, const char* attribute) const {
    const char* text = Value(record, attribute);
    const std::optional<double> value = NumberText::ParseDouble(text);
    if (!value) Fail(record.name, attribute, quoted(text) + " is not a decimal number in range");
    return *value;
}

namespace {
// "from 1 to 100", with the bounds written as a table would write them.
template <typename T>
std::string range(T min, T max) {
    if constexpr (std::is_integral_v<T>) {
        return "from " + std::to_string(min) + " to " + std::to_string(max);
    } else {
        return "from " + NumberText::FormatFloat(static_cast<float>(min)) + " to " +
               NumberText::FormatFloat(static_cast<float>(max));
    }
}
}  // namespace

int32_t TableReader::Int(const Record& record, const char* attribute, int32_t min,
                         int32_t max) const {
    const int32_t value = Int(record, attribute);
    if (value < min || value > max)
        Fail(record.name, attribute,
             quoted(Value(record, attribute)) + " is not a whole number " + range(min, max));
    return value;
}

float TableReader::Float(const Record& record, const char* attribute, float min, float max) const {
    const float value = Float(record, attribute);
    if (value < min || value > max)
        Fail(record.name, attribute,
             quoted(Value(record, attribute)) + " is not a decimal number " + range(min, max));
    return value;
}

double TableReader::Double(const Record& record, const char* attribute, double min,
                           double max) const {
    const double value = Double(record, attribute);
    if (value < min || value > max)
        Fail(record.name, attribute,
             quoted(Value(record, attribute)) + " is not a decimal number " + range(min, max));
    return value;
}

std::string TableReader::Text(const Record& record, const char* attribute) const {
    return Value(record, attribute);
}

void TableReader::Fail(const std::string& record, const std::string& attribute,
                       const std::string& fault) const {
    ConfigError error(file_, record, attribute, fault);
    Debug::LogError(error.what());
    throw error;
}
