#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

// How a surface looks: named colour properties ("_Color" the tint, "_Color1" a model's
// brightness) and named texture properties ("_MainTex"), each texture a procedural texture by
// name (drawn by the backend, such as "ground1" or "projectiles") with an offset and a scale of
// its texture coordinates (uv' = uv × scale + offset). `shader` tells the drawer how to draw:
// "Diffuse" (lit by the ambient light, the default), "Unlit", "Transparent" (alpha-blended,
// unlit) or "Additive". Materials are shared between renderers unless a renderer makes its own.
class Material {
  public:
    struct ColorProperty {
        std::string name;
        Color value;
    };
    struct TextureProperty {
        std::string name;
        std::string texture;  // empty: no texture
        Vector2 offset;
        Vector2 scale = Vector2::one();
    };

    explicit Material(std::string name = "Material", std::string shader = "Diffuse")
        : name_(std::move(name)), shader_(std::move(shader)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader);

    // A colour property; one never set reads as white.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    bool HasColor(std::string_view property) const;
    // "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

    // A texture property's texture name (empty when none), offset and scale.
    const std::string& GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::string texture);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    // "_MainTex".
    const std::string& mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::string texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }

    // Everything set, for the drawer.
    const std::vector<ColorProperty>& colors() const { return colors_; }
    const std::vector<TextureProperty>& textures() const { return textures_; }
    // Rises with every change.
    int version() const { return version_; }

  private:
    TextureProperty& texture(std::string_view property);
    const TextureProperty* findTexture(std::string_view property) const;

    std::string name_;
    std::string shader_;
    std::vector<ColorProperty> colors_;
    std::vector<TextureProperty> textures_;
    int version_ = 0;
};
