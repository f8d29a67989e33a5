#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "skins/Skin.h"

namespace tuvelo {

class Camera;
class MeshRenderer;
class Transform;
class UiParticles;

/// Base of the components that put a skin on a thing of the scene: each hears every
/// announcement of the skin manager and applies those of its own lists and kind.
class SkinChanger : public Component {
public:
    /// The skin list IDs this applier serves.
    std::vector<std::string> acceptibleKeys;
    /// Kept with the scene data; nothing reads it.
    bool updateOnEnable = false;

    SkinType Type() const { return _type; }
    /// True for one of its keys announced with its own kind; a key of another kind logs.
    bool AreSkinManagerCallMe(const std::string& skinID, SkinType type) const;
    /// Warns (in dev mode) about keys that name no skin list.
    void CheckAcceptableKeys() const;
    void UpdateOnEnable() {}

protected:
    explicit SkinChanger(SkinType type) : _type(type) {}
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnSkinChanged(const std::string& skinID, const Skin& skin) = 0;

private:
    void HandleSkinUpdate(const std::string& skinID, const Skin& skin);

    SkinType _type;
    Subscriptions _subs;
};

/// Appliers that work on mesh renderers, each through its own material.
class OnRendererChangers : public SkinChanger {
public:
    std::vector<MeshRenderer*> renderers;

protected:
    using SkinChanger::SkinChanger;
};

/// Appliers of the effects' pieces: the score effects' mesh pieces and the confetti's bursts
/// on the canvas.
class OnParticleRendererChangers : public SkinChanger {
public:
    std::vector<MeshRenderer*> renderers;
    std::vector<UiParticles*> particles;

protected:
    using SkinChanger::SkinChanger;
};

class ColorChanger : public OnRendererChangers {
public:
    ColorChanger() : OnRendererChangers(SkinType::COLOR) {}

protected:
    void OnSkinChanged(const std::string& skinID, const Skin& skin) override;
};

class MaterialChanger : public OnRendererChangers {
public:
    MaterialChanger() : OnRendererChangers(SkinType::MATERIAL) {}

protected:
    void OnSkinChanged(const std::string& skinID, const Skin& skin) override;
};

class TextureChanger : public OnRendererChangers {
public:
    TextureChanger() : OnRendererChangers(SkinType::TEXTURE) {}

protected:
    void OnSkinChanged(const std::string& skinID, const Skin& skin) override;
};

/// Gives the mesh pieces the skin's material and the confetti's bursts its colours: every
/// piece of a burst from then on takes one of them.
class ParticleMaterialChanger : public OnParticleRendererChangers {
public:
    ParticleMaterialChanger() : OnParticleRendererChangers(SkinType::MATERIAL) {}

protected:
    void OnSkinChanged(const std::string& skinID, const Skin& skin) override;
};

/// The colour behind the world: the camera's background.
class BackgroundColorChanger : public SkinChanger {
public:
    BackgroundColorChanger() : SkinChanger(SkinType::COLOR) {}
    Camera* camera = nullptr;

protected:
    void OnSkinChanged(const std::string& skinID, const Skin& skin) override;
};

/// Replaces placeholders by copies of a skin's template.
class TemplateChanger : public SkinChanger {
public:
    struct InstantiateDetails {
        /// The placeholder, then the copy that replaced it.
        Transform* transform = nullptr;
        /// Kept with the scene data; a copy keeps its template's own scale.
        Vector3 scale{1, 1, 1};
        GameObject* GameObjcet() const;
    };

    TemplateChanger() : SkinChanger(SkinType::GAME_OBJECT) {}
    std::vector<InstantiateDetails> instantiateDetails;

    void Instantiate(InstantiateDetails& details, const Skin& skin);

protected:
    void OnSkinChanged(const std::string& skinID, const Skin& skin) override;
};

}  // namespace tuvelo
