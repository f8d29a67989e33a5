#pragma once

#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestScene.h"

namespace tuvelo::test {

/// A scene with a physics world at 60 steps per second: one `Frame()` is one physics step.
class PhysicsTest : public SceneTest {
protected:
    PhysicsTest() : world(&PhysicsWorld::Of(*scene)) {}

    /// A static box whose top face is at `top`.
    GameObject* Floor(float top = 0, Vector3 size = {20, 1, 20}) {
        GameObject* floor = scene->CreateObject("floor");
        floor->GetTransform().SetPosition({0, top - size.y / 2, 0});
        floor->AddComponent<BoxCollider>()->size = size;
        return floor;
    }
    /// A dynamic box of 1 kg.
    GameObject* Box(const std::string& name, Vector3 position, Vector3 size = {1, 1, 1}) {
        GameObject* box = scene->CreateObject(name);
        box->GetTransform().SetPosition(position);
        box->AddComponent<Rigidbody>();
        box->AddComponent<BoxCollider>()->size = size;
        return box;
    }
    static Rigidbody& Body(GameObject* object) { return *object->GetComponent<Rigidbody>(); }
    static Vector3 Position(GameObject* object) { return object->GetTransform().Position(); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    PhysicsWorld* world;
};

/// Writes every contact hook it hears as "Enter other", "Stay other", "Exit other" (collisions)
/// or "TriggerEnter other" ...; `collisions` keeps what the collision hooks were given.
class ContactLog : public Component {
public:
    std::vector<std::string> lines;
    std::vector<Collision> collisions;

    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines)
            n += l == line ? 1 : 0;
        return n;
    }

protected:
    void OnCollisionEnter(const Collision& c) override { Add("Enter", c); }
    void OnCollisionStay(const Collision& c) override { Add("Stay", c); }
    void OnCollisionExit(const Collision& c) override { Add("Exit", c); }
    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }

private:
    void Add(const std::string& what, const Collision& c) {
        lines.push_back(what + " " + c.object->Name());
        collisions.push_back(c);
    }
    void Add(const std::string& what, Collider& other) {
        lines.push_back(what + " " + other.Object().Name());
    }
};

}  // namespace tuvelo::test
