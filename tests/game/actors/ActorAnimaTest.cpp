// The animation component: play requests, the re-read of the state's tag, and
// the training dummy's controller offering every name the fighter code reads.

#include "game/actors/ActorAnima.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Drives the animation component through its play requests and reads the outcome from the
// animator, an event counter and the actor's m_State. A request sets a controller parameter at
// once, but the controller moves to another state only when a frame runs, so the state checks
// follow a call to Frames. The request also copies the meaning of the tag showing at that moment
// into m_State, which therefore trails the animation by one request. The last two tests turn to
// the dummy's controller: first its names and types, then a walk through its states in a fixed
// order.
class ActorAnimaTest : public sftest::GameTest
{
protected:
    ActorAnimaTest()
    {
        StartArena();
        dummy = SpawnDummy({0.0f, -1.2f});
        anima = &Anima(*dummy);
        // Hooked up before the settling frame, so a count of 1 after the first request also shows
        // that this frame raised no event.
        anima->OnChangeAnimaHandle.Add([this] { ++changes; });
        // Lets the controller settle in its idle state, which the tests take as their starting
        // point.
        Frames(1);
    }
    Actor* dummy = nullptr;
    ActorAnima* anima = nullptr;
    int changes = 0;
};

TEST_F(ActorAnimaTest, PlayRequestsSetTheirParameterAndRaiseTheEventOnce)
{
    // No frame runs before the checks: the parameter and the event must both be there when the
    // call returns.
    anima->PlayAttack(2);
    EXPECT_EQ(anima->GetAttackIndex(), 2);
    EXPECT_EQ(changes, 1);

    // Of these four calls only PlaySkill may count, taking changes from 1 to 2.
    anima->PlayResetAttack();
    anima->PlaySkill(1);
    anima->PlayResetSkill();
    anima->PlayResetGetUp();
    EXPECT_EQ(anima->GetAttackIndex(), 0);
    EXPECT_EQ(anima->animator()->GetInteger("skill"), 0);
    EXPECT_EQ(changes, 2) << "the resets raise nothing";
}

TEST_F(ActorAnimaTest, TheReReadSeesTheStateShowingAtTheRequest)
{
    // A value that does not fit the idle state on show. If the request left m_State alone, the
    // check below would still find Dodge.
    dummy->m_State = ACTState::Dodge;
    anima->PlayAttack(1);
    EXPECT_EQ(dummy->m_State, ACTState::Idle) << "the controller has not moved on yet";
    Frames(1);
    ASSERT_TRUE(anima->IsStateWithName("atk1"));
    // Serves only as a second request: atk1 is showing by now, so the re-read turns its tag into
    // Attack.
    anima->PlayMove(false);
    EXPECT_EQ(dummy->m_State, ACTState::Attack);
}

TEST_F(ActorAnimaTest, TheTagDecidesNotTheParameters)
{
    // In the idle state with "move" set: still Idle until the walk shows.
    anima->PlayMove(true);
    EXPECT_EQ(dummy->m_State, ACTState::Idle);
    Frames(1);
    // The same request again, this time with the walk showing, is what brings Move into m_State.
    anima->PlayMove(true);
    EXPECT_EQ(dummy->m_State, ACTState::Move);

    // A state tagged "jump" maps to no ACTState: the old one stays, the event still comes.
    anima->PlayJump(0.6f);
    Frames(1);
    ASSERT_TRUE(anima->IsStateWithTag("jump"));
    // Drops the events counted so far, so the 1 expected below belongs to the second PlayJump
    // alone.
    changes = 0;
    anima->PlayJump(1.0f);
    EXPECT_EQ(dummy->m_State, ACTState::Move);
    EXPECT_EQ(changes, 1);
}

