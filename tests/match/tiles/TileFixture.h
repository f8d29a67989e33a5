/*
 * Builds a small scene in which tiles can be chosen, held and thrown without a full match. The
 * constructor adds the physics world, then the game manager, the camera and two holders inside one
 * Build scope. Tests call MakeTile to put tiles in the field and Enter to switch the app state,
 * then read the results through LayerOf, Body and the holder pointers.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "match/holder/Holder.h"
#include "match/tiles/Tile.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo::test {

/// Tiles without the rest of the match: the physics of physics.json, the game manager, a main
/// camera above the origin, and the two holders ("player holder" with room for `capacity`).
class TileFixture : public SceneTest {
protected:
    explicit TileFixture(int capacity = 3) {
        // The scene takes ownership of the world; `physics` only points to it and must not be
        // deleted.
        physics = scene->AddSystem(std::make_unique<PhysicsWorld>(*scene));
        if (auto settings = PhysicsSettings::Load())
            settings->Apply(*physics);
        // Stays open until the constructor returns, so the fields set below, those in MakeHolder
        // included, are in place before Awake runs.
        Scene::Build build(*scene);
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
        GameObject* cam = scene->CreateObject("Main Camera");
        // The camera is marked by its tag, and its height of 10 gives tiles shot back from a
        // holder something to be aimed by.
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 10, 0});
        cam->AddComponent<Camera>();
        player = MakeHolder("player holder", capacity);
        ai = MakeHolder("ai holder", capacity);
    }

    Holder* MakeHolder(const std::string& id, int capacity) {
        auto* holder = scene->CreateObject(id)->AddComponent<Holder>();
        // Tiles name a holder by this ID, not by pointer, so it must equal the string passed to
        // Choose.
        holder->id = id;
        holder->capacity = capacity;
        holder->lineCapacity = 10;
        return holder;
    }

    /// A tile lying in the field at `position`, set up under `id`.
    Tile* MakeTile(const std::string& id, Vector3 position = {}) {
        GameObject* object = scene->CreateObject("Tile " + id);
        object->SetLayer(Layers::NameToLayer("Tile"));
        object->GetTransform().SetPosition(position);
        auto* tile = object->AddComponent<Tile>();
        object->AddComponent<Rigidbody>();
        object->AddComponent<BoxCollider>();
        tile->SetupTile(id);
        return tile;
    }

    void Enter(AppState state) { manager->ChangeStateTo(state); }
    static std::string LayerOf(const Tile& tile) {
        return Layers::LayerToName(tile.Object().Layer());
    }
    // Dereferences without a check: the tile's object must have a Rigidbody, as those from
    // MakeTile do.
    static Rigidbody& Body(const Tile& tile) { return *tile.Object().GetComponent<Rigidbody>(); }

    TempFolder folder;
    PhysicsWorld* physics = nullptr;
    GameManager* manager = nullptr;
    Holder* player = nullptr;
    Holder* ai = nullptr;
};

}  // namespace tuvelo::test
