#pragma once

#include <string>

#include "platform/Component.h"

namespace tuvelo {

class Notepad;
class Text;

/// A notepad and one of its keys, for the scene: components that read or write one note (the
/// coin buyers, for one) take both from here.
class InfoUser : public Component {
public:
    /// Set by the scene assembly; not owned.
    Notepad* infoCenter = nullptr;
    std::string key;
};

/// Shows one note as the text of its object's label every time it is activated.
class InfoUpdater : public Component {
public:
    /// Set by the scene assembly; not owned.
    Notepad* infoCenter = nullptr;
    std::string key;
    /// The label on this object, found when the component is created.
    Text* text = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace tuvelo
