/*
 * Raises skin announcements by hand and checks what the changer components make of them, from
 * material colours to copied objects. A changer with its keys is set up first, then
 * SkinManager::OnSkinUpdate is raised with a key and a Skin, and the objects are read back. Many
 * checks turn on materials: GetMaterial() gives a renderer its own material, while
 * SharedMaterial() reads the current one without making a copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "match/field/Generator.h"
#include "match/motion/TileAppearanceController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiParticles.h"
#include "skins/SkinChangers.h"
#include "skins/SkinManager.h"
#include "skins/TileSkinChanger.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class SkinChangersTest : public test::SceneTest {
protected:
    // The keys are in place before the Build goes out of scope. Renderers, particles and the like
    // are filled in by the tests after this returns, so a changer has to read them when an
    // announcement arrives, not when it is built.
    template <typename T>
    T* MakeChanger(std::vector<std::string> keys) {
        Scene::Build build(*scene);
        auto* changer = scene->CreateObject("changer")->AddComponent<T>();
        changer->acceptibleKeys = std::move(keys);
        return changer;
    }
    // Each call makes a new Material, whatever its name says, so two renderers made here share
    // nothing until a test calls SetSharedMaterial.
    MeshRenderer* MakeRenderer(Color color) {
        Scene::Build build(*scene);
        auto* renderer = scene->CreateObject("mesh")->AddComponent<MeshRenderer>(
            std::make_shared<Material>("shared", color));
        return renderer;
    }
    static Skin ColorSkin(Color c) {
        Skin skin("c", SkinType::COLOR);
        skin.SetColor(c);
        return skin;
    }
};

/// A tile's looks over a body that shares the tiles' material, resting in `resting`.
TileAppearanceController* MakeTileLooks(Scene& scene, Color resting,
                                        const std::shared_ptr<Material>& shared) {
    Scene::Build build(scene);
    GameObject* tile = scene.CreateObject("tile");
    auto* looks = tile->AddComponent<TileAppearanceController>();
    looks->renderer = scene.CreateObject("Body", tile)->AddComponent<MeshRenderer>(shared);
    looks->deselectColor = resting;
    // Colour and deselectColor now agree, which makes this a tile at rest. GetMaterial() paints
    // the body's own material, so `shared` stays plain for tiles built from it later.
    looks->renderer->GetMaterial().SetColor(resting);
    return looks;
}

TEST_F(SkinChangersTest, TheTileLookReachesEveryTileAtRestAndTheTilesOfTheNextField) {
    const auto shared = std::make_shared<Material>("Tile Body", Color::White());
    TileAppearanceController* resting = MakeTileLooks(*scene, Color::White(), shared);
    TileAppearanceController* held = MakeTileLooks(*scene, Color::White(), shared);
    const Color tint{1, 0.9f, 0.5f, 1};  // as in a holder that spells a word
    // Only this colour, differing from the white deselectColor, sets the held tile apart from the
    // resting one.
    held->renderer->GetMaterial().SetColor(tint);
    MakeChanger<TileSkinChanger>({"Tiles"});

    Skin birch("Birch", SkinType::MATERIAL);
    auto look = std::make_shared<Material>("Birch", Color{0.9f, 0.8f, 0.7f, 1});
    look->mainTexture = "sprites/Textures/Tiles/birch.png";
    birch.SetMaterial(look);
    SkinManager::OnSkinUpdate.Raise("Tiles", birch);
    scene->RunFor(1);
    EXPECT_EQ(resting->CurrentColor(), look->GetColor());
    EXPECT_EQ(held->CurrentColor(), tint) << "a tinted tile keeps its tint until it rests";
    // Both tiles take the new resting colour and the texture; for the held one only the visible
    // colour lags behind.
    for (TileAppearanceController* looks : {resting, held}) {
        EXPECT_EQ(looks->deselectColor, look->GetColor());
        EXPECT_EQ(looks->renderer->SharedMaterial()->mainTexture, look->mainTexture);
    }
    EXPECT_EQ(shared->mainTexture, "") << "each tile's own material, not the template's";

    // The tiles of the next field are built from the template, in its plain look.
    TileAppearanceController* next = MakeTileLooks(*scene, Color::White(), shared);
    // The skin is not announced again: the changer has to remember the last look and put it on the
    // white tiles when the field is generated.
    Generator::OnGenerated.Raise(std::vector<std::string>{"a"});
    scene->RunFor(1);
    EXPECT_EQ(next->CurrentColor(), look->GetColor());
    EXPECT_EQ(next->renderer->SharedMaterial()->mainTexture, look->mainTexture);
}

TEST_F(SkinChangersTest, TheEffectsLookGivesTheConfettisPiecesItsColours) {
    UiParticles* burst = nullptr;
    {
        Scene::Build build(*scene);
        GameObject* object = scene->CreateObject("burst");
        object->AddComponent<RectTransform>();
        burst = object->AddComponent<UiParticles>();
        burst->playOnEnable = false;
    }
    MeshRenderer* piece = MakeRenderer(Color::White());
    auto* changer = MakeChanger<ParticleMaterialChanger>({"Effects"});
    changer->renderers = {piece};
    changer->particles = {burst};

    const std::vector<Color> ice{{0.6f, 0.9f, 1, 1}, {1, 1, 1, 1}, {0.35f, 0.8f, 1, 1}};
    Skin look("Ice", SkinType::MATERIAL);
    // The main colour goes to the renderers, the numbered properties to the particles. Both start
    // with ice[0], so the piece ends up in (0.6, 0.9, 1) while the burst's list holds all three
    // colours in order.
    auto material = std::make_shared<Material>("Ice", ice[0]);
    for (std::size_t i = 0; i < ice.size(); ++i)
        material->SetColor(ParticleColorProperty(i), ice[i]);
    look.SetMaterial(material);
    SkinManager::OnSkinUpdate.Raise("Effects", look);
    EXPECT_EQ(burst->colors, ice);
    EXPECT_EQ(piece->SharedMaterial()->GetColor(), ice[0]);
    // Sixty pieces are plenty for three colours: even with an even random draw for each piece, the
    // chance of missing a colour would be about 3 * (2/3)^60, below one in a billion.
    burst->Emit(60);
    std::set<std::size_t> used;
    for (const UiParticles::Particle& p : burst->Particles()) {
        const auto it = std::find(ice.begin(), ice.end(), p.color);
        // This has to stop the test: end() would become index 3 and count as a used colour in the
        // set.
        ASSERT_NE(it, ice.end()) << "a piece of another colour";
        used.insert(static_cast<std::size_t>(it - ice.begin()));
    }
    EXPECT_EQ(used.size(), ice.size()) << "every colour of the look is used";

    // A look of one colour only: every piece takes it.
    Skin plain("Gold", SkinType::MATERIAL);
    // No numbered colour is set here, so the list falls back to the main colour. Its single entry
    // also shows that the three ice colours are replaced, not added to.
    plain.SetMaterial(std::make_shared<Material>("Gold", Color{1, 0.8f, 0.2f, 1}));
    SkinManager::OnSkinUpdate.Raise("Effects", plain);
    EXPECT_EQ(burst->colors, (std::vector<Color>{{1, 0.8f, 0.2f, 1}}));
}

TEST_F(SkinChangersTest, AColorChangerPaintsOnlyItsOwnRenderersForItsOwnKeys) {
    MeshRenderer* mine = MakeRenderer(Color::White());
    MeshRenderer* neighbour = MakeRenderer(Color::White());
    // From here both renderers point at one Material, so painting that object directly would
    // recolour the neighbour too.
    neighbour->SetSharedMaterial(mine->SharedMaterial());
    auto* changer = MakeChanger<ColorChanger>({"A", "B"});
    changer->renderers = {mine};

    LogCapture log;
    // A key outside the list is passed over without a log line. Green tells the colours apart: 1
    // in white, 0 in the announced red.
    SkinManager::OnSkinUpdate.Raise("C", ColorSkin(Color{1, 0, 0, 1}));
    EXPECT_EQ(mine->GetMaterial().GetColor().g, 1.0f);
    EXPECT_TRUE(log.Lines().empty());

    SkinManager::OnSkinUpdate.Raise("B", ColorSkin(Color{1, 0, 0, 1}));
    EXPECT_EQ(mine->GetMaterial().GetColor().g, 0.0f);
    // Its own material instance: the renderer that shared the material keeps its colour.
    EXPECT_EQ(neighbour->SharedMaterial()->GetColor().g, 1.0f);
}

TEST_F(SkinChangersTest, AnAnnouncementOfAnotherKindIsRefusedWithTheTypeError) {
    MeshRenderer* renderer = MakeRenderer(Color::White());
    auto* changer = MakeChanger<ColorChanger>({"A"});
    changer->renderers = {renderer};

    LogCapture log;
    Skin texture("wood", SkinType::TEXTURE);
    texture.SetTexture("box/wood.png");
    SkinManager::OnSkinUpdate.Raise("A", texture);
    EXPECT_TRUE(log.Contains(
        "ERROR: A as skin id are suitable but type not same.\n\t- Skin manager: TEXTURE.\n\t- "
        "this: COLOR"));
    EXPECT_EQ(renderer->SharedMaterial()->GetColor().r, 1.0f);
    // The refusal has to come before the changer touches GetMaterial(). The colour above is read
    // through SharedMaterial() because GetMaterial() would itself give the renderer its own
    // material and fail this check.
    EXPECT_FALSE(renderer->HasOwnMaterial());
}

TEST_F(SkinChangersTest, MaterialTextureAndBackgroundAppliersSetTheirValues) {
    MeshRenderer* box = MakeRenderer(Color::White());
    MeshRenderer* tile = MakeRenderer(Color::White());
    auto* material = MakeChanger<MaterialChanger>({"box"});
    material->renderers = {box};
    auto* texture = MakeChanger<TextureChanger>({"faces"});
    texture->renderers = {tile};
    Camera* camera = nullptr;
    {
        Scene::Build build(*scene);
        camera = scene->CreateObject("camera")->AddComponent<Camera>();
    }
    auto* background = MakeChanger<BackgroundColorChanger>({"background"});
    background->camera = camera;

    Skin wood("wood", SkinType::MATERIAL);
    auto woodMaterial = std::make_shared<Material>("Wood", Color{0.5f, 0.3f, 0.1f, 1});
    woodMaterial->mainTexture = "sprites/Skins/wood.png";
    wood.SetMaterial(woodMaterial);
    SkinManager::OnSkinUpdate.Raise("box", wood);
    EXPECT_EQ(box->SharedMaterial()->name, "Wood");
    EXPECT_EQ(box->SharedMaterial()->mainTexture, "sprites/Skins/wood.png");

    Skin faces("faces", SkinType::TEXTURE);
    faces.SetTexture("sprites/Skins/paper.png");
    SkinManager::OnSkinUpdate.Raise("faces", faces);
    EXPECT_EQ(tile->GetMaterial().mainTexture, "sprites/Skins/paper.png");

    // The three channels differ, so a swapped order would show: blue must be 0.3, not 0.1.
    SkinManager::OnSkinUpdate.Raise("background", ColorSkin(Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(camera->backgroundColor.b, 0.3f);
}

TEST_F(SkinChangersTest, TwoChangesLeaveOneCopyPerPlaceholderNamedLikeTheFirst) {
    scene->RegisterTemplate("crown", [](Scene& s) {
        GameObject* crown = s.CreateObject("crown copy");
        // Name and scale mark where a copy's values come from: "crown copy" must give way to the
        // placeholder's name, while the scale of 2 must survive.
        crown->GetTransform().SetLocalScale({2, 2, 2});
        return crown;
    });
    GameObject* parent = nullptr;
    GameObject* placeholder = nullptr;
    {
        Scene::Build build(*scene);
        parent = scene->CreateObject("hat stand");
        placeholder = scene->CreateObject("Hat", parent);
        placeholder->GetTransform().SetPosition({1, 2, 3});
    }
    auto* changer = MakeChanger<TemplateChanger>({"hats"});
    changer->instantiateDetails.push_back({&placeholder->GetTransform(), {1, 1, 1}});

    Skin crown("crown", SkinType::GAME_OBJECT);
    crown.SetSceneObject("crown");
    SkinManager::OnSkinUpdate.Raise("hats", crown);
    Frame();
    // The first change replaces the placeholder, the second replaces the first copy. The details
    // therefore have to follow the current object, and name and position must pass from
    // placeholder to copy to copy.
    SkinManager::OnSkinUpdate.Raise("hats", crown);
    Frame();

    ASSERT_EQ(parent->ChildCount(), 1u);
    GameObject* copy = changer->instantiateDetails[0].GameObjcet();
    EXPECT_EQ(copy->Name(), "Hat");
    EXPECT_FLOAT_EQ(copy->GetTransform().Position().z, 3.0f);
    EXPECT_FLOAT_EQ(copy->GetTransform().LocalScale().x, 2.0f);
}

}  // namespace
}  // namespace tuvelo
