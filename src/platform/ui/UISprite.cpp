/*
 * Looks the sprite up by name on each request and derives from it what is drawn and how large the
 * widget is. No result is kept, so a new name or atlas counts from the next call.
 */
#include "platform/ui/UISprite.h"

#include "platform/core/MathUtil.h"
#include "platform/runtime/Debug.h"

const UIAtlas::Sprite* UISprite::GetAtlasSprite() const {
    if (spriteName.empty()) return nullptr;
    const UIAtlas::Sprite* s =
        atlas ? atlas->GetSprite(spriteName) : UIAtlas::FindSprite(spriteName);
    if (!s)
        Debug::LogOnce("UI: no sprite \"" + spriteName + "\" in " +
                       (atlas ? "atlas \"" + atlas->name() + "\"" : std::string("any atlas")));
    return s;
}

const UIAtlas::Sprite* UISprite::drawnSprite() const {
    if (spriteName.empty()) return nullptr;
    const UIAtlas::Sprite* s = GetAtlasSprite();
    // The placeholder comes in only here, so GetAtlasSprite still reports a missing name as null
    // and MakePixelPerfect leaves the size alone.
    return s ? s : &UIAtlas::Placeholder();
}

float UISprite::visibleFill() const {
    return type == Type::Filled ? MathUtil::Clamp01(fillAmount) : 1.0f;
}

void UISprite::MakePixelPerfect() {
    if (const UIAtlas::Sprite* s = GetAtlasSprite()) {
        width = static_cast<float>(s->width);
        height = static_cast<float>(s->height);
    }
}

void UISprite::ChangeSprite(const std::string& name, bool pixelPerfect) {
    if (spriteName == name) return;
    spriteName = name;
    if (pixelPerfect) MakePixelPerfect();
}
