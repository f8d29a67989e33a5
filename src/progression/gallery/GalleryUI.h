#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class Button;
class GameObject;
class Notepad;
class PuzzleController;
class PuzzlePiece;
class SettingsStore;

/// The gallery's screen: opening it brings the pictures into view, closing it parks them. Its
/// buttons browse (only once the first picture is finished) and go back to the main menu; two
/// hints say whether a piece waits to be dragged or how to earn one.
class GalleryUI : public Component {
public:
    PuzzleController* controller = nullptr;
    /// Shown while no piece waits.
    GameObject* tapTutorial = nullptr;
    /// Shown while opened pieces wait to be placed.
    GameObject* puzzleTapTutorial = nullptr;
    Notepad* infoCenter = nullptr;
    /// Scene data that no operation of the screen changes.
    Button* unlockButton = nullptr;
    Button* next = nullptr;
    Button* previous = nullptr;
    Button* getCoins = nullptr;
    /// Where "unlock puzzle" lives; not owned.
    SettingsStore* settings = nullptr;

    void Next();
    void Previous();
    void Back();
    /// Does nothing.
    void UnlockMore() {}
    void RunTutorial(PuzzlePiece* piece);
    void HandlePuzzleComplete(const std::string& id);
    void ManagePuzzleUnlock();
    /// Whether browsing that way would show another picture: the buttons are up and the
    /// gallery does not end there.
    bool CanBrowse(int delta) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine ShowHintSoon();
    void ShowBrowseButtons(bool shown);

    Subscriptions _subs;
};

}  // namespace tuvelo
