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
    // One element of the document. Its name in error messages ("record 2.1 <Sub>", "root
    // <Levels>") is made only when a message needs it; its attributes are walked once, when
    // the record is reached, and looked up from that walk.
    struct Record {
        pugi::xml_node node;
        const Record* parent = nullptr;  // none for the root
        int place = 0;                   // 1, 2, ... among the parent's children

        // "2.1": the second record's first sub-record; empty for the root.
        std::string position() const;
        // "record 2.1 <Sub>" or "root <Levels>".
        std::string name() const;

      private:
        friend class TableReader;
        static constexpr int kWalked = 16;  // attributes looked up from the walk; more by name
        struct Attribute {
            uint32_t hash;
            const char* name;
            const char* value;
        };
        Attribute attributes[kWalked];
        int attributeCount = 0;
        bool moreAttributes = false;
        // Where the next lookup starts: loaders mostly ask in the order the table writes.
        mutable int nextLookup = 0;
    };

    // Reads the packaged table at `path` through Utils::LoadConfig and parses it where it lies.
    // No such resource, or one that cannot be read (larger than Resources::kMaxFileBytes,
    // say), is the first fault.
    explicit TableReader(const std::string& path);
    // Parses `text`, the table `file` (no text means there is no such resource).
    TableReader(std::string file, const std::optional<std::string>& text);
    // The same, parsing the text where it lies.
    TableReader(std::string file, std::optional<std::string>&& text);
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    const Record& Root() const { return root_; }

    // Number of child nodes of a record (its sub-records, when the table is sound).
    int CountChildren(const Record& parent) const;

    // Calls visit(child) for each child of `parent` in document order; a child that is not an
    // element is a fault, met when the walk reaches it.
    template <typename Visit>
    void ForEachRecord(const Record& parent, Visit&& visit) const {
        int place = 1;
        // The end of the list is the empty node, of type node_null.
        for (pugi::xml_node child = parent.node.first_child();;
             child = child.next_sibling(), ++place) {
            const pugi::xml_node_type type = child.type();
            if (type == pugi::node_null) break;
            Record record;
            Reach(record, parent, child, type, place);
            visit(static_cast<const Record&>(record));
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
        // Tables mostly list their keys in rising order: then the new one goes at the end.
        if (map.empty() || map.rbegin()->first < key) {
            map.emplace_hint(map.end(), key, std::forward<Value>(value));
            return;
        }
        if (!map.try_emplace(key, std::forward<Value>(value)).second)
            Fail(record, keyAttribute, "the key " + std::to_string(key) + " occurs twice");
    }

    // Logs the fault as an error and throws it as ConfigError.
    [[noreturn]] void Fail(const std::string& record, const std::string& attribute,
                           const std::string& fault) const;
    [[noreturn]] void Fail(const Record& record, const std::string& attribute,
                           const std::string& fault) const;

  private:
    // Keeps `text` and parses it where it lies; `unreadable` says why there is none, if known.
    void Take(std::optional<std::string>&& text, const std::string& unreadable);
    void Parse(const char* text, size_t size, bool inPlace);
    // Fills `record` for the child node `child` of `parent`, walking its attributes.
    void Reach(Record& record, const Record& parent, pugi::xml_node child, pugi::xml_node_type type,
               int place) const;
    void WalkAttributes(Record& record) const;
    const char* Value(const Record& record, const char* attribute) const;

    std::string file_;
    std::string text_;  // the text parsed in place, which the document points into
    pugi::xml_document document_;
    Record root_;
};
