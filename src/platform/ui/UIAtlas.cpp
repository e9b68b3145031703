/*
 * Turns XML atlas resources into sprites made of shapes and keeps them in one shared list that is
 * searched by name. LoadPackaged reads the index once, hands each listed text to Parse, logs the
 * faults and passes the atlas it gets to Add. Parse builds its result through parseShape and
 * touches nothing shared, so an atlas can be found only once Add has filled its keyed texts and
 * put it in the list. The lookups return plain pointers to what that list owns.
 */
#include "platform/ui/UIAtlas.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/runtime/Debug.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Localization.h"

namespace {
// Holds pointers rather than atlases, so an atlas keeps its address when the vector grows. The
// order of adding is also the search order of FindSprite.
std::vector<std::unique_ptr<UIAtlas>>& atlases() {
    static std::vector<std::unique_ptr<UIAtlas>> list;
    return list;
}

// Gives -1 for a character that is no hex digit; parseColor relies on that sign to refuse the
// string.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> parseColor(std::string_view s) {
    // The length is tested first, so s[0] exists, and the digits after the # always come in pairs
    // for the loop below.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // The fourth value stays 1 when only six digits are given, which makes the colour opaque.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        const int hi = hexDigit(s[i]);
        const int lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "80" gives 8 * 16 + 0 = 128, which becomes about 0.502; "FF" gives 255 and so exactly 1.
        c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(c[0], c[1], c[2], c[3]);
}

