#pragma once

#include <string>

#include "core/Message.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class TutorialExecutor;

/// What moves the help guide on, as a designer would bind it: the holder spelling a word
/// ("executive", "true word", holder ID) and every accepted submission.
class TutorialHelpTriggers : public Component {
public:
    TutorialExecutor* executor = nullptr;
    std::string holderID = "player holder";

    void HandleNews(const Message& message);
    void HandleNewWordSubmitted();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscriptions _subs;
};

}  // namespace tuvelo
