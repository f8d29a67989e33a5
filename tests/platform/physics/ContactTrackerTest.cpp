/*
 * Checks which contact hooks are called, how often, in what order and with what data. Each test
 * places objects so that they meet or overlap, attaches a ContactLog to one or both sides, runs
 * steps and then reads the recorded lines and collisions. Because the log appends as hooks arrive,
 * positions in it stand for the order of events. The tests also cover hooks that remove the object
 * they were called about, and colliders that switch between solid and trigger while touching.
 */
#include <algorithm>

#include "PhysicsFixture.h"

namespace tuvelo::test {
namespace {

using ContactTest = PhysicsTest;

// Gives the first position of the line, or the size of the log when it is absent, so a missing
// line compares as later than all others.
std::ptrdiff_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
}
// Searches from the back and turns the reverse iterator into a forward index: in {a, b, a} the
// search for a stops at once and gives 3 - 0 - 1 = 2. A missing line gives -1, the opposite end
// from IndexOf.
std::ptrdiff_t LastIndexOf(const std::vector<std::string>& lines, const std::string& line) {
    auto it = std::find(lines.rbegin(), lines.rend(), line);
    return it == lines.rend() ? -1 : lines.rend() - it - 1;
}

TEST_F(ContactTest, EnterStayAndExitArriveInOrderOncePerContactOnBothSides) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* box = Box("box", {0, 2, 0});
    auto* boxLog = box->AddComponent<ContactLog>();

    // The box falls 1.5 m in about 0.55 s, or 33 steps, which leaves more than 50 steps for Stay.
    Steps(90);
    EXPECT_EQ(boxLog->Count("Enter floor"), 1);
    EXPECT_EQ(floorLog->Count("Enter box"), 1);
    EXPECT_GT(boxLog->Count("Stay floor"), 10);
    EXPECT_EQ(boxLog->Count("Exit floor"), 0);

    box->GetTransform().SetPosition({0, 5, 0});  // lifted clear of the floor
    Steps(2);
    EXPECT_EQ(boxLog->Count("Exit floor"), 1);
    EXPECT_EQ(floorLog->Count("Exit box"), 1);
    for (ContactLog* log : {boxLog, floorLog}) {
        const std::string other = log == boxLog ? "floor" : "box";
        const auto enter = IndexOf(log->lines, "Enter " + other);
        EXPECT_EQ(enter, 0);
        EXPECT_GT(IndexOf(log->lines, "Stay " + other), enter);
        // Exit must be the very last entry: after the lift nothing more may be reported, even
        // though the box is falling again.
        EXPECT_EQ(LastIndexOf(log->lines, "Exit " + other),
                  static_cast<std::ptrdiff_t>(log->lines.size()) - 1);
        EXPECT_LT(LastIndexOf(log->lines, "Stay " + other),
                  LastIndexOf(log->lines, "Exit " + other));
    }
}

TEST_F(ContactTest, ACollisionDescribesTheOtherSideFromTheHearersView) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* box = Box("box", {0, 1.5f, 0});
    auto* boxLog = box->AddComponent<ContactLog>();
    Steps(40);
    ASSERT_FALSE(boxLog->collisions.empty());
    ASSERT_FALSE(floorLog->collisions.empty());

    // The first recorded collision is the one from Enter, so its velocity is that of the impact
    // and not of the later rest.
    const Collision& seenByBox = boxLog->collisions.front();
    EXPECT_EQ(seenByBox.object, floor);
    EXPECT_EQ(seenByBox.collider, floor->GetComponent<Collider>());
    EXPECT_EQ(seenByBox.thisCollider, box->GetComponent<Collider>());
    EXPECT_EQ(seenByBox.rigidbody, nullptr) << "the floor is static";
    ASSERT_FALSE(seenByBox.contacts.empty());
    for (const ContactPoint& p : seenByBox.contacts) {
        EXPECT_NEAR(p.normal.y, 1, 1e-3f) << "from the floor towards the box";
        EXPECT_NEAR(p.point.y, 0, 0.05f);
    }
    // It fell 1 m: it met the floor at about sqrt(2 g h) = 4.4 m/s.
    EXPECT_NEAR(seenByBox.relativeVelocity.y, 4.43f, 0.3f);

    // The same contact with the roles swapped: normal and relative velocity change sign. The
    // velocity is the other side's minus the hearer's own, so the box sees 0 - (-4.43) and the
    // floor sees -4.43.
    const Collision& seenByFloor = floorLog->collisions.front();
    EXPECT_EQ(seenByFloor.object, box);
    EXPECT_EQ(seenByFloor.rigidbody, &Body(box));
    EXPECT_NEAR(seenByFloor.contacts.front().normal.y, -1, 1e-3f);
    EXPECT_NEAR(seenByFloor.relativeVelocity.y, -4.43f, 0.3f);
}

TEST_F(ContactTest, TriggersReportOverlapsWithoutPushing) {
    GameObject* zone = scene->CreateObject("zone");
    zone->GetTransform().SetPosition({0, 5, 0});
    auto* volume = zone->AddComponent<BoxCollider>();
    // The zone spans y = 4 to 6. The faller's lower face reaches 6 after 1.5 m and its upper face
    // leaves 4 after 4.5 m, at about 0.96 s, so 90 steps cover both Enter and Exit.
    volume->size = {4, 2, 4};
    volume->isTrigger = true;
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* faller = Box("faller", {0, 8, 0});
    auto* fallerLog = faller->AddComponent<ContactLog>();
    GameObject* control = Box("control", {50, 8, 0});  // falls through empty space

    Steps(90);
    // Compared exactly, not within a tolerance: both bodies start at the same height, so the
    // slightest push from the trigger would show.
    EXPECT_EQ(Position(faller).y, Position(control).y) << "the trigger did not touch its fall";
    EXPECT_EQ(Body(faller).Velocity(), Body(control).Velocity());
    EXPECT_EQ(zoneLog->Count("TriggerEnter faller"), 1);
    EXPECT_GT(zoneLog->Count("TriggerStay faller"), 0);
    EXPECT_EQ(zoneLog->Count("TriggerExit faller"), 1);
    EXPECT_EQ(fallerLog->Count("TriggerEnter zone"), 1);
    EXPECT_EQ(fallerLog->Count("TriggerExit zone"), 1);
    EXPECT_TRUE(zoneLog->collisions.empty()) << "no collision hooks for a trigger";
}

