/*
 * Drives rigid bodies through a small physics world and compares what gravity, forces, contacts,
 * constraints, drag and sleep do to them with values worked out by hand. A test places its boxes
 * through the fixture, sets fields on their bodies, advances time with Steps and then reads
 * position and velocity back. The expected numbers are built from kStep and kGravity, so they hold
 * only while the fixture steps at that rate and pulls with that strength. Where a kinematic body
 * has to move, Mover writes its transform and the body must pick the motion up from there.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace tuvelo::test {
namespace {

constexpr float kStep = 1.0f / 60.0f;
// A magnitude without direction: the tests subtract it from y. One step of it changes a speed by
// 9.81 / 60 = 0.1635.
constexpr float kGravity = 9.81f;

/// Moves its object by `velocity` every frame, as a tween would.
class Mover : public Component {
public:
    Vector3 velocity;

protected:
    void Update() override {
        Transform& t = GetTransform();
        // Scaling by the frame's time makes velocity a speed per second: {2, 0, 0} over 60 steps
        // of 1/60 moves the object 2 units.
        t.SetPosition(t.Position() + velocity * GetScene().GetTime().deltaTime);
    }
};

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, ABoxFallsOntoAStaticFloorAndComesToRest) {
    Floor();
    GameObject* box = Box("box", {0, 3, 0});
    Steps(1);
    EXPECT_LT(Position(box).y, 3.0f) << "it falls";
    EXPECT_NEAR(Body(box).Velocity().y, -kGravity * kStep, 1e-4f);

    // Makes 240 steps, or 4 seconds. The centre drops 2.5 units, which takes about 0.7 seconds, so
    // the rest is time to settle and fall asleep.
    Steps(239);
    EXPECT_NEAR(Position(box).y, 0.5f, 0.01f) << "it lies on the floor";
    EXPECT_NEAR(Body(box).Velocity().Length(), 0.0f, 0.01f);
    EXPECT_LT(Quaternion::Angle(box->GetTransform().Rotation(), Quaternion::Identity()), 0.5f);
    EXPECT_TRUE(Body(box).IsSleeping()) << "a body at rest falls asleep";
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityFollowTheirTransformAndPush) {
    Floor();
    GameObject* pusher = Box("pusher", {-3, 0.5f, 0});
    Body(pusher).isKinematic = true;
    pusher->AddComponent<Mover>()->velocity = {2, 0, 0};
    GameObject* crate = Box("crate", {0, 0.5f, 0});

    Steps(60);
    EXPECT_FLOAT_EQ(Position(pusher).y, 0.5f) << "gravity leaves it alone";
    // Started at -3 and moved 2 units in one second.
    EXPECT_NEAR(Position(pusher).x, -1, 0.01f);
    // The body is where the transform went: a ray straight down finds it there.
    auto hit = world->Raycast({-1, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, pusher);
    EXPECT_NEAR(Body(pusher).Velocity().x, 2, 0.01f) << "its velocity is what its transform moved";

    // The pusher ends near x = 1, beyond the crate's starting place at 0, so a crate that was not
    // pushed would still be at 0 and fail the check.
    Steps(60);
    EXPECT_GT(Position(crate).x, 0.5f) << "it shoves the dynamic crate out of its way";
    EXPECT_FLOAT_EQ(Position(pusher).y, 0.5f);
}

TEST_F(RigidbodyTest, FrozenAxesHoldAgainstVelocitiesImpulsesAndContacts) {
    GameObject* slope = Floor();
    // Tilted about z, the floor pushes a landing box sideways along x and tries to turn it, so the
    // contact tests the frozen axes as well as the calls below.
    slope->GetTransform().SetRotation(Quaternion::Euler(0, 0, 20));
    GameObject* box = Box("box", {0, 3, 0});
    Rigidbody& body = Body(box);
    body.constraints = RigidbodyConstraints::FreezePositionX |
                       RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation;
    body.SetVelocity({3, 0, 3});
    body.AddForce({5, 0, 5}, ForceMode::Impulse);
    body.SetAngularVelocity({1, 1, 1});

    Steps(120);
    EXPECT_FLOAT_EQ(Position(box).x, 0);
    EXPECT_FLOAT_EQ(Position(box).z, 0);
    EXPECT_EQ(box->GetTransform().Rotation(), Quaternion::Identity()) << "the slope cannot tip it";
    EXPECT_LT(Position(box).y, 2.0f) << "the free axis still falls";
}

// With a push of 4 on a mass of 2, Impulse gives 4 / 2 = 2 at once and VelocityChange gives 4 at
// once. Force gives 4 / 2 / 60 = 0.033 after a step and Acceleration 4 / 60 = 0.067.
TEST_F(RigidbodyTest, ForcesChangeVelocityByTheirMode) {
    struct Case {
        ForceMode mode;
        Vector3 atOnce;  // velocity right after the call
        Vector3 afterOneStep;
    } cases[] = {
        {ForceMode::Impulse, {2, 0, 0}, {2, 0, 0}},  // impulse / mass
        {ForceMode::VelocityChange, {4, 0, 0}, {4, 0, 0}},
        {ForceMode::Force, {0, 0, 0}, {4 / 2.0f * kStep, 0, 0}},
        {ForceMode::Acceleration, {0, 0, 0}, {4 * kStep, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* box = Box("box", {0, 0, 0});
        Rigidbody& body = Body(box);
        // A mass other than 1 is needed to tell the modes apart: at 1, Force would equal
        // Acceleration and Impulse would equal VelocityChange.
        body.mass = 2;
        body.useGravity = false;
        body.AddForce({4, 0, 0}, c.mode);
        EXPECT_NEAR(body.Velocity().x, c.atOnce.x, 1e-5f);
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.afterOneStep.x, 1e-5f);
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.afterOneStep.x, 1e-5f) << "a force lasts one step";
        scene->Destroy(box);
        // Destruction completes at the end of a frame. Without this one, the next case's box would
        // start inside the old one and contacts could disturb its velocity.
        Frame();
    }
}

TEST_F(RigidbodyTest, ImpulsesGivenWhileInactiveApplyWhenTheBodyJoins) {
    GameObject* box = Box("box", {0, 0, 0});
    Rigidbody& body = Body(box);
    body.useGravity = false;
    box->SetActive(false);
    body.AddForce({0, 0, 6}, ForceMode::Impulse);
    body.AddForce({0, 0, 100}, ForceMode::Force);  // dropped: there is no step to spread it over
    box->SetActive(true);
    // Read before any step, so the impulse must be applied on joining. Had the force of 100 been
    // kept, the step below would add 100 / 60 = 1.67 and the position check would fail.
    EXPECT_NEAR(body.Velocity().z, 6, 1e-5f);
    Steps(1);
    EXPECT_NEAR(Position(box).z, 6 * kStep, 1e-5f);
}

TEST_F(RigidbodyTest, SwitchingKinematicAndDynamicAtRunTimeStartsFromRest) {
    GameObject* box = Box("box", {0, 10, 0});
    Rigidbody& body = Body(box);
    Steps(30);
    const float fallen = Position(box).y;

    body.isKinematic = true;  // as a tile lifted under a finger
    Steps(1);
    // Compared with the height noted before the switch, so the speed gathered in 30 steps of
    // falling must not carry over.
    EXPECT_FLOAT_EQ(Position(box).y, fallen) << "kinematic: no more falling";
    box->AddComponent<Mover>()->velocity = {0, 0, 6};
    Steps(30);
    EXPECT_NEAR(body.Velocity().z, 6, 0.01f);

    // Must stop before the release, or the mover would go on shifting the transform along z and
    // spoil the check that z stays put.
    box->GetComponent<Mover>()->SetEnabled(false);
    body.isKinematic = false;  // released: falls from where it is, without the lift's speed
    const Vector3 released = Position(box);
    body.AddForce({0, 15, 0}, ForceMode::Impulse);
    // No step has run since isKinematic was cleared, so the switch must already count here and
    // must not wipe the impulse later.
    EXPECT_NEAR(body.Velocity().y, 15, 1e-4f) << "an impulse right after the switch counts";
    EXPECT_NEAR(body.Velocity().z, 0, 1e-6f);
    Steps(1);
    EXPECT_NEAR(Position(box).z, released.z, 1e-6f);
    EXPECT_NEAR(body.Velocity().y, 15 - kGravity * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, GravityChangesAtRunTimeReachEveryBodyAndWakeTheSleeping) {
    Floor();
    GameObject* resting = Box("resting", {0, 0.5f, 0});
    GameObject* floating = Box("floating", {5, 5, 0});
    Body(floating).useGravity = false;
    // Three seconds let the box on the floor fall asleep; the assertion below matters because the
    // test is about waking it.
    Steps(180);
    ASSERT_TRUE(Body(resting).IsSleeping());
    EXPECT_FLOAT_EQ(Position(floating).y, 5) << "no gravity, no fall";

    world->SetGravity({0, 4, 0});
    Steps(30);
    // From 0.5, half a second at 4 upwards adds about 0.52 when each step updates the speed before
    // the position, so the box only just passes 1.0. Fewer steps or weaker gravity would fail.
    EXPECT_GT(Position(resting).y, 1.0f) << "the sleeping box woke and rose";
    EXPECT_FLOAT_EQ(Position(floating).y, 5);

    Body(floating).useGravity = true;
    Steps(1);
    // Exactly one step's worth, 4 / 60 = 0.067: nothing is made up for the time spent without
    // gravity.
    EXPECT_NEAR(Body(floating).Velocity().y, 4 * kStep, 1e-5f);
}

TEST_F(RigidbodyTest, SleepStopsABodyAndWakeUpLetsItGo) {
    GameObject* box = Box("box", {0, 5, 0});
    Rigidbody& body = Body(box);
    Steps(10);
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    // Ten steps of falling had built up a speed of about 1.6, which sleep must clear and not
    // merely pause.
    EXPECT_EQ(body.Velocity(), Vector3::Zero());
    const float y = Position(box).y;
    Steps(10);
    EXPECT_FLOAT_EQ(Position(box).y, y);
    body.WakeUp();
    Steps(1);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(Position(box).y, y);
}

TEST_F(RigidbodyTest, DragSlowsABodyByAboutDragTimesItsSpeedPerSecond) {
    GameObject* box = Box("box", {0, 0, 0});
    Rigidbody& body = Body(box);
    body.useGravity = false;
    body.drag = 1;
    body.SetVelocity({10, 0, 0});
    Steps(60);
    // dv/dt = -drag v, stepped: v = 10 / (1 + drag dt)^60.
    EXPECT_NEAR(body.Velocity().x, 10 * std::pow(1 + kStep, -60.0f), 0.01f);
}

}  // namespace
}  // namespace tuvelo::test
