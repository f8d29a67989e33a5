#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/RoutineScheduler.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/tween/TweenManager.h"

namespace tuvelo {

class Scene;

/// A service that takes part in the frame at fixed stages (input, physics, animation, render).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// First stage of a frame: read input.
    virtual void BeginFrame(Scene&) {}
    /// One fixed step of `dt` scaled seconds; zero or more per frame.
    virtual void FixedStep(Scene&, float /*dt*/) {}
    /// After routines and before LateUpdate: tweens.
    virtual void Animate(Scene&) {}
    /// Last stage: draw what the frame left.
    virtual void EndFrame(Scene&) {}
    /// An object leaves the scene (at the end of the frame of its Destroy).
    virtual void OnObjectDestroyed(GameObject&) {}
    /// A component leaves the scene.
    virtual void OnComponentDestroyed(Component&) {}
};

/// Builds an object tree from code; registered by the scene assembly under a template name.
using TemplateBuilder = std::function<GameObject*(Scene&)>;

/// The one scene: owns every object, runs the frame and the clock. The frame, in `Step`:
/// input → fixed steps → Start and Update → due routines → animation → LateUpdate →
/// end-of-frame routines → destruction → render. Each stage walks a snapshot, so what a hook
/// adds takes part from the next stage that starts after it.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene created last and still alive (the game has exactly one).
    static Scene* Active();

    /// While a build lives, new components wait for their Awake and OnEnable; when the
    /// outermost build ends they run, in creation order. Fields set between creation and the
    /// end of the build are seen by Awake, as editor values are.
    class Build {
    public:
        explicit Build(Scene& scene) : _scene(&scene) { ++_scene->_buildDepth; }
        ~Build();
        Build(const Build&) = delete;
        Build& operator=(const Build&) = delete;

    private:
        Scene* _scene;
    };

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// Deferred: the object and its children leave the tree now and the scene at the end of
    /// the frame, after their OnDisable and OnDestroy.
    void Destroy(GameObject* object);

    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const;
    /// Builds a fresh copy of a template at its own place; none for an unknown name (logged).
    GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
    GameObject* Instantiate(const std::string& name, Vector3 position, Quaternion rotation,
                            GameObject* parent = nullptr);

    /// First active object with the tag, in scene order.
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    GameObject* FindByName(const std::string& name) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : ComponentsOf<T>()) {
            if (Counts(c, includeInactive))
                return dynamic_cast<T*>(c);
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : ComponentsOf<T>()) {
            if (Counts(c, includeInactive))
                out.push_back(dynamic_cast<T*>(c));
        }
        return out;
    }
    std::vector<GameObject*> Roots() const;
    std::size_t ObjectCount() const { return _objects.size(); }

    /// Plays one frame of `dt` real seconds.
    void Step(float dt);
    /// Plays frames of `dt` until `seconds` of real time have passed.
    void RunFor(float seconds, float dt = 1.0f / 60.0f);

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    RoutineScheduler& Routines() { return _routines; }
    /// Every tween of the scene; stepped after the due routines, scaled by the time scale.
    TweenManager& Tweens() { return _tweens; }

    /// The scene owns the system; systems take part in the frame in the order they were added.
    template <typename T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        _systems.push_back(std::move(system));
        return raw;
    }
    template <typename T>
    T* GetSystem() const {
        for (auto& s : _systems) {
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        }
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Component;

    static bool Counts(const Component* c, bool includeInactive);
    /// The components that are a `T`, in creation order, sorted out again only after a component
    /// came or went: a find each frame then costs the matches, not every pooled block's cast.
    template <typename T>
    const std::vector<Component*>& ComponentsOf() const {
        TypeIndex& index = _byType[std::type_index(typeid(T))];
        if (index.generation != _componentsGeneration) {
            index.components.clear();
            for (Component* c : _components) {
                if (dynamic_cast<T*>(c))
                    index.components.push_back(c);
            }
            index.generation = _componentsGeneration;
        }
        return index.components;
    }
    void Register(Component* component);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void FinishBuild();
    void StartAndUpdate();
    void LateUpdateAll();
    void ProcessDestroyed();
    bool Building() const { return _buildDepth > 0; }
    template <typename F>
    void ForEachSystem(F&& f);

    Time _time;
    RoutineScheduler _routines{_time};
    TweenManager _tweens;
    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order
    std::vector<Component*> _components;                // creation order
    struct TypeIndex {
        std::uint64_t generation = ~std::uint64_t{0};
        std::vector<Component*> components;
    };
    std::uint64_t _componentsGeneration = 0;  // counts every change of _components
    mutable std::unordered_map<std::type_index, TypeIndex> _byType;
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _pendingComponents;    // added during a build
    std::vector<GameObject*> _pendingActivations;  // activated during a build
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    std::map<std::string, TemplateBuilder> _templates;
    float _fixedAccumulator = 0;
    int _buildDepth = 0;
    Scene* _previousActive = nullptr;
};

}  // namespace tuvelo
