#pragma once

#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/MonoSingleton.h"
#include "core/lists/ListPlayer.h"
#include "levels/LevelComponent.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class CanvasGroup;
class Graphic;
class Image;
class SettingsStore;
class Text;

/// A pager of tutorial pages (images, with whatever lies below them): one shows at a time,
/// cross-faded on the game's real time, without wrapping round.
class Tutorial : public Component {
public:
    std::vector<Image*> views;
    /// Seconds of a cross-fade, on real time.
    float fadeDuration = 0.25f;

    Image* CurrentView() const { return _viewsPlayer.Current(); }
    int ViewsCount() const { return static_cast<int>(views.size()); }
    int Pointer() const { return _viewsPlayer.Pointer(); }
    bool IsNextable() const { return Pointer() + 1 < ViewsCount(); }
    bool IsPreviousable() const { return Pointer() > 0; }
    void FadeCurrentView(bool fadeIn);
    /// Fades the page out, moves on (or back) without wrapping, and fades the new page in.
    Image* ChangeView(bool next);
    /// Shows (fades in) or hides (fades out, then disables) the current page.
    virtual Image* Switch(bool on);

protected:
    void OnEnable() override;
    /// The deriving pager's start-up hook.
    virtual void Initialize() {}

private:
    ListPlayer<Image*> _viewsPlayer;
    TweenHandle _fade;
};

/// The overlay of screen tutorials: it dims the screen and pulses a hand while a step waits
/// for the player, and clears on every submitted word.
class TutorialUI : public MonoSingleton<TutorialUI> {
public:
    /// An overlay step is showing; other screens may ask.
    static bool UITutorialEnable;

    std::vector<int> pauseSteps;
    CanvasGroup* group = nullptr;
    /// Blocks input while the overlay shows.
    Graphic* transparentLayer = nullptr;
    Graphic* hand = nullptr;
    /// The settings store of "tutorial completed"; not owned.
    SettingsStore* settings = nullptr;
    /// `PrintObjectPosition` puts `image` over `obj`.
    Graphic* image = nullptr;
    Transform* obj = nullptr;

    void HandleProgress(int newNumber, const std::string& tutorialID);
    void ChangeActiveState(bool state);
    void ChangeTransparentLayerActivation(bool state);
    void ExecuteHandTween();
    void HandleTutorialFinish();
    /// The match tutorial plays again on the next load.
    void ResetTutorials();
    void PrintObjectPosition();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleNewSubmittedWord();
    TweenHandle _fadeTween, _handTween;
    Subscriptions _subs;
};

/// Changes the state to `state` `frameCountDelay` frame ends after `currentState` is first
/// entered, once in the component's life.
class TutorialController : public LevelComponent {
public:
    AppState currentState = AppState::MAIN_MENU;
    AppState state = AppState::PLAY;
    int frameCountDelay = 0;
    bool firstTime = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine WaitAndChange();
    Subscriptions _subs;
};

/// A step of a screen tutorial that reports when it is done; its order travels as its extra
/// data.
class TutorialEvent : public LevelComponent, public IOtherDataContainer {
public:
    int order = 0;
    bool ChangeStateAfter = false;
    AppState state = AppState::MAIN_MENU;
    static Event<TutorialEvent&> OnEventDone;
    Event<> OnDone;

    int Order() const { return order; }
    std::string OnSave() override;
    /// A text that is not a number gives 0.
    void OnLoad(const std::string& otherData) override;
    virtual void Play() {}
    virtual void Done();
};

/// A step whose pointer pulses while it is active.
class TapTutorial : public TutorialEvent {
public:
    Transform* pointer = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TweenHandle _tween;
};

/// A hand that swipes back and forth along a path of way points while play runs, and fades
/// away on a drag or any other state.
class SwipeTutorial : public LevelComponent {
public:
    float swipeDuration = 1.5f;
    Transform* hand = nullptr;
    /// Its children mark the path.
    Transform* wayPointParent = nullptr;
    std::vector<Vector3> wayPoints;

    void FadeImages(bool visibilityState, float delay);
    void Play();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Graphic*> _images;
    TweenHandle _oscillation, _fade;
    Subscriptions _subs;
};

/// A hand that fades in and pulses on a tap target.
class FadeTapTutorial : public Component {
public:
    Graphic* handImage = nullptr;

    void Play();
    /// Fades out; the pulse goes on unseen.
    void Stop();

protected:
    void Awake() override;

private:
    TweenHandle _fade, _pulse;
};

}  // namespace tuvelo
