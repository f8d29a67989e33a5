/*
 * Stores a material's colours as a short list of id and value pairs, with names turned into ids by
 * one table shared by all materials. The overloads taking a name look up its id first and then
 * search the list, so callers that set a colour often can keep the id.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace tuvelo {
namespace {
/// Property names by id. Ids are cached by game code in statics, so this table is never reset.
std::vector<std::string>& PropertyNames() {
    // Seeding the table gives `kColor` id 0 before any other name can register.
    static std::vector<std::string> names{std::string(Material::kColor)};
    return names;
}
}  // namespace

Material::Material(std::string name_, Color color) : name(std::move(name_)) {
    // The main colour has to be the first entry, since the overloads without a property read and
    // write `_colors.front()`.
    _colors.push_back({PropertyToId(kColor), color});
}

int Material::PropertyToId(std::string_view property) {
    auto& names = PropertyNames();
    const auto it = std::find(names.begin(), names.end(), property);
    if (it != names.end())
        return static_cast<int>(it - names.begin());
    // Ids are positions in the table, so names may only be appended; removing or sorting them
    // would change the meaning of ids already handed out.
    names.emplace_back(property);
    return static_cast<int>(names.size()) - 1;
}

const std::string& Material::PropertyName(int propertyId) {
    static const std::string kUnknown;
    const auto& names = PropertyNames();
    if (propertyId < 0 || propertyId >= static_cast<int>(names.size()))
        return kUnknown;
    // The reference points into the table and may dangle once a new name is registered.
    return names[static_cast<std::size_t>(propertyId)];
}

Color Material::GetColor(int propertyId) const {
    for (const ColorProperty& p : _colors) {
        if (p.id == propertyId)
            return p.value;
    }
    return Color::Clear();
}

void Material::SetColor(int propertyId, Color color) {
    for (ColorProperty& p : _colors) {
        if (p.id == propertyId) {
            p.value = color;
            return;
        }
    }
    _colors.push_back({propertyId, color});
}

bool Material::HasColor(std::string_view property) const {
    // Asking about an unknown name registers it too.
    const int id = PropertyToId(property);
    return std::any_of(_colors.begin(), _colors.end(),
                       [id](const ColorProperty& p) { return p.id == id; });
}

}  // namespace tuvelo
