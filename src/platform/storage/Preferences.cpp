#include "platform/storage/Preferences.h"

#include <charconv>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <variant>

#include "platform/runtime/Debug.h"
#include "platform/storage/Application.h"
#include "platform/storage/FileSystem.h"

namespace {
using Value = std::variant<int32_t, float, std::string>;

struct Store {
    bool loaded = false;
    bool dirty = false;
    bool unreadable = false;  // the file could not be read: it is not written over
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

bool parseFile(const std::string& text, std::map<std::string, Value, std::less<>>& out) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return false;
    pugi::xml_node root = doc.child("prefs");
    if (!root) return false;
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string kind = node.name();
        pugi::xml_attribute key = node.attribute("key");
        pugi::xml_attribute value = node.attribute("value");
        if (!key || !value) return false;
        const char* v = value.value();
        const char* end = v + std::char_traits<char>::length(v);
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
    if (parseFile(file.bytes, parsed)) {
        s.values = std::move(parsed);
        return;
    }
    const std::string moved = FileSystem::MoveAside(path);
    Debug::LogError("preference file " + path + " is damaged; every key reads its default" +
                    (moved.empty() ? std::string(" (it could not be moved aside)")
                                   : "; the damaged file is kept as " + moved));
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
    store().values.clear();
}
