#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/desktop/SceneRenderer.h"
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
    SceneRendererTest() {
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        Scene::Build build(*scene);
        GameObject* eye = scene->CreateObject("eye");
        eye->GetTransform().SetPosition({0, 0, -3});  // looking along +z at the origin
        eye->AddComponent<Camera>();
    }
    ~SceneRendererTest() override {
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

    SDL_Color Draw(float u) {
        if (!drawing)
            drawing = std::make_unique<SceneRenderer>(renderer);
        drawing->Draw(*scene, kWidth, kHeight);
        SDL_RenderPresent(renderer);
        const int x = static_cast<int>(kWidth * u), y = kHeight / 2;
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
    EXPECT_GT(left.r, 120);
    EXPECT_LT(left.b, 40);
    EXPECT_GT(right.b, 120);
    EXPECT_LT(right.r, 40);

    // Without a texture the same wall is one lit colour.
    wall->GetMaterial().mainTexture.clear();
    const SDL_Color plainLeft = Draw(0.4f), plainRight = Draw(0.6f);
    EXPECT_EQ(plainLeft.r, plainRight.r);
    EXPECT_EQ(plainLeft.b, plainRight.b);
    EXPECT_GT(plainLeft.b, 120);
}

}  // namespace
}  // namespace tuvelo
