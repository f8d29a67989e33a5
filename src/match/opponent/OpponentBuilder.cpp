/*
 * Assembles the opponent as one scene object: an AIPlayer filled from the content, beside an
 * AIController and an Agent that gets only its frame delay. The notepad pointer is handed over as
 * it is.
 */
#include "match/opponent/OpponentBuilder.h"

#include "match/opponent/AIPlayer.h"
#include "match/opponent/Agent.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace tuvelo::OpponentBuilders {

AIPlayer* CreateOpponent(Scene& scene, const OpponentContent& content, Notepad* notepad) {
    GameObject* object = scene.CreateObject(content.id);
    auto* opponent = object->AddComponent<AIPlayer>();
    opponent->id = content.id;
    opponent->scoreID = content.scoreID;
    opponent->holderID = content.holderID;
    opponent->notepad = notepad;
    opponent->wordNumberRange = content.wordNumberRange;
    opponent->timePeriodRange = content.timePeriodRange;
    opponent->findWordRange = content.findWordRange;
    opponent->playKeyCode = content.playKeyCode;
    opponent->bands = content.bands;
    // Packs the three ranges set above into the form that OpponentContent::RangesFor takes as its
    // defaults.
    opponent->defaultRanges = content.DefaultRanges();
    object->AddComponent<AIController>();
    object->AddComponent<Agent>()->delayFrameCount = content.delayFrameCount;
    return opponent;
}

}  // namespace tuvelo::OpponentBuilders
