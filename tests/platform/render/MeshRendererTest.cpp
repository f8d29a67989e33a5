/*
 * Checks who owns a renderer's material, how its world bounds follow the transform, and whether
 * meshes and their texture points are well formed. The material tests rest on one rule:
 * GetMaterial gives the renderer a copy of its own, while the shared material stays as it was for
 * the others. The mesh tests rely on texture points being stored per triangle index and not per
 * vertex.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

using MeshRendererTest = SceneTest;

TEST_F(MeshRendererTest, TintingOneRendererLeavesTheSharedMaterialAlone) {
    auto shared = std::make_shared<Material>("Tile Body", Color::White());
    auto* first = scene->CreateObject("a")->AddComponent<MeshRenderer>(shared);
    auto* second = scene->CreateObject("b")->AddComponent<MeshRenderer>(shared);

    // The first call makes the copy. Code that only wants to look at the material should use
    // SharedMaterial, or the renderer stops sharing.
    Material& own = first->GetMaterial();
    own.SetColor(Color(1, 0, 0));
    EXPECT_EQ(&first->GetMaterial(), &own);  // copied once, not on every use
    EXPECT_TRUE(first->HasOwnMaterial());
    EXPECT_EQ(shared->GetColor(), Color::White());
    EXPECT_EQ(second->SharedMaterial(), shared);
    EXPECT_EQ(own.name, "Tile Body");

    // A newly assigned shared material is shared again until the next tint.
    auto skin = std::make_shared<Material>("Skin");
    skin->mainTexture = "skins/wood.png";
    // Replaces the tinted copy too, so the red set earlier does not reach the new skin.
    first->SetSharedMaterial(skin);
    EXPECT_FALSE(first->HasOwnMaterial());
    first->GetMaterial().SetColor(Color::Black());
    EXPECT_EQ(first->GetMaterial().mainTexture, "skins/wood.png");
    EXPECT_EQ(skin->GetColor(), Color::White());
}

TEST_F(MeshRendererTest, WorldBoundsFollowPositionRotationAndScale) {
    GameObject* o = scene->CreateObject("block");
    auto* r = o->AddComponent<MeshRenderer>();
    o->GetTransform().SetPosition({1, 2, 3});
    o->GetTransform().SetLocalScale({2, 1, 1});
    // The quarter turn about y carries the doubled x side onto z, so the size goes from (2, 1, 1)
    // to (1, 1, 2).
    o->GetTransform().SetEulerAngles({0, 90, 0});
    const Bounds b = r->WorldBounds();
    EXPECT_NEAR(b.center.x, 1, 1e-5f);
    EXPECT_NEAR(b.center.y, 2, 1e-5f);
    EXPECT_NEAR(b.center.z, 3, 1e-5f);
    EXPECT_NEAR(b.size.x, 1, 1e-5f);  // the long side now runs along z
    EXPECT_NEAR(b.size.y, 1, 1e-5f);
    EXPECT_NEAR(b.size.z, 2, 1e-5f);
}

TEST(MeshTest, ValidateNamesWhatIsWrong) {
    EXPECT_EQ(Mesh::Box().Validate(), "");
    EXPECT_EQ(Mesh::Quad().Validate(), "");
    // Six faces of two triangles with three indices each.
    EXPECT_EQ(Mesh::Box().triangles.size(), 36u);

    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.triangles = {0, 1};
    EXPECT_EQ(m.Validate(), "mesh has 2 triangle indices, which is not a multiple of 3");
    // Each fault is mended before the next is set up, so a message can only come from the check
    // under test. With 3 vertices the valid indices are 0 to 2, which makes 3 the first one too
    // high.
    m.triangles = {0, 1, 3};
    EXPECT_EQ(m.Validate(), "mesh triangle index 2 is 3, outside the 3 vertices");
    m.triangles = {0, -1, 2};
    EXPECT_EQ(m.Validate(), "mesh triangle index 1 is -1, outside the 3 vertices");
    m.triangles = {0, 1, 2};
    // Would be one short even if counted per vertex; the message compares with the triangle
    // indices.
    m.uv = {{0, 0}, {1, 0}};
    EXPECT_EQ(m.Validate(), "mesh has 2 texture points for 3 triangle indices");
}

TEST(MeshTest, EveryFaceOfTheBoxShowsTheWholeTextureAndTheQuadShowsItUpright) {
    const Mesh box = Mesh::Box();
    // Checked first because the loop below indexes the texture points by face.
    ASSERT_EQ(box.uv.size(), box.triangles.size());
    for (std::size_t face = 0; face < 6; ++face) {
        // A face's two triangles share two corners, so its six entries must shrink to four
        // different ones in the set.
        std::set<std::pair<float, float>> corners;
        for (std::size_t k = 0; k < 6; ++k) {
            const Vector2 p = box.uv[face * 6 + k];
            corners.insert({p.x, p.y});
        }
        EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}))
            << "face " << face;
    }
    const Mesh quad = Mesh::Quad();
    ASSERT_EQ(quad.uv.size(), quad.triangles.size());
    for (std::size_t k = 0; k < quad.triangles.size(); ++k) {
        // The texture points run alongside the triangle list, so k finds both the vertex and its
        // point.
        const Vector3 v = quad.vertices[static_cast<std::size_t>(quad.triangles[k])];
        // The top left corner seen from the front (-z) is the picture's top left.
        EXPECT_EQ(quad.uv[k].x, v.x + 0.5f);
        // Texture y runs downwards while mesh y runs upwards: the top edge at 0.5 gives 0 and the
        // bottom edge at -0.5 gives 1.
        EXPECT_EQ(quad.uv[k].y, 0.5f - v.y);
    }
}

}  // namespace
}  // namespace tuvelo::test