TEST_F(ContactTest, TriggerContactsNeedABodyOnOneSide) {
    Floor();
    GameObject* zone = scene->CreateObject("zone");
    auto* volume = zone->AddComponent<SphereCollider>();
    volume->radius = 2;
    volume->isTrigger = true;
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Steps(3);
    EXPECT_TRUE(zoneLog->lines.empty()) << "static trigger and static floor: nothing to report";

    // Even a kinematic body is enough to make the pair report. The whole log is compared, so the
    // step that brings Enter must not bring a Stay as well.
    zone->AddComponent<Rigidbody>()->isKinematic = true;
    Steps(1);
    EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"TriggerEnter floor"}));
}

TEST_F(ContactTest, EventsComeInTheOrderTheCollidersEnteredTheWorld) {
    GameObject* floor = Floor();
    auto* log = floor->AddComponent<ContactLog>();
    // Created in this order, placed in another: all three land in the same step.
    for (auto [name, x] : {std::pair{"c", 4.0f}, {"a", -4.0f}, {"b", 0.0f}})
        Box(name, {x, 1, 0});
    // Sorting by name or by x would both give a, b, c, so the expected c, a, b can only come from
    // the order of creation.
    Steps(30);
    ASSERT_GE(log->lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(log->lines.begin(), log->lines.begin() + 3),
              (std::vector<std::string>{"Enter c", "Enter a", "Enter b"}));
}

/// Destroys or deactivates whatever it first touches.
class Remover : public Component {
public:
    // Chooses what happens to the other object: true destroys it through the scene, false only
    // deactivates it, which keeps its pointer usable afterwards.
    bool destroy = true;

protected:
    // Acts from inside the hook, while the contact is still being reported, so the world has to
    // cope with a collider that goes away before the other side has had its turn.
    void OnCollisionEnter(const Collision& c) override {
        if (destroy) {
            GetScene().Destroy(c.object);
        } else {
            c.object->SetActive(false);
        }
    }
};

TEST_F(ContactTest, HooksMayDestroyOrDeactivateWhatTheyTouch) {
    GameObject* destroyer = Floor(0, {4, 1, 4});
    // Moves the small floor sideways and keeps its top at 0, since its centre stays half its
    // height below.
    destroyer->GetTransform().SetPosition({-10, -0.5f, 0});
    destroyer->AddComponent<Remover>()->destroy = true;
    auto* destroyerLog = destroyer->AddComponent<ContactLog>();
    GameObject* hider = Floor(0, {4, 1, 4});
    hider->GetTransform().SetPosition({10, -0.5f, 0});
    hider->AddComponent<Remover>()->destroy = false;
    auto* hiderLog = hider->AddComponent<ContactLog>();
    GameObject* doomed = Box("doomed", {-10, 1, 0});
    GameObject* hidden = Box("hidden", {10, 1, 0});
    auto* hiddenLog = hidden->AddComponent<ContactLog>();

    Steps(60);
    // Looked up by name because the pointer must not be followed once the object is destroyed.
    EXPECT_EQ(scene->FindByName("doomed"), nullptr);
    EXPECT_EQ(destroyerLog->Count("Enter doomed"), 1);
    EXPECT_EQ(destroyerLog->Count("Exit doomed"), 0) << "a destroyed collider ends silently";
    // The ray ends at y = 0.6, above the floor's top at 0 but below the top of a box lying there,
    // so only a leftover box collider could be hit.
    EXPECT_FALSE(world->Raycast({-10, 5, 0}, {0, -1, 0}, 4.4f).has_value());

    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(hiderLog->Count("Enter hidden"), 1);
    EXPECT_EQ(hiderLog->Count("Exit hidden"), 1) << "the floor hears it leave";
    EXPECT_TRUE(hiddenLog->lines.empty()) << "it was deactivated before its own turn came";
    EXPECT_FALSE(world->Raycast({10, 5, 0}, {0, -1, 0}, 4.4f).has_value());
    (void)doomed;
}

TEST_F(ContactTest, ChangingTheTriggerFlagEndsOneKindOfContactAndBeginsTheOther) {
    GameObject* floor = Floor();
    auto* log = floor->AddComponent<ContactLog>();
    GameObject* box = Box("box", {0, 0.5f, 0});
    Body(box).isKinematic = true;  // stays where it is either way
    box->GetComponent<Collider>()->isTrigger = true;
    Steps(2);
    EXPECT_EQ(log->Count("TriggerEnter box"), 1);
    Body(box).isKinematic = false;
    box->GetComponent<Collider>()->isTrigger = false;
    // A single step has to deliver both the end of the trigger contact and the start of the
    // collision.
    Steps(1);
    EXPECT_EQ(log->Count("TriggerExit box"), 1);
    EXPECT_EQ(log->Count("Enter box"), 1);
}

}  // namespace
}  // namespace tuvelo::test
