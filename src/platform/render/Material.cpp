/*
 * Keeps named colours and textures in vectors searched from the front. Reading an unknown name
 * gives a default and adds nothing, while setting one adds an entry, so the setters keep each name
 * to a single entry. The texture setters go through texture(), which finds or adds the entry and
 * raises version_.
 */
#include "platform/render/Material.h"

void Material::SetShader(std::string shader) {
    shader_ = std::move(shader);
    ++version_;
}

Color Material::GetColor(std::string_view property) const {
    for (const auto& c : colors_)
        if (c.name == property) return c.value;
    return Color::white();
}

void Material::SetColor(std::string_view property, Color value) {
    // Raised without comparing values, so setting the same colour again also counts as a change.
    ++version_;
    for (auto& c : colors_)
        if (c.name == property) {
            c.value = value;
            return;
        }
    colors_.push_back({std::string(property), value});
}

bool Material::HasColor(std::string_view property) const {
    for (const auto& c : colors_)
        if (c.name == property) return true;
    return false;
}

const Material::TextureProperty* Material::findTexture(std::string_view property) const {
    for (const auto& t : textures_)
        if (t.name == property) return &t;
    return nullptr;
}

Material::TextureProperty& Material::texture(std::string_view property) {
    ++version_;
    for (auto& t : textures_)
        if (t.name == property) return t;
    // Setting just an offset or a scale also creates the entry, with an empty texture name and
    // scale one.
    textures_.push_back({std::string(property), {}, {}, Vector2::one()});
    // The reference leads into textures_, so use it before another call can grow the vector.
    return textures_.back();
}

const std::string& Material::GetTexture(std::string_view property) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const TextureProperty* t = findTexture(property);
    return t ? t->texture : none;
}

void Material::SetTexture(std::string_view property, std::string name) {
    texture(property).texture = std::move(name);
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    const TextureProperty* t = findTexture(property);
    return t ? t->offset : Vector2();
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    texture(property).offset = offset;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    const TextureProperty* t = findTexture(property);
    return t ? t->scale : Vector2::one();
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    texture(property).scale = scale;
}