// Takes the string only when all of it is one finite number: "12.5" reads as 12.5, while "12px",
// an empty string, "inf" and "nan" give nothing.
std::optional<float> parseNumber(const char* s) {
    if (!s || !*s) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(s, &end);
    if (!end || *end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The keys view string literals, which live as long as the program. The match is case-sensitive,
// so <Rect> is not a known shape.
const std::map<std::string_view, UIAtlas::Shape::Kind>& shapeKinds() {
    using K = UIAtlas::Shape::Kind;
    static const std::map<std::string_view, K> kinds = {
        {"rect", K::Rect},         {"roundrect", K::RoundRect}, {"circle", K::Circle},
        {"triangle", K::Triangle}, {"star", K::Star},           {"text", K::Text},
        {"vignette", K::Vignette}, {"glow", K::Glow},           {"ring", K::Ring}};
    return kinds;
}

// Reads one shape element; false (with `fault` set) when it is faulty.
bool parseShape(const pugi::xml_node& node, const UIAtlas::Sprite& sprite, UIAtlas::Shape& shape,
                std::string& fault) {
    using Shape = UIAtlas::Shape;
    auto kind = shapeKinds().find(node.name());
    if (kind == shapeKinds().end()) {
        fault = std::string("unknown shape <") + node.name() + ">";
        return false;
    }
    shape.kind = kind->second;
    // The box starts as the whole sprite. Giving x or y alone shifts it without shrinking it:
    // x="10" in a sprite 220 wide still leaves w at 220.
    shape.w = static_cast<float>(sprite.width);
    shape.h = static_cast<float>(sprite.height);
    // Numbers: each optional, each must read as a number when present.
    struct NumberAttr {
        const char* name;
        float* out;
    };
    // Read as a float so that it can share the table below with the other numbers; it goes back to
    // an int after the loop.
    float points = static_cast<float>(shape.points);
    const NumberAttr numbers[] = {{"x", &shape.x},
                                  {"y", &shape.y},
                                  {"w", &shape.w},
                                  {"h", &shape.h},
                                  {"outlineWidth", &shape.outlineWidth},
                                  {"radius", &shape.radius},
                                  {"points", &points},
                                  {"inner", &shape.inner},
                                  {"band", &shape.band},
                                  {"size", &shape.size}};
    for (const NumberAttr& n : numbers) {
        const pugi::xml_attribute a = node.attribute(n.name);
        // An absent attribute keeps the default already in the shape, but one that is present and
        // empty is a fault.
        if (!a) continue;
        const auto v = parseNumber(a.value());
        if (!v) {
            fault = std::string("attribute ") + n.name + " is not a number: \"" + a.value() + "\"";
            return false;
        }
        *n.out = *v;
    }
    // Runs after the loop so that it sees the final box, whether its numbers came from the sprite
    // or from the attributes.
    if (shape.w <= 0.0f || shape.h <= 0.0f || shape.outlineWidth < 0.0f) {
        fault = "shape has no area or a negative outline";
        return false;
    }
    // The fraction is cut off before the star check, so points="3.9" is a star of 3 and
    // points="2.9" is refused.
    shape.points = static_cast<int>(points);
    // Ranges are checked only for the kinds named here and below, so an odd "inner" on a rect is
    // read and does not make it faulty.
    if (shape.kind == Shape::Kind::Star &&
        (shape.points < 3 || shape.inner <= 0.0f || shape.inner > 1.0f)) {
        fault = "a star needs at least 3 points and an inner ratio above 0 and at most 1";
        return false;
    }
    if (shape.kind == Shape::Kind::Vignette && shape.band <= 0.0f) {
        fault = "a vignette needs a band above 0";
        return false;
    }
    if ((shape.kind == Shape::Kind::Glow || shape.kind == Shape::Kind::Ring) &&
        (shape.inner < 0.0f || shape.inner >= 1.0f)) {
        fault = "a glow or a ring needs an inner ratio of 0 or more and below 1";
        return false;
    }
    // Paint.
    if (const pugi::xml_attribute a = node.attribute("fill")) {
        if (std::string_view(a.value()) == "none") {
            shape.filled = false;
        } else if (auto c = parseColor(a.value())) {
            shape.fill = *c;
        } else {
            fault = std::string("bad colour fill=\"") + a.value() + "\"";
            return false;
        }
    }
    if (const pugi::xml_attribute a = node.attribute("fill2")) {
        auto c = parseColor(a.value());
        // Unlike fill, fill2 has no "none": leaving the attribute out is how a shape goes without
        // a gradient.
        if (!c) {
            fault = std::string("bad colour fill2=\"") + a.value() + "\"";
            return false;
        }
        shape.gradient = true;
        shape.fill2 = *c;
    }
    if (const pugi::xml_attribute a = node.attribute("outline")) {
        auto c = parseColor(a.value());
        if (!c) {
            fault = std::string("bad colour outline=\"") + a.value() + "\"";
            return false;
        }
        shape.outline = *c;
        // A colour alone gets an outline 2 pixels wide. An explicit outlineWidth="0" counts as
        // given and is kept, so it still means no outline.
        if (!node.attribute("outlineWidth")) shape.outlineWidth = 2.0f;
    }
    if (shape.kind == Shape::Kind::Triangle) {
        const std::string_view d = node.attribute("direction").as_string("up");
        if (d == "up")
            shape.direction = Shape::Direction::Up;
        else if (d == "down")
            shape.direction = Shape::Direction::Down;
        else if (d == "left")
            shape.direction = Shape::Direction::Left;
        else if (d == "right")
            shape.direction = Shape::Direction::Right;
        else {
            fault = "triangle direction must be up, down, left or right";
            return false;
        }
    }
    if (shape.kind == Shape::Kind::Text) {
        shape.text = node.attribute("value").as_string();
        shape.key = node.attribute("key").as_string();
        // One of the two is enough. When both are given, the value stands until Add overwrites it
        // with the localised text of the key.
        if (shape.text.empty() && shape.key.empty()) {
            fault = "text without a value or a key";
            return false;
        }
        // A missing, zero or negative size falls back to the box: a height of 72 gives text 50.4
        // pixels high.
        if (shape.size <= 0.0f) shape.size = shape.h * 0.7f;
    }
    return true;
}
}  // namespace

const UIAtlas::Sprite* UIAtlas::GetSprite(std::string_view spriteName) const {
    for (const Sprite& s : sprites_)
        if (s.name == spriteName) return &s;
    return nullptr;
}

// The caller owns the result, which is in no list until it goes to Add. `errors` may be null, and
// then the faults are dropped. Once the root element is accepted an atlas is returned, even if
// none of its sprites could be kept.
std::unique_ptr<UIAtlas> UIAtlas::Parse(std::string_view xml, const std::string& source,
                                        std::vector<std::string>* errors) {
    auto fail = [&](const std::string& text) {
        if (errors) errors->push_back(source + ": " + text);
    };
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        fail(std::string("not readable XML: ") + result.description());
        return nullptr;
    }
    const pugi::xml_node root = doc.child("atlas");
    // pugixml's empty nodes and attributes can be queried, so reading the name before testing root
    // is harmless and one check covers both cases.
    const std::string atlasName = root.attribute("name").as_string();
    if (!root || atlasName.empty()) {
        fail("no <atlas name=\"...\"> element");
        return nullptr;
    }
    auto atlas = std::make_unique<UIAtlas>();
    atlas->name_ = atlasName;
    for (const pugi::xml_node& node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        if (std::string_view(node.name()) != "sprite") {
            fail(std::string("unknown element <") + node.name() + "> in the atlas");
            continue;
        }
        Sprite sprite;
        sprite.name = node.attribute("name").as_string();
        // A missing width or height becomes 0 and is refused below, so kept sprites have a
        // positive size that parseShape can use as the default box.
        sprite.width = node.attribute("width").as_int(0);
        sprite.height = node.attribute("height").as_int(0);
        if (sprite.name.empty()) {
            fail("a sprite without a name");
            continue;
        }
        if (sprite.width <= 0 || sprite.height <= 0) {
            fail("sprite \"" + sprite.name + "\" needs a width and height above 0");
            continue;
        }
        // The first sprite of a name wins; the later one is left out with its shapes.
        if (atlas->GetSprite(sprite.name)) {
            fail("sprite \"" + sprite.name + "\" is listed twice");
            continue;
        }
        // A faulty shape costs only itself: the sprite keeps its size and its other shapes, in
        // file order, which is the order of drawing.
        for (const pugi::xml_node& shapeNode : node.children()) {
            if (shapeNode.type() != pugi::node_element) continue;
            Shape shape;
            std::string fault;
            if (parseShape(shapeNode, sprite, shape, fault))
                sprite.shapes.push_back(std::move(shape));
            else
                fail("sprite \"" + sprite.name + "\": " + fault);
        }
        atlas->sprites_.push_back(std::move(sprite));
    }
    return atlas;
}

