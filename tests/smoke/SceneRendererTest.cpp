/*
 * Draws a small scene and a texture atlas through SDL's software renderer and reads single pixels
 * back from the target surface. The fixture owns surface and renderer and puts a camera in the
 * scene; a test adds a wall, and Draw renders a frame and samples it at mid height. The atlas test
 * leaves the scene aside and draws its regions with SDL_RenderGeometry. Either way
 * SDL_RenderPresent has to come before pixels are read, as SDL may hold drawing commands back
 * until then.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/desktop/SceneRenderer.h"
#include "app/desktop/TextureAtlas.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

/// The scene drawn by SDL's software renderer into a picture in memory: no window needed.
class SceneRendererTest : public test::SceneTest {
protected:
    // A constructor cannot end a test with ASSERT, so a failed renderer stays null here and each
    // test checks it first.
    SceneRendererTest() {
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        Scene::Build build(*scene);
        GameObject* eye = scene->CreateObject("eye");
        eye->GetTransform().SetPosition({0, 0, -3});  // looking along +z at the origin
        eye->AddComponent<Camera>();
    }
    ~SceneRendererTest() override {
        // The order matters: the SceneRenderer was given the renderer, and the renderer writes
        // into the surface, so each goes before what it relies on. Left to the member's own
        // destructor, `drawing` would be destroyed only after this body, when the renderer is
        // gone.
        drawing.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    /// A picture whose left half is red and right half blue, as a file of the test's folder.
    std::string TwoColourPicture() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, 32, 64}, right{32, 0, 32, 64};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        const std::string file = (folder / "two.png").string();
        // ASSERT works only in functions that return void, so a failed save is recorded here and
        // the test goes on.
        EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return file;
    }

    /// A wall of the box facing the camera, filling the middle of the view.
    MeshRenderer* AddWall(const std::string& texture) {
        Scene::Build build(*scene);
        GameObject* wall = scene->CreateObject("wall");
        wall->GetTransform().SetLocalScale({1.5f, 1.5f, 0.1f});
        auto material = std::make_shared<Material>("wall", Color::White());
        material->mainTexture = texture;
        return wall->AddComponent<MeshRenderer>(material);
    }

    // `u` is a fraction of the width: 0.4 samples x = 43 and 0.6 samples x = 64, on either side of
    // the middle at 54. The SceneRenderer is made on the first call and kept, so later calls also
    // show that it follows changes to a material.
    SDL_Color Draw(float u) {
        if (!drawing)
            drawing = std::make_unique<SceneRenderer>(renderer);
        drawing->Draw(*scene, kWidth, kHeight);
        SDL_RenderPresent(renderer);
        return Pixel(static_cast<int>(kWidth * u), kHeight / 2);
    }

    // `pitch` is the length of a row in bytes and can be more than width * 4, so rows are stepped
    // by it. Coordinates are not checked: x must lie in 0..kWidth - 1 and y in 0..kHeight - 1.
    SDL_Color Pixel(int x, int y) const {
        Uint32 value = 0;
        std::memcpy(&value, static_cast<const Uint8*>(target->pixels) + y * target->pitch + x * 4,
                    4);
        SDL_Color c{};
        SDL_GetRGBA(value, target->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    static constexpr int kWidth = 108;
    static constexpr int kHeight = 192;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> drawing;
    TempFolder folder;
};

TEST_F(SceneRendererTest, AMeshShowsItsOwnMaterialsTextureLitAndOtherMeshesTheirColour) {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    MeshRenderer* wall = AddWall(TwoColourPicture());
    const SDL_Color left = Draw(0.4f), right = Draw(0.6f);
    // Lighting may darken the picture's 255, so the bounds only ask for a clearly present and a
    // nearly absent channel.
    EXPECT_GT(left.r, 120);
    EXPECT_LT(left.b, 40);
    EXPECT_GT(right.b, 120);
    EXPECT_LT(right.r, 40);

    // Without a texture the same wall is one lit colour.
    wall->GetMaterial().mainTexture.clear();
    const SDL_Color plainLeft = Draw(0.4f), plainRight = Draw(0.6f);
    EXPECT_EQ(plainLeft.r, plainRight.r);
    EXPECT_EQ(plainLeft.b, plainRight.b);
    // The white material brings blue to the left half, where the red picture kept it below 40.
    EXPECT_GT(plainLeft.b, 120);
}

/// A solid square of one colour.
SDL_Surface* Square(int side, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    return s;
}

TEST_F(SceneRendererTest, PackedPicturesEachDrawThemselvesAndOverflowOntoANewPage) {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    TextureAtlas atlas(renderer, 64, 32);  // the white spot and three 32-pixel pictures a page
    const std::optional<TextureAtlas::Region> white = atlas.White();
    ASSERT_TRUE(white);
    struct Packed {
        SDL_Color colour;
        TextureAtlas::Region region;
    };
    std::vector<Packed> packed;
    for (int i = 0; i < 5; ++i) {
        // Each picture gets its own colour, from (0, 250, 128) for the first to (200, 50, 128) for
        // the fifth, so a mixed-up region shows in red and green.
        const SDL_Color colour{static_cast<Uint8>(50 * i), static_cast<Uint8>(250 - 50 * i), 128,
                               255};
        SDL_Surface* picture = Square(32, colour.r, colour.g, colour.b);
        const auto region = atlas.Add(picture);
        // Freed straight after Add, so the region must not depend on the surface when it is drawn
        // later.
        SDL_FreeSurface(picture);
        ASSERT_TRUE(region) << "picture " << i;
        packed.push_back({colour, *region});
    }
    EXPECT_EQ(packed[0].region.texture, white->texture) << "the white spot shares the first page";
    EXPECT_EQ(packed[2].region.texture, packed[0].region.texture);
    EXPECT_NE(packed[4].region.texture, packed[0].region.texture)
        << "a full page goes on to a new one";
    // One pixel over the limit of 32 given to the atlas.
    SDL_Surface* large = Square(33, 0, 0, 0);
    EXPECT_FALSE(atlas.Add(large)) << "a picture larger than the limit keeps its own texture";
    SDL_FreeSurface(large);

    // Each region, drawn over the whole target, shows its own picture and nothing of its
    // neighbours, edges included.
    auto drawWhole = [&](const TextureAtlas::Region& region, SDL_Color tint) {
        const float w = kWidth, h = kHeight;
        const SDL_FPoint corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = {corners[k], tint, region.Map(uv[k])};
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        // Clearing first keeps the picture drawn before from showing through where this one leaves
        // a gap.
        SDL_RenderClear(renderer);
        ASSERT_EQ(SDL_RenderGeometry(renderer, region.texture, v, 4, quad, 6), 0) << SDL_GetError();
        SDL_RenderPresent(renderer);
    };
    for (std::size_t i = 0; i < packed.size(); ++i) {
        // A white vertex colour leaves the texture's colours unchanged, which allows the exact
        // comparison below. The two corners are where a neighbour on the page would bleed in.
        drawWhole(packed[i].region, SDL_Color{255, 255, 255, 255});
        for (auto [x, y] :
             {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {kWidth / 2, kHeight / 2}}) {
            const SDL_Color c = Pixel(x, y);
            EXPECT_EQ(c.r, packed[i].colour.r) << "picture " << i << " at " << x << "," << y;
            EXPECT_EQ(c.g, packed[i].colour.g) << "picture " << i << " at " << x << "," << y;
        }
    }
    // The tint is multiplied with the texture: over white, green stays 200 * 255 / 255 = 200.
    drawWhole(*white, SDL_Color{10, 200, 30, 255});
    EXPECT_EQ(Pixel(0, 0).g, 200) << "the white spot leaves a vertex colour as it is";
    EXPECT_EQ(Pixel(kWidth - 1, kHeight - 1).r, 10);
}

}  // namespace
}  // namespace tuvelo
