#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class CanvasGroup;
class Camera;
class Image;
class RectTransform;
class SettingsStore;
class Tile;
struct Sprite;

/// What the player may choose while the tutorial runs.
enum class TutorialUserChoose {
    UserIgnored = 0,          ///< nothing
    UserAllowed = 1,          ///< any tile
    SpecificTileAllowed = 2,  ///< only `MatchTutorial::SpecificChoosableTile`
    UserAllowedInGround = 3,  ///< tiles lying in the field
    UserAllowedInHolder = 4,  ///< tiles standing in a holder
};

/// The script of the first match: the hand spells a word into the player's holder, the player
/// submits it, is led tile by tile through a second word, takes its last tile back, submits
/// again and watches the opponent play; then "tutorial completed" becomes "yes". Each step
/// starts a routine that acts on `_actionCount`; the handlers and `StepComplete` advance it.
class MatchTutorial : public Component {
public:
    using Picture = std::shared_ptr<const Sprite>;

    /// A scripted word and where the message panel goes while it is the subject.
    struct TileList {
        /// A marker widget; the panel's pivot goes to its pivot.
        RectTransform* position = nullptr;
        /// In word order.
        std::vector<Tile*> list;
        /// The marker's pivot on the screen, in pixels.
        Vector2 Pos() const;
    };

    /// Entries 0 to 3 are used: the hand's word, the submit lessons' panel place, the word the
    /// player is led through, the opponent's word.
    std::vector<TileList> tileLists;
    /// The pointing hand, a screen-space image whose pivot is the fingertip.
    Image* handImage = nullptr;
    /// The message panel; the image on it shows the messages.
    RectTransform* messageContainer = nullptr;
    /// The submit button's group, faded and locked by the script.
    CanvasGroup* submitButtonCanvasGroup = nullptr;
    /// Where the hand points at the submit button.
    RectTransform* handSubmitPlace = nullptr;
    /// The messages, in script order: watch, word, your turn, take back, the rival, and the
    /// word's last tile (optional).
    std::vector<Picture> messageList;
    /// Where "tutorial completed" is written; not owned.
    SettingsStore* settings = nullptr;

    static TutorialUserChoose UserChoose;
    /// The one tile the player may choose while `UserChoose` is `SpecificTileAllowed`.
    static Tile* SpecificChoosableTile;

    void StepComplete();
    /// Shows `m` on the panel at its current place.
    void WriteMessage(Picture m);
    /// Shows `m` and slides the panel to `screenPoint`; without a picture the panel empties.
    void WriteMessage(Picture m, Vector2 screenPoint);
    /// The hand taps the tiles one after another, each going into the holder.
    void ChooseWord(std::vector<Tile*> list, std::string holderID);
    void ShowTile(Tile* tile);
    void ShowNextTile();
    void ControlShowTrueTile();
    void FadeHand(bool on);
    SequenceHandle GoAndBlinkHand(Vector2 screenPoint);
    void FadeSubmitButton(bool show);
    void OpponentChoose();
    void ShowOpponent();

    /// The step of the script; -1 before the first activation.
    int ActionCount() const { return _actionCount; }
    /// Where the panel parks (its place on the first frame), as its anchored position.
    Vector2 InitContainerPosition() const { return _initContainerPosition; }
    /// Where the hand's fingertip goes for `tile`: the screen point just past its near edge
    /// (its position plus (0, 0, -0.6)), so the hand hangs below it pointing up at it.
    Vector2 HandPointFor(const Tile& tile) const;

    static constexpr float kNudgeSeconds = 0.4f;

    void HandleTileChoice(Tile* tile);
    void HandleTileBack(Tile* tile);
    void HandleSubmittion();
    /// A tap on a tile other than the one shown: the hand wiggles, with the refusal sound.
    void HandleTap(GameObject* touched, const std::string& touchID);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine WaitAndRunNextTutorial();
    /// The last step: the opponent plays its word, submits, and the tutorial is completed.
    Routine WatchTheOpponentAndFinish();
    /// The panel's anchored position that puts its pivot at `screenPoint`.
    Vector2 PanelPositionAt(Vector2 screenPoint) const;
    void ParkMessage();
    void NudgeHand();
    /// Locked, the submit button takes no tap and shows it, dimmed, even when its word is true.
    void LockSubmitButton(bool locked);
    /// The hand's turn in degrees, counter-clockwise; 0 points up.
    void TurnHand(float degrees);
    void WriteMessageAt(Picture m, Vector2 anchoredTarget);

    Image* _message = nullptr;
    std::vector<Tile*> _specificWord;
    Vector2 _initContainerPosition;
    Camera* _mainCam = nullptr;
    int _actionCount = -1;
    TweenHandle _showCharTween;
    TweenHandle _chooseTween;
    TweenHandle _writeTween;
    TweenHandle _nudgeTween;
    Subscriptions _subs;
};

}  // namespace tuvelo
