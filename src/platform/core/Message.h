#pragma once
#include <string>
#include <variant>

class GameObject;

// The one argument of a message sent by name: none, a whole number, a float, a text, a bool
// or an object.
class MessageArg {
  public:
    MessageArg() = default;
    MessageArg(int v) : value_(v) {}
    MessageArg(float v) : value_(v) {}
    MessageArg(double v) : value_(static_cast<float>(v)) {}
    MessageArg(bool v) : value_(v) {}
    MessageArg(const char* v) : value_(std::string(v)) {}
    MessageArg(std::string v) : value_(std::move(v)) {}
    MessageArg(GameObject* v) : value_(v) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
    // Numbers convert between int and float; anything else reads as 0.
    int asInt() const;
    float asFloat() const;
    bool asBool() const;
    // Empty unless the argument is a text.
    const std::string& asString() const;
    // None unless the argument is an object.
    GameObject* asObject() const;

  private:
    std::variant<std::monostate, int, float, bool, std::string, GameObject*> value_;
};

inline int MessageArg::asInt() const {
    if (auto p = std::get_if<int>(&value_)) return *p;
    if (auto p = std::get_if<float>(&value_)) return static_cast<int>(*p);
    if (auto p = std::get_if<bool>(&value_)) return *p ? 1 : 0;
    return 0;
}
inline float MessageArg::asFloat() const {
    if (auto p = std::get_if<float>(&value_)) return *p;
    if (auto p = std::get_if<int>(&value_)) return static_cast<float>(*p);
    return 0.0f;
}
inline bool MessageArg::asBool() const {
    if (auto p = std::get_if<bool>(&value_)) return *p;
    return asInt() != 0;
}
inline const std::string& MessageArg::asString() const {
    static const std::string empty;
    if (auto p = std::get_if<std::string>(&value_)) return *p;
    return empty;
}
inline GameObject* MessageArg::asObject() const {
    if (auto p = std::get_if<GameObject*>(&value_)) return *p;
    return nullptr;
}
