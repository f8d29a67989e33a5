#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace tuvelo {

/// Which value a skin carries.
enum class SkinType : std::int32_t {
    COLOR = 0,
    SPRITE = 1,
    MATERIAL = 2,
    GAME_OBJECT = 3,
    TEXTURE = 4
};

/// "COLOR", "SPRITE", ...; "UNKNOWN" for a value outside the enumeration.
std::string_view SkinTypeName(SkinType type);

/// The name of a particle material's colour `index` (0 first): "_Color1", "_Color2", ...
std::string ParticleColorProperty(std::size_t index);
/// The colours a particle material gives its pieces, each piece taking one: its particle
/// colours, or its main colour when it has none.
std::vector<Color> ParticleColors(const Material& material);

/// One look of a changeable part: a value of one kind, reached only through the accessor of
/// that kind. A read of another kind answers nothing (opaque black for the colour) and a write
/// keeps the old value; both log the type error.
class SkinMaterial {
public:
    SkinMaterial() = default;
    SkinMaterial(std::string id, SkinType type) : ID(std::move(id)), Type(type) {}

    std::string ID;
    SkinType Type = SkinType::COLOR;

    /// True when `type` is this skin's kind; otherwise logs "ERROR: this is X you couldn't use
    /// Y!" and answers false.
    bool IsUsable(SkinType type) const;

    std::shared_ptr<const tuvelo::Sprite> Sprite() const;
    void SetSprite(std::shared_ptr<const tuvelo::Sprite> value);
    /// Path of a texture below the content folder.
    std::string Texture() const;
    void SetTexture(std::string value);
    tuvelo::Color Color() const;
    void SetColor(tuvelo::Color value);
    std::shared_ptr<const tuvelo::Material> Material() const;
    void SetMaterial(std::shared_ptr<const tuvelo::Material> value);
    /// The name of the scene template that stands in for a placeholder.
    std::string SceneObject() const;
    void SetSceneObject(std::string templateName);

    const std::shared_ptr<const tuvelo::Sprite>& SkinListSprite() const { return _skinListSprite; }
    void SetSkinListSprite(std::shared_ptr<const tuvelo::Sprite> value) {
        _skinListSprite = std::move(value);
    }

private:
    std::shared_ptr<const tuvelo::Sprite> _skinListSprite;
    std::shared_ptr<const tuvelo::Sprite> _sprite;
    std::string _texture;
    tuvelo::Color _color = tuvelo::Color::Black();
    std::shared_ptr<const tuvelo::Material> _material;
    std::string _sceneObject;
};

/// A skin with its shop data.
class Skin : public SkinMaterial {
public:
    using SkinMaterial::SkinMaterial;

    /// The player owns it.
    bool AbleToUse = false;
    bool AchievableInChestRoom = false;

    std::int32_t Price() const { return _price; }
    void SetPrice(std::int32_t value) { _price = value; }

    bool operator==(const Skin& other) const { return ID == other.ID && Type == other.Type; }

private:
    std::int32_t _price = 0;
};

}  // namespace tuvelo
