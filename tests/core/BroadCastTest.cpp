/*
 * Tests the message bus and the components built on it. A sender passes a Message with title,
 * description and optional content to the subscribers in the order they subscribed, and the call
 * returns after they have all run. Instruction lists, the action memory and the sender component
 * are then tried through that same bus, with handlers that write what they receive into local
 * vectors. The order of those entries is what most tests compare.
 */
#include <string>
#include <vector>

#include "core/BroadCast.h"
#include "core/BroadcastComponents.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class BroadCastTest : public test::SceneTest {};

TEST_F(BroadCastTest, NestedSendsReachLaterSubscribersFirst) {
    std::vector<std::string> calls;
    // Sends "second" from inside the handling of "first". That inner send runs to its end before b
    // gets "first", so b hears the two in reverse order. The title check keeps the handler from
    // sending again without end. The vector is declared before both subscriptions and so outlives
    // them.
    Subscription a = BroadCast::Handle.Subscribe([&](const Message& m) {
        calls.push_back("a:" + m.Title());
        if (m.Title() == "first")
            BroadCast::BroadcastMessage("second", "");
    });
    Subscription b =
        BroadCast::Handle.Subscribe([&](const Message& m) { calls.push_back("b:" + m.Title()); });
    BroadCast::BroadcastMessage("first", "");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:first", "a:second", "b:second", "b:first"}));
}

TEST_F(BroadCastTest, PatternsCompareOnlyWhatTheirFlagsSay) {
    auto holder = MessageContent::Text("player holder");
    // With both flags off only the title counts, so another description and an added content still
    // match. The flags belong to the pattern, on which Equals is called.
    Message pattern("executive", "true word");
    pattern.compareDescription = false;
    pattern.compareContent = false;
    EXPECT_TRUE(pattern.Equals(Message("executive", "false word", holder)));
    EXPECT_FALSE(pattern.Equals(Message("help center", "blink")));

    Message byContent("executive", "true word", holder);
    EXPECT_TRUE(byContent.Equals(Message("executive", "true word", holder)));
    EXPECT_FALSE(
        byContent.Equals(Message("executive", "true word", MessageContent::Text("player holder"))))
        << "contents match by identity, not by value";
    EXPECT_FALSE(
        Message("executive", "true word").Equals(Message("executive", "true word", holder)))
        << "a scene pattern has no content, so it matches only content-less messages";
}

TEST_F(BroadCastTest, InstructionsRunOnlyTheFirstMatchingEntryAndWarnOtherwise) {
    auto* reactions = scene->CreateObject("reactions")->AddComponent<BroadcastInstructions>();
    std::vector<std::string> ran;
    // Builds an entry with one pattern and one listener. The listener runs long after this call
    // has returned, so it holds its own copy of id, while ran is a reference to the test's vector.
    auto entry = [&ran](std::string id, Message pattern) {
        MessageEvent e;
        e.id = id;
        e.messages.push_back(std::move(pattern));
        e.instructions.emplace_back();
        e.instructions.back().AddListener([&ran, id] { ran.push_back(id); });
        return e;
    };
    Message any("change state report", "");
    any.compareDescription = false;
    // The order of the list decides. "play" fits all three entries and runs just the first; "load"
    // skips that one and runs "any state". "never" has the same pattern as the entry before it and
    // so is not reached.
    reactions->instuctionsList.push_back(
        entry("play only", Message("change state report", "play")));
    reactions->instuctionsList.push_back(entry("any state", any));
    reactions->instuctionsList.push_back(entry("never", any));
    // Turns on the warning for messages that fit no entry, which the last part of the test
    // expects.
    reactions->log = true;

    BroadCast::BroadcastMessage("change state report", "play");
    BroadCast::BroadcastMessage("change state report", "load");
    EXPECT_EQ(ran, (std::vector<std::string>{"play only", "any state"}));

    LogCapture log;
    // The two literals of the expected text join without a space between the title's closing quote
    // and "Description", and the logged line has to match that exactly.
    BroadCast::BroadcastMessage("tower view controller", "change to play view");
    EXPECT_TRUE(
        log.Contains("[Tuvelo -- WARNING] Unable To Find Title: 'tower view controller'"
                     "Description: 'change to play view' in 'reactions'"));
}

TEST_F(BroadCastTest, ActionMemoryUndoesTheLastReport) {
    scene->CreateObject("memory")->AddComponent<ActionMemory>();
    std::vector<std::string> undone;
    Subscription s = BroadCast::Handle.Subscribe([&](const Message& m) {
        if (m.Title() != "undo report")
            return;
        // The undone report travels as the content of the "undo report" message, and its own
        // description tells which one it was. Content of another kind gives null and is noted as
        // "no message".
        const Message* report = m.Content().As<Message>();
        undone.push_back(report ? report->Description() : "no message");
    });
    BroadCast::BroadcastMessage("action report", "UNDO");  // empty memory: nothing
    EXPECT_EQ(ActionMemory::Count, 0);
    for (const char* d : {"first", "second", "third"})
        BroadCast::BroadcastMessage("action report", d);
    // Takes the newest report off the memory: three stored, "third" sent back, two left. "UNDO"
    // and "CLEAR MEMORY" are commands and are not stored themselves, or the counts would be
    // higher.
    BroadCast::BroadcastMessage("action report", "UNDO");
    EXPECT_EQ(undone, (std::vector<std::string>{"third"}));
    EXPECT_EQ(ActionMemory::Count, 2);
    BroadCast::BroadcastMessage("action report", "CLEAR MEMORY");
    EXPECT_EQ(ActionMemory::Count, 0);
}

TEST_F(BroadCastTest, InstructionsAndSenders) {
    auto* instructions = scene->CreateObject("i")->AddComponent<Instructions>();
    int which = 0;
    instructions->Add("go", [&] { which = 1; });
    instructions->Add("go", [&] { which = 2; });
    instructions->Execute("go", true);
    EXPECT_EQ(which, 2) << "a second Add replaces the first";
    LogCapture log;
    // The second argument decides whether a missing name is logged: "nope" gives the one error
    // line, "quiet" gives none. Looking up a missing name afterwards yields an empty entry and
    // adds no action.
    instructions->Execute("nope", true);
    instructions->Execute("quiet", false);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[Tuvelo -- ERROR] nope Didn't Found!"}));
    EXPECT_FALSE((*instructions)["nope"]);

    auto* sender = scene->CreateObject("s")->AddComponent<BroadcastSender>();
    sender->messages = {Message("one", ""), Message("two", "")};
    std::vector<std::string> heard;
    Subscription s =
        BroadCast::Handle.Subscribe([&](const Message& m) { heard.push_back(m.Title()); });
    sender->Send();
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "two"}));
}

}  // namespace
}  // namespace tuvelo
