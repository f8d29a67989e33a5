/*
 * Guards a skin's value by its kind and reads the colour list of a particle material. Every typed
 * getter and setter asks IsUsable first, so a mismatch is logged in one place and ends in a
 * fallback or an unchanged field. Each kind has its own field; changing Type hides a stored value
 * but does not clear it.
 */
#include "skins/Skin.h"

#include "platform/Log.h"

namespace tuvelo {

std::string_view SkinTypeName(SkinType type) {
    switch (type) {
        case SkinType::COLOR:
            return "COLOR";
        case SkinType::SPRITE:
            return "SPRITE";
        case SkinType::MATERIAL:
            return "MATERIAL";
        case SkinType::GAME_OBJECT:
            return "GAME_OBJECT";
        case SkinType::TEXTURE:
            return "TEXTURE";
    }
    // Reached by a number cast to SkinType that matches no enumerator, which the error log may
    // have to print.
    return "UNKNOWN";
}

bool SkinMaterial::IsUsable(SkinType type) const {
    if (type == Type)
        return true;
    Log::Raw(LogLevel::Error, "ERROR: this is " + std::string(SkinTypeName(Type)) +
                                  " you couldn't use " + std::string(SkinTypeName(type)) + "!");
    return false;
}

std::shared_ptr<const tuvelo::Sprite> SkinMaterial::Sprite() const {
    return IsUsable(SkinType::SPRITE) ? _sprite : nullptr;
}
void SkinMaterial::SetSprite(std::shared_ptr<const tuvelo::Sprite> value) {
    if (IsUsable(SkinType::SPRITE))
        _sprite = std::move(value);
}

std::string SkinMaterial::Texture() const {
    // A texture never set reads as empty too, so only the log tells a wrong kind from a missing
    // value.
    return IsUsable(SkinType::TEXTURE) ? _texture : "";
}
void SkinMaterial::SetTexture(std::string value) {
    if (IsUsable(SkinType::TEXTURE))
        _texture = std::move(value);
}

tuvelo::Color SkinMaterial::Color() const {
    return IsUsable(SkinType::COLOR) ? _color : tuvelo::Color::Black();
}
void SkinMaterial::SetColor(tuvelo::Color value) {
    if (IsUsable(SkinType::COLOR))
        _color = value;
}

std::shared_ptr<const tuvelo::Material> SkinMaterial::Material() const {
    return IsUsable(SkinType::MATERIAL) ? _material : nullptr;
}
void SkinMaterial::SetMaterial(std::shared_ptr<const tuvelo::Material> value) {
    if (IsUsable(SkinType::MATERIAL))
        _material = std::move(value);
}

std::string SkinMaterial::SceneObject() const {
    return IsUsable(SkinType::GAME_OBJECT) ? _sceneObject : "";
}
void SkinMaterial::SetSceneObject(std::string templateName) {
    if (IsUsable(SkinType::GAME_OBJECT))
        _sceneObject = std::move(templateName);
}

// Indexes count from 0 but property names from 1.
std::string ParticleColorProperty(std::size_t index) {
    return std::string(Material::kColor) + std::to_string(index + 1);
}

std::vector<Color> ParticleColors(const Material& material) {
    std::vector<Color> colors;
    // Stops at the first gap: with colours 1, 2 and 4 present, only the first two are returned.
    for (std::size_t i = 0; material.HasColor(ParticleColorProperty(i)); ++i)
        colors.push_back(material.GetColor(ParticleColorProperty(i)));
    // The result is never empty, so a caller can pick a colour without checking.
    if (colors.empty())
        colors.push_back(material.GetColor());
    return colors;
}

}  // namespace tuvelo
