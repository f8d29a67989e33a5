/*
 * Fills the word tree at creation, by taking over a tree handed in or else by loading the words
 * itself; a separate routine spreads the load over frames.
 */
#include "match/words/WordsHeap.h"

#include <string>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace tuvelo {

void WordsHeap::Initialize() {
    MonoSingleton<WordsHeap>::Initialize();
    if (builtTree) {
        UseTree(std::move(*builtTree));
        // A moved-from optional still holds a value, so it is emptied here.
        builtTree.reset();
        return;
    }
    InitializeStartPoints();
    TestLoadWords();
}

Routine WordsHeap::LoadWords() {
    co_await WaitForEndOfFrame();
    int n = 0;
    for (;;) {
        if (n >= WordCount()) {
            Log::Info("Word Loading Done --- " + std::to_string(GetScene().GetTime().frameCount));
            FinishLoading();
            co_return;
        }
        // True for word 0 too.
        if (n % 1000 == 0) {
            co_await WaitForEndOfFrame();
        }
        LoadWordAt(n);
        ++n;
    }
}

}  // namespace tuvelo
