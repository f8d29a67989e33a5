#pragma once

#include <optional>

#include "core/MonoSingleton.h"
#include "match/words/WordDictionary.h"
#include "platform/Routine.h"

namespace tuvelo {

/// The game's dictionary as a single-instance component: it builds the whole tree when it is
/// created. Editor fields and lookups are those of `WordDictionary`.
class WordsHeap : public MonoSingleton<WordsHeap>, public WordDictionary {
public:
    /// A tree already built from the same words and alphabet (while the content loaded, off the
    /// frame); taken instead of building one when the heap is created.
    std::optional<WordTree> builtTree;

    /// Loads the same words across frames, 1000 a frame, then writes
    /// "Word Loading Done --- " + frame count. Nothing in the game starts it.
    Routine LoadWords();

protected:
    void Initialize() override;
};

}  // namespace tuvelo
