#pragma once

#include "core/MonoSingleton.h"
#include "match/words/WordDictionary.h"
#include "platform/Routine.h"

namespace tuvelo {

/// The game's dictionary as a single-instance component: it builds the whole tree when it is
/// created. Editor fields and lookups are those of `WordDictionary`.
class WordsHeap : public MonoSingleton<WordsHeap>, public WordDictionary {
public:
    /// Loads the same words across frames, 1000 a frame, then writes
    /// "Word Loading Done --- " + frame count. Nothing in the game starts it.
    Routine LoadWords();

protected:
    void Initialize() override;
};

}  // namespace tuvelo
