#include "platform/storage/Preferences.h"

#include <charconv>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>
#include <variant>

#include "platform/runtime/Debug.h"
#include "platform/runtime/DebugRepeated.h"
#include "platform/storage/Application.h"
#include "platform/storage/FileSystem.h"

namespace {
using Value = std::variant<int32_t, float, std::string>;

struct Store {
    bool loaded = false;
    bool dirty = false;
    bool unreadable = false;  // the file could not be read: it is not written over
    bool damaged = false;     // the file is damaged: it is moved aside before the next write
    std::map<std::string, Value, std::less<>> values;
};
Store& store() {
    static Store s;
    return s;
}

std::string floatText(float v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// True when `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

// Reads the entries of the file into `out`; false when the file is not a preference file.
// An entry whose key or text is not UTF-8 (written by hand, or by another program) is dropped
// with a line in the log, so that the file the store writes back is one that any XML reader
// takes.
bool parseFile(const std::string& path, const std::string& text,
               std::map<std::string, Value, std::less<>>& out) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return false;
    pugi::xml_node root = doc.child("prefs");
    if (!root) return false;
    DebugRepeated dropped("preference file " + path + ": entries that are not UTF-8 dropped");
    int place = 0;
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        ++place;
        const std::string kind = node.name();
        pugi::xml_attribute key = node.attribute("key");
        pugi::xml_attribute value = node.attribute("value");
        if (!key || !value) return false;
        const char* v = value.value();
        const char* end = v + std::char_traits<char>::length(v);
        if (!isUtf8(key.value()) || (kind == "string" && !isUtf8(v))) {
            dropped.Add([&] {
                return "preference file " + path + ": entry " + std::to_string(place) + " <" +
                       Debug::Cut(kind) + "> is not UTF-8 text; it is dropped";
            });
            continue;
        }
        if (kind == "int") {
            int32_t n;
            auto r = std::from_chars(v, end, n);
            if (r.ec != std::errc() || r.ptr != end) return false;
            out[key.value()] = n;
        } else if (kind == "float") {
            float f;
            auto r = std::from_chars(v, end, f);
            if (r.ec != std::errc() || r.ptr != end) return false;
            out[key.value()] = f;
        } else if (kind == "string") {
            out[key.value()] = std::string(v);
        } else {
            return false;
        }
    }
    return true;
}

void ensureLoaded() {
    Store& s = store();
    if (s.loaded) return;
    s.loaded = true;
    s.unreadable = false;
    s.damaged = false;
    s.values.clear();
    const std::string path = Preferences::FilePath();
    const FileSystem::StoredFile file = FileSystem::ReadStoredFile(path);
    if (file.status == FileSystem::StoredFile::Status::Missing) return;
    if (file.status == FileSystem::StoredFile::Status::Unreadable) {
        // Out of reach is not damaged: the file stays as it is, and this run keeps its
        // preferences in memory only.
        s.unreadable = true;
        Debug::LogError("preference file " + path + " cannot be read: " + file.error +
                        "; every key reads its default and the file is not written in this run");
        return;
    }
    std::map<std::string, Value, std::less<>> parsed;
    if (parseFile(path, file.bytes, parsed)) {
        s.values = std::move(parsed);
        return;
    }
    // Moved aside only by the write that replaces it, so that a run that never writes to the
    // folder (another copy's, or a launch that ends at a faulty table) leaves it where it is.
    s.damaged = true;
    s.dirty = true;
    Debug::LogError("preference file " + path +
                    " is damaged; every key reads its default, and the file is kept aside when "
                    "the preferences are next saved");
}

void set(const std::string& key, Value v) {
    ensureLoaded();
    Store& s = store();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == v) return;
    s.values[key] = std::move(v);
    s.dirty = true;
}
}  // namespace

std::string Preferences::FilePath() {
    return Application::persistentDataPath() + "/prefs.xml";
}

int32_t Preferences::GetInt(const std::string& key, int32_t def) {
    ensureLoaded();
    auto it = store().values.find(key);
    if (it == store().values.end()) return def;
    if (auto p = std::get_if<int32_t>(&it->second)) return *p;
    return def;
}

float Preferences::GetFloat(const std::string& key, float def) {
    ensureLoaded();
    auto it = store().values.find(key);
    if (it == store().values.end()) return def;
    if (auto p = std::get_if<float>(&it->second)) return *p;
    return def;
}

std::string Preferences::GetString(const std::string& key, const std::string& def) {
    ensureLoaded();
    auto it = store().values.find(key);
    if (it == store().values.end()) return def;
    if (auto p = std::get_if<std::string>(&it->second)) return *p;
    return def;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
    set(key, value);
}
void Preferences::SetFloat(const std::string& key, float value) {
    set(key, value);
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    set(key, value);
}

bool Preferences::HasKey(const std::string& key) {
    ensureLoaded();
    return store().values.count(key) != 0;
}

void Preferences::DeleteKey(const std::string& key) {
    ensureLoaded();
    if (store().values.erase(key)) store().dirty = true;
}

void Preferences::DeleteAll() {
    ensureLoaded();
    if (!store().values.empty()) store().dirty = true;
    store().values.clear();
}

void Preferences::Save() {
    ensureLoaded();
    Store& s = store();
    if (!s.dirty || s.unreadable) return;
    if (!Application::dataPathWritable()) return;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("prefs");
    for (const auto& [key, value] : s.values) {
        pugi::xml_node node;
        if (auto i = std::get_if<int32_t>(&value)) {
            node = root.append_child("int");
            node.append_attribute("key") = key.c_str();
            node.append_attribute("value") = std::to_string(*i).c_str();
        } else if (auto f = std::get_if<float>(&value)) {
            node = root.append_child("float");
            node.append_attribute("key") = key.c_str();
            node.append_attribute("value") = floatText(*f).c_str();
        } else {
            node = root.append_child("string");
            node.append_attribute("key") = key.c_str();
            node.append_attribute("value") = std::get<std::string>(value).c_str();
        }
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    if (s.damaged && FileSystem::Exists(FilePath())) {
        const std::string moved = FileSystem::MoveAside(FilePath());
        if (moved.empty()) {
            Debug::LogError("the damaged preference file " + FilePath() +
                            " cannot be moved aside; it is not written over");
            return;
        }
        Debug::LogWarning("the damaged preference file is kept as " + moved);
    }
    s.damaged = false;
    std::string error;
    if (FileSystem::WriteFileAtomic(FilePath(), out.str(), &error)) {
        s.dirty = false;
    } else {
        Debug::LogError("preferences not saved: " + error);
    }
}

void Preferences::Reload() {
    store().loaded = false;
    store().dirty = false;
    store().damaged = false;
    store().values.clear();
}