// The flags are set before the work, so a failed load is not tried again: later calls return the
// result of the first one.
bool UIAtlas::LoadPackaged() {
    static bool loaded = false;
    static bool ok = false;
    if (loaded) return ok;
    loaded = true;
    ok = true;
    const auto index = Resources::LoadText("ui/Atlases");
    if (!index) {
        Debug::LogError("ui/Atlases.xml: the list of atlases is missing");
        ok = false;
        return ok;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(index->data(), index->size()) || !doc.child("atlases")) {
        Debug::LogError("ui/Atlases.xml: not a list of atlases");
        ok = false;
        return ok;
    }
    for (const pugi::xml_node& node : doc.child("atlases").children("atlas")) {
        const std::string resource = node.attribute("resource").as_string();
        const auto text = Resources::LoadText(resource);
        if (!text) {
            Debug::LogError("ui/Atlases.xml: atlas \"" + resource + "\" is missing");
            ok = false;
            continue;
        }
        std::vector<std::string> errors;
        auto atlas = Parse(*text, resource + ".xml", &errors);
        for (const std::string& e : errors) Debug::LogError(e);
        // Faults make the result false, but the atlas is still added with whatever could be read.
        if (!errors.empty()) ok = false;
        if (atlas) Add(std::move(atlas));
    }
    return ok;
}

namespace {
// The key stays in the shape beside the text, which lets the same shape be translated again at the
// next change of language.
void localise(std::vector<UIAtlas::Sprite>& sprites) {
    for (UIAtlas::Sprite& sprite : sprites)
        for (UIAtlas::Shape& shape : sprite.shapes)
            if (!shape.key.empty()) shape.text = Localization::Get(shape.key);
}
}  // namespace

// Takes ownership of an atlas that must not be null. On a replacement only the UIAtlas address
// survives: its old sprites are destroyed, so Sprite pointers taken from it earlier have to be
// looked up again.
const UIAtlas* UIAtlas::Add(std::unique_ptr<UIAtlas> atlas) {
    localise(atlas->sprites_);
    for (auto& a : atlases())
        if (a->name_ == atlas->name_) {
            // Replaced in place, so sprite widgets that point at the atlas stay valid.
            *a = std::move(*atlas);
            return a.get();
        }
    atlases().push_back(std::move(atlas));
    return atlases().back().get();
}

void UIAtlas::LocaliseTexts() {
    for (auto& a : atlases()) localise(a->sprites_);
}

const UIAtlas* UIAtlas::Find(std::string_view atlasName) {
    for (const auto& a : atlases())
        if (a->name_ == atlasName) return a.get();
    return nullptr;
}

std::vector<const UIAtlas*> UIAtlas::All() {
    std::vector<const UIAtlas*> out;
    for (const auto& a : atlases()) out.push_back(a.get());
    return out;
}

// `owner` is written only when a sprite is found; otherwise it keeps the value the caller gave it.
const UIAtlas::Sprite* UIAtlas::FindSprite(std::string_view spriteName, const UIAtlas** owner) {
    for (const auto& a : atlases())
        if (const Sprite* s = a->GetSprite(spriteName)) {
            if (owner) *owner = a.get();
            return s;
        }
    return nullptr;
}

// Built on the first call and kept outside the list of atlases, so FindSprite does not return it.
// The box comes first because shapes are drawn in order and the mark must lie on top.
const UIAtlas::Sprite& UIAtlas::Placeholder() {
    static const Sprite placeholder = [] {
        Sprite s;
        s.name = "(missing)";
        s.width = 64;
        s.height = 64;
        Shape box;
        box.fill = Color(1.0f, 0.0f, 1.0f, 1.0f);
        box.w = box.h = 64.0f;
        box.outlineWidth = 4.0f;
        box.outline = Color::black();
        s.shapes.push_back(box);
        Shape mark;
        mark.kind = Shape::Kind::Text;
        mark.text = "?";
        mark.fill = Color::black();
        mark.w = mark.h = 64.0f;
        mark.size = 44.0f;
        s.shapes.push_back(mark);
        return s;
    }();
    return placeholder;
}
