/*
 * Turns announcements of SkinManager::OnSkinUpdate into changes of scene objects. While enabled,
 * an applier passes what it hears through HandleSkinUpdate, which goes on to the subclass's
 * OnSkinChanged when the list ID is among acceptibleKeys and the kind matches. The subclasses then
 * write the skin's colour, material, texture or template into renderers, particle bursts, the
 * camera or placeholder objects. The keys are compared at the moment of the announcement, so they
 * must be filled in before it arrives.
 */
#include "skins/SkinChangers.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiParticles.h"
#include "skins/SkinManager.h"

namespace tuvelo {

void SkinChanger::OnEnable() {
    _subs += SkinManager::OnSkinUpdate.Subscribe(this, &SkinChanger::HandleSkinUpdate);
    CheckAcceptableKeys();
}

void SkinChanger::OnDisable() {
    _subs.Clear();
}

void SkinChanger::HandleSkinUpdate(const std::string& skinID, const Skin& skin) {
    if (AreSkinManagerCallMe(skinID, skin.Type))
        OnSkinChanged(skinID, skin);
}

bool SkinChanger::AreSkinManagerCallMe(const std::string& skinID, SkinType type) const {
    // The ID is tested before the kind, so announcements meant for other lists drop out silently
    // and the error below is kept for a listed key whose kind disagrees.
    if (std::find(acceptibleKeys.begin(), acceptibleKeys.end(), skinID) == acceptibleKeys.end())
        return false;
    if (type == _type)
        return true;
    Log::Raw(LogLevel::Error, "ERROR: " + skinID + " as skin id are suitable but type not same." +
                                  "\n\t- Skin manager: " + std::string(SkinTypeName(type)) +
                                  ".\n\t- this: " + std::string(SkinTypeName(_type)));
    return false;
}

void SkinChanger::CheckAcceptableKeys() const {
    SkinManager* manager = SkinManager::Instance();
    if (manager == nullptr)
        return;
    std::string outed;
    if (!manager->IsInSkinID(acceptibleKeys, outed))
        Log::WarningInEditor("ERROR: " + outed + " Doesn't exist in skin ids!");
}

void ColorChanger::OnSkinChanged(const std::string&, const Skin& skin) {
    for (MeshRenderer* renderer : renderers)
        renderer->GetMaterial().SetColor(skin.Color());
}

void MaterialChanger::OnSkinChanged(const std::string&, const Skin& skin) {
    const std::shared_ptr<const Material> material = skin.Material();
    // A skin without a material leaves the renderers with what they had.
    if (material == nullptr)
        return;
    for (MeshRenderer* renderer : renderers)
        renderer->SetMaterial(*material);
}

void TextureChanger::OnSkinChanged(const std::string&, const Skin& skin) {
    for (MeshRenderer* renderer : renderers)
        renderer->GetMaterial().mainTexture = skin.Texture();
}

void ParticleMaterialChanger::OnSkinChanged(const std::string&, const Skin& skin) {
    const std::shared_ptr<const Material> material = skin.Material();
    // Returning here keeps the bursts' old colours as well, because the new ones are derived from
    // this material.
    if (material == nullptr)
        return;
    for (MeshRenderer* renderer : renderers)
        renderer->SetMaterial(*material);
    const std::vector<Color> colors = ParticleColors(*material);
    for (UiParticles* burst : particles)
        burst->colors = colors;
}

void BackgroundColorChanger::OnSkinChanged(const std::string&, const Skin& skin) {
    if (camera != nullptr)
        camera->backgroundColor = skin.Color();
}

GameObject* TemplateChanger::InstantiateDetails::GameObjcet() const {
    return transform ? &transform->Object() : nullptr;
}

void TemplateChanger::OnSkinChanged(const std::string&, const Skin& skin) {
    for (InstantiateDetails& details : instantiateDetails)
        Instantiate(details, skin);
}

// Puts a copy in the placeholder's place, with its name, parent, position and rotation. An empty
// template name, or one that yields no copy, gives a bare object instead, so details still holds a
// transform that the next skin can replace.
void TemplateChanger::Instantiate(InstantiateDetails& details, const Skin& skin) {
    GameObject* placeholder = details.GameObjcet();
    if (placeholder == nullptr)
        return;
    Scene& scene = GetScene();
    Transform& old = placeholder->GetTransform();
    GameObject* parent = old.Parent() ? &old.Parent()->Object() : nullptr;
    const std::string name = skin.SceneObject();
    GameObject* copy = name.empty()
                           ? scene.CreateObject(placeholder->Name(), parent)
                           : scene.Instantiate(name, old.Position(), old.Rotation(), parent);
    if (copy == nullptr)
        copy = scene.CreateObject(placeholder->Name(), parent);
    copy->SetName(placeholder->Name());
    copy->GetTransform().SetPosition(old.Position());
    copy->GetTransform().SetRotation(old.Rotation());
    // old refers to the placeholder's own transform, so all reads of it come before this call.
    // details must then point to the copy, or the next announcement would start from a destroyed
    // object.
    scene.Destroy(placeholder);
    details.transform = &copy->GetTransform();
}

}  // namespace tuvelo
