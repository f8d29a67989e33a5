#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace tuvelo {

/// How a surface is drawn: named colour properties ("_Color", the main colour, always first)
/// and a main texture. Plain data that the front end reads.
class Material {
public:
    static constexpr std::string_view kColor = "_Color";

    explicit Material(std::string name = "Default", Color color = Color::White());

    /// A stable number for a property name, the same for the whole run.
    static int PropertyToId(std::string_view property);

    std::string name;
    /// Path of the main texture below the content folder; empty for none.
    std::string mainTexture;

    Color GetColor() const { return _colors.front().value; }
    void SetColor(Color color) { _colors.front().value = color; }
    /// A property the material does not have reads as clear (0, 0, 0, 0).
    Color GetColor(std::string_view property) const { return GetColor(PropertyToId(property)); }
    Color GetColor(int propertyId) const;
    /// Sets the property, adding it when the material does not have it yet.
    void SetColor(std::string_view property, Color c) { SetColor(PropertyToId(property), c); }
    void SetColor(int propertyId, Color color);
    bool HasColor(std::string_view property) const;

    struct ColorProperty {
        int id;
        Color value;
    };
    /// In the order they were added, "_Color" first.
    const std::vector<ColorProperty>& ColorProperties() const { return _colors; }
    static const std::string& PropertyName(int propertyId);

private:
    std::vector<ColorProperty> _colors;
};

}  // namespace tuvelo