TEST_F(ActorAnimaTest, TheDummyControllerOffersEveryNameTheFighterCodeReads)
{
    const engine::AnimatorController* c = anima->animator()->controller();
    // Stops here on null, because the loops below go through this pointer.
    ASSERT_NE(c, nullptr);
    using T = engine::AnimatorParameterType;
    // The type matters as much as the name: a parameter with the right name but another type fails
    // as well.
    const std::pair<const char*, T> params[] = {{"move", T::Bool},
                                                {"atk", T::Int},
                                                {"skill", T::Int},
                                                {"jump", T::Float},
                                                {"dodge", T::Trigger},
                                                {"damage", T::Trigger},
                                                {"jumpAtk", T::Trigger},
                                                {"bigDamage_start", T::Trigger},
                                                {"bigDamage_fall", T::Trigger},
                                                {"bigDamage_end", T::Trigger},
                                                {"getUp", T::Trigger}};
    for (const auto& [name, type] : params) {
        // The result is an index into parameters(), negative for an unknown name. The ASSERT has
        // to come before the cast, which would turn -1 into a huge index.
        const int i = c->FindParameter(name);
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(c->parameters()[static_cast<std::size_t>(i)].type, type) << name;
    }
    for (const char* name : {"idle", "move", "atk", "atk1", "atk2", "atk3", "atk4", "skill", "skill1",
                             "damage", "dodge", "bigDamage"})
        EXPECT_GE(c->FindState(name), 0) << name;
    // A tag may be shared by several states, so one match anywhere in the list is enough. The
    // numbered attacks above are asked for as state names, while the tag list has just "atk".
    for (const char* tag : {"move", "idle", "atk", "skill", "damage", "bigDamage_start", "bigDamage_fall",
                            "bigDamage_end", "dodge", "bigDamage", "jump"}) {
        bool found = false;
        for (const auto& s : c->states())
            found = found || s.tag == tag;
        EXPECT_TRUE(found) << tag;
    }
}

TEST_F(ActorAnimaTest, EveryStateIsReachedByItsRequest)
{
    // One step of a single long run: the request, the state it must lead to and the frames allowed
    // for that. Each step starts from the state the previous one left, so the order of the table
    // matters.
    struct Step
    {
        std::function<void()> request;
        const char* state;
        int frames;
    };
    // An empty request only waits for the clip to run out; 60 frames are one second. The attacks
    // follow one another a frame apart without passing through idle. PlaySkill(1) leads to
    // "skill1", but PlaySkill(2) to plain "skill".
    const Step steps[] = {
        {[&] { anima->PlayAttack(1); }, "atk1", 1},
        {[&] { anima->PlayAttack(2); }, "atk2", 1},
        {[&] { anima->PlayAttack(3); }, "atk3", 1},
        {[&] { anima->PlayAttack(4); }, "atk4", 1},
        {[] {}, "idle", 60},
        {[&] { anima->PlaySkill(1); }, "skill1", 1},
        {[] {}, "idle", 60},
        {[&] { anima->PlaySkill(2); }, "skill", 1},
        {[&] { anima->PlayDamage(); }, "damage", 1},
        {[&] { anima->PlayDodge(); }, "dodge", 1},
        {[] {}, "idle", 60},
        {[&] { anima->PlayJump(0.6f); }, "jump", 1},
        {[&] { anima->PlayJumpAtk(); }, "atk", 1},
        {[&] { anima->PlayJump(0.0f); }, "idle", 40},
        {[&] { anima->PlayBigDamage_Start(); }, "bigDamage", 1},
        {[&] { anima->PlayBigDamage_Fall(); }, "bigDamage_fall", 1},
        {[&] { anima->PlayBigDamage_End(); }, "bigDamage_end", 1},
        {[&] { anima->PlayGetUp(); }, "getUp", 1},
        {[] {}, "idle", 40},
        {[&] { anima->PlayMove(true); }, "move", 1},
    };
    for (const Step& s : steps) {
        s.request();
        Frames(s.frames);
        EXPECT_EQ(anima->animator()->currentStateName(), s.state);
        // Must be true at the "bigDamage" step alone, and false at "bigDamage_fall",
        // "bigDamage_end" and "getUp". The std::string makes this a comparison of text, not of two
        // pointers.
        EXPECT_EQ(dummy->isBigDamage(), std::string(s.state) == "bigDamage") << s.state;
    }
}

} // namespace
