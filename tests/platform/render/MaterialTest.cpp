/*
 * Checks how a material stores its named colours: each name maps to a stable id, and the
 * properties keep the order in which they were first set, led by the main colour.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"

namespace tuvelo {
namespace {

TEST(MaterialTest, MainColourComesFirstAndOtherPropertiesFollowInOrder) {
    Material m("Tile", Color(0.2f, 0.4f, 0.6f));
    ASSERT_EQ(m.ColorProperties().size(), 1u);
    EXPECT_EQ(Material::PropertyName(m.ColorProperties()[0].id), "_Color");
    EXPECT_EQ(m.GetColor("_Color"), Color(0.2f, 0.4f, 0.6f));

    m.SetColor("_EmissionColor", Color::Black());
    // Setting a colour that exists replaces it in place, so the count stays at 2 and
    // _EmissionColor stays second.
    m.SetColor("_Color", Color::White());
    ASSERT_EQ(m.ColorProperties().size(), 2u);
    EXPECT_EQ(Material::PropertyName(m.ColorProperties()[1].id), "_EmissionColor");
    EXPECT_EQ(m.GetColor(), Color::White());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Black());
}

TEST(MaterialTest, PropertyIdsAreStableAndUnknownPropertiesReadClear) {
    const int color = Material::PropertyToId("_Color");
    EXPECT_EQ(Material::PropertyToId("_Color"), color);
    EXPECT_NE(Material::PropertyToId("_TintColor"), color);

    Material m;
    m.SetColor(color, Color(1, 0, 0));
    EXPECT_EQ(m.GetColor(), Color(1, 0, 0));
    EXPECT_FALSE(m.HasColor("_Missing"));
    EXPECT_EQ(m.GetColor("_Missing"), Color::Clear());
    // An id that names no property gives an empty name instead of failing.
    EXPECT_EQ(Material::PropertyName(-5), "");
}

}  // namespace
}  // namespace tuvelo
