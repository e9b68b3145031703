/*
 * Stores, searches and prints JSON values. A value's kind decides which of its fields counts;
 * elements sit in one vector and members in another, in the order they were added. Writing walks
 * the tree depth first and appends to a single string. Lookups hand out pointers and references
 * into the vectors, which a later addition to the same value can invalidate.
 */
#include "platform/runner/Json.h"

#include <cmath>
#include <cstdio>

// The linear search keeps keys unique: asking twice for "time" returns the same member, and only a
// missing key appends.
Json& Json::operator[](const std::string& key) {
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    for (auto& [k, v] : members_)
        if (k == key) return v;
    members_.emplace_back(key, Json());
    return members_.back().second;
}

Json& Json::push_back(Json value) {
    if (kind_ == Kind::Null) kind_ = Kind::Array;
    items_.push_back(std::move(value));
    return items_.back();
}

const Json* Json::find(std::string_view key) const {
    for (const auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

const Json* Json::at(size_t index) const {
    return index < items_.size() ? &items_[index] : nullptr;
}

// Anything but an array counts its members, so an empty object and a plain number both give 0.
size_t Json::size() const {
    return kind_ == Kind::Array ? items_.size() : members_.size();
}

namespace {
void writeNumber(std::string& out, double n, bool integer) {
    // JSON has no spelling for infinity or NaN, so both are written as null.
    if (!std::isfinite(n)) {
        out += "null";
        return;
    }
    char buf[64];
    if (integer) {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
        out += buf;
        return;
    }
    // Six decimals at most, without trailing zeros (1 prints as "1", 0.5 as "0.5").
    int len = std::snprintf(buf, sizeof buf, "%.6f", n);
    while (len > 0 && buf[len - 1] == '0') --len;
    // The stripping of zeros stops at the point, which goes next: "100.000000" becomes "100." and
    // then "100", with its own zeros intact.
    if (len > 0 && buf[len - 1] == '.') --len;
    // A tiny negative such as -0.0000001 rounds to "-0.000000" and shrinks to "-0"; it is printed
    // as a plain zero.
    if (len == 2 && buf[0] == '-' && buf[1] == '0') {
        out += '0';
        return;
    }
    out.append(buf, static_cast<size_t>(len));
}

void writeString(std::string& out, const std::string& s) {
    out += '"';
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not taken for negative values
    // below 0x20 and escaped.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}
}  // namespace

void Json::write(std::string& out) const {
    switch (kind_) {
        case Kind::Null:
            out += "null";
            break;
        case Kind::Bool:
            out += bool_ ? "true" : "false";
            break;
        case Kind::Number:
            writeNumber(out, number_, integer_);
            break;
        case Kind::String:
            writeString(out, string_);
            break;
        case Kind::Array:
            out += '[';
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                items_[i].write(out);
            }
            out += ']';
            break;
        case Kind::Object:
            out += '{';
            for (size_t i = 0; i < members_.size(); ++i) {
                if (i) out += ',';
                writeString(out, members_[i].first);
                out += ':';
                members_[i].second.write(out);
            }
            out += '}';
            break;
    }
}

std::string Json::dump() const {
    std::string out;
    write(out);
    return out;
}

std::string Json::text() const {
    return kind_ == Kind::String ? string_ : dump();
}
