/*
 * Owns a scene's objects, runs their components' lifecycle hooks and plays the frame. A new
 * component gets Awake and OnEnable at once from Register, at the end of an open Build from
 * FinishBuild, or later from Activate; the flags _awoken, _live and _started keep these paths from
 * repeating a hook. Step advances the clock and then calls the systems, components, routines and
 * tweens in a fixed order. Destroy only marks and queues objects, and ProcessDestroyed runs their
 * last hooks and frees them near the end of the frame.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cassert>

#include "platform/Log.h"

namespace tuvelo {
namespace {
// Each scene remembers the one that was active before it and puts it back when it dies as the
// active scene.
Scene* gActive = nullptr;

/// The object and its descendants, parents first, taken before any hook can change the tree.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    const std::vector<GameObject*> children = root.Children();
    for (auto* c : children)
        CollectTree(*c, out);
}
}  // namespace

template <typename F>
void Scene::ForEachSystem(F&& f) {
    // By index: a system added by a hook during a stage takes part from the next stage.
    const std::size_t count = _systems.size();
    for (std::size_t i = 0; i < count; ++i)
        f(*_systems[i]);
}

Scene::Scene() : _previousActive(gActive) {
    gActive = this;
}

// Tweens and routines end first, so none of them acts on a component that is shutting down. All
// components are disabled before the first OnDestroy, and the systems go only after the hooks,
// which can therefore still reach them. A component that never had its Awake gets no OnDestroy
// either.
Scene::~Scene() {
    _tweens.Clear();
    _routines.StopAll();
    for (Component* c : _components)
        DisableComponent(*c);
    for (Component* c : _components) {
        if (c->_awoken && !c->_destroyed) {
            c->_destroyed = true;
            c->OnDestroy();
        }
    }
    _systems.clear();
    if (gActive == this)
        gActive = _previousActive;
}

Scene* Scene::Active() {
    return gActive;
}

Scene::Build::~Build() {
    // The depth drops before FinishBuild runs, so a component that a hook adds there directly is
    // woken inside Register and does not join the pending list.
    if (--_scene->_buildDepth == 0)
        _scene->FinishBuild();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = _objects.back().get();
    if (parent) {
        object->_parent = parent;
        parent->_children.push_back(object);
    }
    return object;
}

// Raising the generation makes ComponentsOf rebuild its lists at the next search. A component on
// an inactive object gets no hook here; Activate wakes it later.
void Scene::Register(Component* component) {
    _components.push_back(component);
    ++_componentsGeneration;
    if (Building()) {
        _pendingComponents.push_back(component);
    } else if (component->_object->ActiveInHierarchy()) {
        component->_awoken = true;
        component->Awake();
        EnableComponent(*component);
    }
}

void Scene::FinishBuild() {
    // Index loops: hooks may add components or activate objects; this same pass takes them.
    for (std::size_t i = 0; i < _pendingComponents.size(); ++i) {
        Component& c = *_pendingComponents[i];
        // A component skipped here is not lost: it stays on its object, and a later Activate gives
        // it its Awake.
        if (c._destroyed || !c._object->ActiveInHierarchy())
            continue;
        if (!c._awoken) {
            c._awoken = true;
            c.Awake();
        }
        EnableComponent(c);
    }
    // A hook that opens and ends its own Build re-enters this method. The inner pass walks the
    // whole list, with the flags skipping what is already done, and empties it, so the outer loop
    // then ends too.
    _pendingComponents.clear();
    for (std::size_t i = 0; i < _pendingActivations.size(); ++i) {
        if (_pendingActivations[i]->ActiveInHierarchy())
            Activate(*_pendingActivations[i]);
    }
    _pendingActivations.clear();
}

void Scene::EnableComponent(Component& c) {
    if (c._live || !c._enabled || c._destroyed || !c._awoken)
        return;
    if (!c._object->ActiveInHierarchy())
        return;
    // Set before the hook, so that an OnEnable which switches its own component off finds it live
    // and gets a proper OnDisable.
    c._live = true;
    c.OnEnable();
}

void Scene::DisableComponent(Component& c) {
    if (!c._live)
        return;
    // Cleared first, so a hook that leads back here does not run OnDisable twice. Routines stop
    // before OnDisable, which can then reset state without a routine changing it afterwards.
    c._live = false;
    _routines.StopAllOf(&c);
    c.OnDisable();
}

void Scene::Activate(GameObject& object) {
    if (Building()) {  // the end of the build activates
        _pendingActivations.push_back(&object);
        return;
    }
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* o : tree) {
        // The count is taken before the hooks run; a component added by one of them gets its own
        // Awake and OnEnable through Register or the end of a build.
        const std::size_t count = o->_components.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!o->ActiveInHierarchy())
                break;  // a hook deactivated it again
            Component& c = *o->_components[i];
            if (!c._awoken) {
                c._awoken = true;
                c.Awake();
            }
            EnableComponent(c);
        }
    }
}

void Scene::Deactivate(GameObject& object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* o : tree) {
        const std::size_t count = o->_components.size();
        for (std::size_t i = 0; i < count; ++i)
            DisableComponent(*o->_components[i]);
    }
}

// Marks the whole subtree at once, so a later Destroy of a child returns early. Detaching the
// object covers the opposite order: if the child is destroyed first and its parent second, the
// parent's tree no longer contains the child, and its hooks run once. The memory stays valid until
// ProcessDestroyed.
void Scene::Destroy(GameObject* object) {
    if (!object || object->_destroyed)
        return;
    std::vector<GameObject*> tree;
    CollectTree(*object, tree);
    for (GameObject* o : tree)
        o->_destroyed = true;
    if (object->_parent) {
        std::erase(object->_parent->_children, object);
        object->_parent = nullptr;
    }
    _destroyQueue.push_back(object);
}

void Scene::ProcessDestroyed() {
    // Hooks may destroy more; those go in the same pass.
    for (std::size_t q = 0; q < _destroyQueue.size(); ++q) {
        std::vector<GameObject*> tree;
        CollectTree(*_destroyQueue[q], tree);
        // The whole tree is disabled before any OnDestroy runs, so no hook meets a component of
        // its own tree that is still live.
        for (GameObject* o : tree) {
            for (auto& c : o->_components)
                DisableComponent(*c);
        }
        for (GameObject* o : tree) {
            for (auto& c : o->_components) {
                c->_destroyed = true;
                if (c->_awoken)
                    c->OnDestroy();
                // Repeated after OnDestroy because the hooks may have started new routines or
                // tweens, which must not outlive the component they belong to.
                _routines.StopAllOf(c.get());
                _tweens.KillAllOf(c.get());
                ForEachSystem([&c](SceneSystem& s) { s.OnComponentDestroyed(*c); });
            }
            _tweens.KillAllOf(o);
            ForEachSystem([o](SceneSystem& s) { s.OnObjectDestroyed(*o); });
        }
    }
    if (_destroyQueue.empty())
        return;
    _destroyQueue.clear();
    // Every object marked destroyed went through the queue above, so one sweep frees them all.
    std::erase_if(_components, [](Component* c) { return c->Object()._destroyed; });
    // The lists kept by ComponentsOf still hold the pointers of components about to be freed; the
    // new generation forces them to be rebuilt before use.
    ++_componentsGeneration;
    // The lists of plain pointers are swept before _objects, because their test reads the owning
    // object, which the next sweep frees.
    std::erase_if(_pendingComponents, [](Component* c) { return c->Object()._destroyed; });
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_destroyed; });
}

void Scene::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    // Registering a name again replaces its builder.
    _templates[name] = std::move(builder);
}

bool Scene::HasTemplate(const std::string& name) const {
    return _templates.count(name) > 0;
}

GameObject* Scene::Instantiate(const std::string& name, GameObject* parent) {
    auto it = _templates.find(name);
    if (it == _templates.end()) {
        Log::Error("no template named '" + name + "'");
        return nullptr;
    }
    // Holds back Awake and OnEnable until the new tree hangs under its parent. Unless an outer
    // build is open, they have run by the time the caller gets the object.
    Build build(*this);
    GameObject* root = it->second(*this);
    if (root && parent)
        root->SetParent(parent, false);
    return root;
}

GameObject* Scene::Instantiate(const std::string& name, Vector3 position, Quaternion rotation,
                               GameObject* parent) {
    // Keeps the depth above zero when the inner Instantiate ends its own build: it goes 1, 2, 1
    // and reaches 0 only on return. Awake therefore sees the position and rotation set below.
    Build build(*this);
    GameObject* root = Instantiate(name, parent);
    if (root) {
        root->GetTransform().SetPosition(position);
        root->GetTransform().SetRotation(rotation);
    }
    return root;
}

bool Scene::Counts(const Component* c, bool includeInactive) {
    if (c->_destroyed)
        return false;
    return includeInactive || c->IsActiveAndEnabled();
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& o : _objects) {
        if (o->_tag == tag && o->ActiveInHierarchy())
            return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : _objects) {
        if (o->_tag == tag && o->ActiveInHierarchy())
            out.push_back(o.get());
    }
    return out;
}

// Finds inactive objects too, unlike the tag searches; objects marked by Destroy are passed over.
GameObject* Scene::FindByName(const std::string& name) const {
    for (auto& o : _objects) {
        if (o->_name == name && !o->_destroyed)
            return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : _objects) {
        // The destroyed test is needed because Destroy clears the parent, which would make a dying
        // child look like a root.
        if (!o->_parent && !o->_destroyed)
            out.push_back(o.get());
    }
    return out;
}

void Scene::StartAndUpdate() {
    // Both loops share this count, so a component added by a Start or Update hook waits for the
    // next frame. Every due Start runs before the first Update, and _started stays set, so
    // enabling a component again does not repeat its Start.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *_components[i];
        if (!c._started && c._live && c.IsActiveAndEnabled()) {
            c._started = true;
            c.Start();
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *_components[i];
        if (c._started && c._live && c.IsActiveAndEnabled())
            c.Update();
    }
}

void Scene::LateUpdateAll() {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *_components[i];
        // A component added during Update is within this count but not yet started, so its first
        // LateUpdate comes after its Start in a later frame.
        if (c._started && c._live && c.IsActiveAndEnabled())
            c.LateUpdate();
    }
}

void Scene::Step(float dt) {
    assert(dt >= 0);
    // The clock moves before any stage, so the whole frame sees one time. With dt 0.1 and a time
    // scale of 0.5, time grows by 0.05 and unscaledTime by 0.1.
    _time.unscaledDeltaTime = dt;
    _time.deltaTime = dt * _time.timeScale;
    _time.unscaledTime += dt;
    _time.time += _time.deltaTime;
    ++_time.frameCount;

    ForEachSystem([this](SceneSystem& s) { s.BeginFrame(*this); });

    // Whatever is too short for a fixed step carries over: with steps of 0.02, a delta of 0.05
    // runs two and leaves about 0.01 for the next frame.
    _fixedAccumulator += _time.deltaTime;
    int steps = 0;
    while (_fixedAccumulator >= _time.fixedDeltaTime && steps < _time.maxFixedStepsPerFrame) {
        ForEachSystem([this](SceneSystem& s) { s.FixedStep(*this, _time.fixedDeltaTime); });
        _fixedAccumulator -= _time.fixedDeltaTime;
        ++steps;
    }
    // A frame too long for the cap drops the backlog rather than spiralling.
    if (steps == _time.maxFixedStepsPerFrame) {
        // With a cap of 5 and steps of 0.02, a delta of 0.3 leaves about 0.2 after five steps;
        // this cuts it to 0.02, a single step for the next frame.
        _fixedAccumulator = std::min(_fixedAccumulator, _time.fixedDeltaTime);
    }

    StartAndUpdate();
    // Comes after Update, so a condition that Update makes true can release its routine in the
    // same frame.
    _routines.ResumeDue();
    _tweens.Step(_time.deltaTime, _time.unscaledDeltaTime);
    ForEachSystem([this](SceneSystem& s) { s.Animate(*this); });
    LateUpdateAll();
    _routines.ResumeEndOfFrame();
    // Runs before EndFrame, so the systems finish the frame without the destroyed objects. A
    // Destroy called from EndFrame itself is carried out in the next frame.
    ProcessDestroyed();
    ForEachSystem([this](SceneSystem& s) { s.EndFrame(*this); });
}

void Scene::RunFor(float seconds, float dt) {
    assert(dt > 0);
    // Rounds to the nearest whole number of frames: 0.1 seconds at a dt of 0.03 gives 3 frames, or
    // 0.09 seconds, and less than half a dt plays none.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

}  // namespace tuvelo
