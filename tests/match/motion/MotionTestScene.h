#pragma once

#include <string>
#include <vector>

#include "match/motion/TileAppearanceController.h"
#include "match/motion/TileControllers.h"
#include "match/motion/TileTransformController.h"
#include "match/players/ScoringContent.h"
#include "match/players/ScoringTestScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace tuvelo::test {

/// Tiles built the way the tile template is (a body, a "Container" child with its sub-container,
/// a mesh and a picture below) with both controllers and the shipped tuning; a main camera;
/// the player's and the opponent's holders. Without a physics world: bodies only keep their
/// switches.
class MotionSceneTest : public ScoringSceneTest {
protected:
    MotionSceneTest() {
        settings = LoadScoring().value();
        Scene::Build build(*scene);
        GameObject* cam = scene->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        cam->GetTransform().SetPosition({0, 10, -10});
        for (const char* id : {"player holder", "ai holder"}) {
            GameObject* center = scene->CreateObject(std::string(id) + " center");
            center->GetTransform().SetPosition(
                {0, 4, std::string(id) == "ai holder" ? 6.0f : -4.0f});
            auto* holder = scene->CreateObject(id)->AddComponent<Holder>();
            holder->id = id;
            holder->capacity = 8;
            holder->lineCapacity = 8;
            holder->center = &center->GetTransform();
        }
    }

    /// MAIN_MENU, PLAY: the start of a match whose field stands (LOAD would clear it away).
    void StartPlay() {
        Enter(AppState::MAIN_MENU);
        Enter(AppState::PLAY);
    }

    struct TileParts {
        Tile* tile;
        TileTransformController* motion;
        TileAppearanceController* looks;
        Rigidbody* body;
        Transform& Root() const { return tile->GetTransform(); }
        Transform& Container() const { return tile->Object().Child(0)->GetTransform(); }
        Transform& Sub() const { return tile->Object().Child(0)->Child(0)->GetTransform(); }
    };

    /// One tile per letter, lying in a row at z = 0.
    std::vector<TileParts> MakeTiles(const std::string& letters) {
        std::vector<TileParts> made;
        Scene::Build build(*scene);
        float x = -static_cast<float>(letters.size()) / 2;
        for (char c : letters) {
            GameObject* root = scene->CreateObject(std::string("Tile ") + c);
            root->GetTransform().SetPosition({x++, 0, 0});
            root->GetTransform().SetLocalScale(Vector3::Zero());
            auto* tile = root->AddComponent<Tile>();
            auto* body = root->AddComponent<Rigidbody>();
            body->useGravity = false;
            GameObject* container = scene->CreateObject("Container", root);
            GameObject* sub = scene->CreateObject("Sub Container", container);
            scene->CreateObject("Body", sub)->AddComponent<MeshRenderer>();
            scene->CreateObject("Face", sub)->AddComponent<SpriteRenderer>();
            const TileControllers controllers = AddTileControllers(*root, settings);
            tile->SetupTile(std::string(1, c));
            made.push_back({tile, controllers.transform, controllers.appearance, body});
        }
        return made;
    }

    ScoringSettings settings;
    Camera* camera = nullptr;
};

}  // namespace tuvelo::test
