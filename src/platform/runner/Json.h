#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small JSON value for the runner's state dump: null, bool, number, text, array or object
// (objects keep their members in insertion order).
class Json {
  public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : kind_(Kind::Bool), bool_(b) {}
    Json(int n) : kind_(Kind::Number), number_(n), integer_(true) {}
    Json(long long n) : kind_(Kind::Number), number_(static_cast<double>(n)), integer_(true) {}
    Json(float n) : kind_(Kind::Number), number_(n) {}
    Json(double n) : kind_(Kind::Number), number_(n) {}
    Json(const char* s) : kind_(Kind::String), string_(s) {}
    Json(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
    Json(std::string_view s) : kind_(Kind::String), string_(s) {}

    static Json Array() {
        Json j;
        j.kind_ = Kind::Array;
        return j;
    }
    static Json Object() {
        Json j;
        j.kind_ = Kind::Object;
        return j;
    }

    Kind kind() const { return kind_; }
    // Object member by key, created (as null) when missing; turns a null into an object.
    Json& operator[](const std::string& key);
    // Appends to an array (turns a null into an array).
    Json& push_back(Json value);
    // A member or element, or nothing.
    const Json* find(std::string_view key) const;
    const Json* at(size_t index) const;
    size_t size() const;

    // Compact JSON text. Numbers print with at most six decimals and no trailing zeros.
    std::string dump() const;
    // The value as plain text: texts without quotes, numbers and bools as in dump(),
    // arrays and objects as JSON.
    std::string text() const;

  private:
    void write(std::string& out) const;
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0.0;
    bool integer_ = false;
    std::string string_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
};
