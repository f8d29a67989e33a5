#pragma once

#include <string>

#include "match/field/MatchSettings.h"
#include "match/players/ScoringContent.h"
#include "match/tutorial/TutorialContent.h"

namespace tuvelo {

class GameObject;
class MatchTutorial;
class Notepad;
class Scene;
class SettingsStore;
class SpriteRegistry;
class TutorialExecutor;

/// The tutorial's part of the scene assembly.
///
/// `RegisterTutorialTemplate` registers the tutorial under the generator's template name
/// (`match.json` generator.tutorial), which the `Generator` instantiates on a LOAD while
/// "tutorial completed" is not "yes". Call it any time before the game manager's first frame.
/// The scene must hold what the script talks to: the holders, the human player ("Personal
/// Player") with the "player score" display, the computer opponent (`AIPlayer`) with the
/// "ai score" display, the `Executive` (which lights the tutorial's submit button and ends the
/// match once the script's last word leaves no word on the field), the audio manager and the
/// sprite loader with the letter pictures. The tutorial brings its own overlay canvas (message
/// panel, hand, submit button) and removes itself on the next LOAD.
///
/// `CreateTutorialHelp` builds the first real match's guide under `parent` (the play screen):
/// it shows while the notepad's "run tutorial" reads "true".
namespace TutorialAssembly {

/// What a tutorial copy points at; not owned, all outlive the scene.
struct Services {
    /// Where "tutorial completed" is written.
    SettingsStore* settings = nullptr;
    /// Measures the letter pictures, so a picture fills its share of the face; none: 1 unit.
    SpriteRegistry* sprites = nullptr;
};

/// Copies the values it needs, so the template stays good for the scene's life.
void RegisterTutorialTemplate(Scene& scene, const TutorialContent& content,
                              const MatchSettings& match, const ScoringSettings& scoring,
                              const Services& services);

/// One tutorial: the root carries `MatchTutorial` and `TutorialRemover`; below it stand the
/// tiles ("Tiles") and the overlay canvas.
MatchTutorial* BuildTutorial(Scene& scene, const TutorialContent& content,
                             const MatchSettings& match, const ScoringSettings& scoring,
                             const Services& services);

/// The guide, its own canvas under `parent` (none: at the root). `notepad` holds
/// "run tutorial".
TutorialExecutor* CreateTutorialHelp(Scene& scene, GameObject* parent,
                                     const TutorialContent& content, Notepad* notepad);

}  // namespace TutorialAssembly
}  // namespace tuvelo
