#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class Image;
class Notepad;
class Note;

/// Shows its image only while a counter note is above zero (a missing note reads 0). With
/// `listenToBroadcast` it follows announced changes of the note; without, it looks again only
/// when it is activated.
class Visibler : public Component {
public:
    /// Not owned.
    Notepad* infoCenter = nullptr;
    /// The note ID.
    std::string id;
    bool listenToBroadcast = true;
    /// Its own image, found when activated.
    Image* image = nullptr;

    void UpdateState();
    void HandleNews(const Note& news);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscriptions _subs;
};

}  // namespace tuvelo
