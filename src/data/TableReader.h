#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

// Reads one packaged table document by the rules that all five tables share:
// - the text is one well-formed XML document whose second top-level node is the root element
//   (an XML declaration, then the root);
// - every node inside the root is a record element (comments, text, CDATA and processing
//   instructions there are faults); element names are never looked at;
// - every attribute a loader asks for must be there, spelled exactly; whole numbers are an
//   optional sign and digits in the 32-bit range, decimals use a point whatever the locale;
//   a loader may also give a number its bounds;
// - a key occurs at most once in one map.
// The first fault is logged as an error and thrown as ConfigError, naming the file, the record
// and the attribute. Records already added to their maps stay there.
class TableReader {
  public:
    // One element of the document with the name it has in error messages ("record 2.1 <Sub>").
    struct Record {
        pugi::xml_node node;
        std::string position;  // "2.1": the second record's first sub-record; empty for the root
        std::string name;      // "record 2.1 <Sub>" or "root <Levels>"
    };

    // Parses `text`, the table `file` (no text means there is no such resource).
    TableReader(std::string file, const std::optional<std::string>& text);
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    const Record& Root() const { return root_; }

    // Number of child nodes of a record (its sub-records, when the table is sound).
    int CountChildren(const Record& parent) const;

    // Calls visit(child) for each child of `parent` in document order; a child that is not an
    // element is a fault, met when the walk reaches it.
    template <typename Visit>
    void ForEachRecord(const Record& parent, Visit&& visit) const {
        int position = 1;
        for (pugi::xml_node child = parent.node.first_child(); child;
             child = child.next_sibling(), ++position) {
            visit(Child(parent, child, position));
        }
    }

    // A record that has no sub-records of its own: nothing inside it may be anything but an
    // element (its child elements, if any, are not read).
    void CheckLeaf(const Record& record) const;

    int32_t Int(const Record& record, const char* attribute) const;
    float Float(const Record& record, const char* attribute) const;
    double Double(const Record& record, const char* attribute) const;
    // The same, and the value must lie from `min` to `max` (both included): a value outside
    // is a fault of that attribute, like a value that is not a number.
    int32_t Int(const Record& record, const char* attribute, int32_t min, int32_t max) const;
    float Float(const Record& record, const char* attribute, float min, float max) const;
    double Double(const Record& record, const char* attribute, double min, double max) const;
    std::string Text(const Record& record, const char* attribute) const;

    // Adds `value` under `key`; a key that is already there is a fault of `record`'s
    // attribute `keyAttribute`.
    template <typename Value>
    void Add(std::map<int, Value>& map, int key, Value&& value, const Record& record,
             const char* keyAttribute) const {
        if (map.find(key) != map.end())
            Fail(record.name, keyAttribute, "the key " + std::to_string(key) + " occurs twice");
        map.emplace(key, std::forward<Value>(value));
    }

    // Logs the fault as an error and throws it as ConfigError.
    [[noreturn]] void Fail(const std::string& record, const std::string& attribute,
                           const std::string& fault) const;

  private:
    Record Child(const Record& parent, pugi::xml_node child, int position) const;
    void CheckAttributesUnique(const Record& record) const;
    const char* Value(const Record& record, const char* attribute) const;

    std::string file_;
    pugi::xml_document document_;
    Record root_;
};
