// The example shipped in content/anim: it reads as its comments say, and it
// runs a fighter-shaped object through a chain, a hit and a jump.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace engine;

namespace {

// Finds the file relative to this source file, so the test does not depend on a copy made by the
// build. If the file cannot be opened the result is an empty string, not an error, and callers
// have to notice that.
std::string ShippedExample()
{
    // This file sits in tests/engine/anim; the example in content/anim.
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../../../content/anim/example.anim";
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The methods the example's events call, as the fighters' components expose them.
class FighterStub : public Component
{
public:
    // Each string must match the method name in the example's events letter for letter, unusual
    // spellings included, since events reach a component by name.
    FighterStub()
    {
        Expose("Event_Attack1_0", &FighterStub::Attack1);
        Expose("Event_Attack2_0", &FighterStub::Attack2);
        Expose("MoveForward", &FighterStub::MoveForward);
        Expose("ResetAttck", &FighterStub::ResetAttck);
        Expose("SetCanNotDirection", &FighterStub::SetCanNotDirection);
        Expose("SetCanDrirection", &FighterStub::SetCanDrirection);
    }
    // Counts calls instead of setting a flag, so an event fired twice in one swing shows up.
    void Attack1() { ++swings1; }
    void Attack2() { ++swings2; }
    void MoveForward(float speed) { pushed = speed; }
    // Closes the attack chain from inside the clip: an event puts atk back to 0. The Animator is
    // looked up at call time, so the stub may be added to the object before it.
    void ResetAttck() { GetComponent<Animator>()->SetInteger("atk", 0); }
    void SetCanNotDirection() { canDirection = false; }
    void SetCanDrirection() { canDirection = true; }

    int swings1 = 0, swings2 = 0;
    float pushed = 0;
    bool canDirection = true;
};

using ExampleControllerTest = sftest::EngineTest;

TEST_F(ExampleControllerTest, ReadsAsWritten)
{
    const std::string text = ShippedExample();
    // Catches a missing or moved file here, before it turns into a confusing parse fault.
    ASSERT_FALSE(text.empty());
    std::string error;
    const auto c = AnimatorController::Parse(text, "content/anim/example.anim", &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->name(), "Example");

    const auto& params = c->parameters();
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[c->FindParameter("move")].type, AnimatorParameterType::Bool);
    EXPECT_EQ(params[c->FindParameter("atk")].type, AnimatorParameterType::Int);
    EXPECT_EQ(params[c->FindParameter("jump")].type, AnimatorParameterType::Float);
    EXPECT_EQ(params[c->FindParameter("damage")].type, AnimatorParameterType::Trigger);

    EXPECT_EQ(c->states()[c->defaultState()].name, "idle");
    const AnimatorState& move = c->states()[c->FindState("move")];
    EXPECT_EQ(move.tag, "move");
    EXPECT_FLOAT_EQ(move.speed, 1.2f);
    EXPECT_TRUE(move.loop) << "a state takes its clip's loop flag";
    EXPECT_FALSE(c->states()[c->FindState("atk1")].loop);

    const AnimationClip& punch = c->clips()[c->FindClip("punch1")];
    EXPECT_FLOAT_EQ(punch.length, 0.4f);
    ASSERT_EQ(punch.events.size(), 3u);
    EXPECT_EQ(punch.events[1].method, "MoveForward");
    // 1.5 must arrive as a float, because std::get throws for any other held type. The value is
    // exact in binary, so plain equality works.
    EXPECT_EQ(std::get<float>(punch.events[1].argument), 1.5f);
    const AnimationCurve& volume = punch.curves[1];
    EXPECT_EQ(volume.path, "attack1");
    EXPECT_EQ(volume.property, AnimatedProperty::Active);
    EXPECT_TRUE(volume.stepped);

    // Triggers from any may restart their state by default, other conditions not.
    int anyDamage = -1, anyJump = -1;
    // Sorts the any-state transitions by target: those leading to 'damage' set anyDamage, all
    // others set anyJump, and the last of each kind wins. Another any-state transition in the
    // example would end up in anyJump.
    for (const int t : c->anyStateTransitions())
        (c->transitions()[t].to == c->FindState("damage") ? anyDamage : anyJump) = t;
    ASSERT_GE(anyDamage, 0);
    ASSERT_GE(anyJump, 0);
    EXPECT_TRUE(c->transitions()[anyDamage].canReenter);
    EXPECT_FALSE(c->transitions()[anyJump].canReenter);
}

// Plays one continuous session, so each step starts from the state the last one left. The 'move'
// flag stays on until the end, which decides where the fighter returns after an attack.
TEST_F(ExampleControllerTest, RunsAFighterThroughAChainAHitAndAJump)
{
    engine().AddSystem<AnimationSystem>();
    std::string error;
    auto controller = AnimatorController::Parse(ShippedExample(), "content/anim/example.anim", &error);
    ASSERT_TRUE(controller) << error;

    GameObject* fighter = GameObject::New("fighter");
    // Names and nesting matter here, since curves find their targets by child path from the
    // animated object. 'attack1' must be a direct child of the fighter.
    GameObject* body = GameObject::New("body", &fighter->transform());
    for (const char* part : {"legL", "legR", "armL", "armR"})
        GameObject::New(part, &body->transform());
    GameObject* attack1 = GameObject::New("attack1", &fighter->transform());
    GameObject* attack2 = GameObject::New("attack2", &fighter->transform());
    // The strike objects start switched off, so any frame that finds attack1 active is the clip's
    // doing.
    attack1->SetActive(false);
    attack2->SetActive(false);
    auto* stub = fighter->AddComponent<FighterStub>();
    auto* a = fighter->AddComponent<Animator>();
    a->SetController(controller);
    sftest::LogCapture log;

    Frames(2);
    a->SetBool("move", true);
    Frames(2);
    EXPECT_TRUE(a->IsTag("move"));

    // First attack, then the second asked for halfway through it.
    a->SetInteger("atk", 1);
    int volumeFrames = 0;
    // Steps one frame at a time to sample attack1 after each. Twelve frames are about 0.2 s, half
    // of the 0.4 s punch.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        volumeFrames += attack1->activeSelf() ? 1 : 0;
    }
    EXPECT_TRUE(a->IsName("atk1"));
    EXPECT_EQ(stub->swings1, 1);
    EXPECT_FLOAT_EQ(stub->pushed, 1.5f);
    a->SetInteger("atk", 2);
    Frames(1);
    EXPECT_TRUE(a->IsName("atk2"));
    EXPECT_FALSE(attack1->activeSelf()) << "cut short after its strike";
    // 0.1 s is 6 frames at 60 per second; the tolerance of 1 allows for where the frame edges
    // fall.
    EXPECT_NEAR(volumeFrames, 6, 1) << "on from 0.1 to 0.2 s";
    Frames(40);
    EXPECT_EQ(stub->swings2, 1);
    // The test itself never sets atk back to 0, so this shows that the ResetAttck event reached
    // the stub.
    EXPECT_EQ(a->GetInteger("atk"), 0);
    EXPECT_TRUE(a->IsName("move")) << "still walking";

    a->SetTrigger("damage");
    Frames(2);
    EXPECT_TRUE(a->IsTag("damage"));
    EXPECT_FALSE(stub->canDirection);
    // Long enough for the later event that turns canDirection back on.
    Frames(20);
    EXPECT_TRUE(stub->canDirection);

    // The value stays at 0.6 for all ten frames, so the any-state condition keeps holding. If that
    // transition could reenter, the clip would restart each time and normalizedTime would stay
    // near 0.
    a->SetFloat("jump", 0.6f);
    Frames(10);
    EXPECT_TRUE(a->IsTag("jump"));
    EXPECT_GT(a->normalizedTime(), 0.25f) << "not restarted every frame";
    a->SetFloat("jump", 0);
    // Cleared together with jump, so that the fighter settles in idle and not in move.
    a->SetBool("move", false);
    Frames(2);
    EXPECT_TRUE(a->IsName("idle"));

    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
}

} // namespace
