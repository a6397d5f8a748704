// Fighter statistics: clamps, the dead fighter's hit points, skills from 1
// and supplies.

#include "game/actors/ACTDummyData.h"
#include "game/actors/ActorAnima.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace {

// Checks the arithmetic on a fighter's hit points and energy, the bar refreshes, the skill lookups
// and the condition for taking supplies. The fixture sets the starting values to 300 and 100,
// which then act as the upper limits for healing and energy gains. The range test writes hp and mp
// directly, applies one change and compares both, so a change to the wrong value shows too. The
// two integer limits feed its overflow cases.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Counts the bar refreshes.
class CountingData : public ACTDummyData
{
public:
    int bars = 0;
    // Does not call the base version, so counting is all a refresh does here.
    void UpdateBar() override { ++bars; }
};

class ActorDataBaseTest : public sftest::GameTest
{
protected:
    ActorDataBaseTest()
    {
        StartArena();
        fighter = Spawn(5001, {0.0f, -1.2f});
        data = &Data(*fighter);
        // The ranges below, whatever the shipped statistics say.
        data->startHP = 300;
        data->startMP = 100;
    }
    Actor* fighter = nullptr;
    ActorDataBase* data = nullptr;
};

TEST_F(ActorDataBaseTest, ChangesStayInsideTheirRanges)
{
    // The change receives the data as an argument, so the lambdas need no capture and the table
    // can be const.
    struct Case
    {
        const char* what;
        int hp, mp;
        std::function<void(ActorDataBase&)> change;
        int expectHp, expectMp;
    };
    // Costs and gains are not limited alike. With the least int, CostMP stops at startMP, 100, but
    // CostHP does not stop at startHP: 5 + 2147483648 is 2147483653, more than an int holds, so
    // the result is kIntMax.
    const Case cases[] = {
        {"hp 5, cost 7", 5, 50, [](ActorDataBase& d) { d.CostHP(7); }, 0, 50},
        {"mp 95, gain 10", 300, 95, [](ActorDataBase& d) { d.AddMP(10); }, 300, 100},
        {"mp 3, loss 5", 300, 3, [](ActorDataBase& d) { d.CostMP(5); }, 300, 0},
        {"hp 90 of 300, heal 30", 90, 50, [](ActorDataBase& d) { d.AddHP(30); }, 120, 50},
        {"hp 290 of 300, heal 30", 290, 50, [](ActorDataBase& d) { d.AddHP(30); }, 300, 50},
        {"reset", 10, 10, [](ActorDataBase& d) { d.Reset(); }, 300, 100},
        // Extreme values: no sum overflows.
        {"hp 290 of 300, heal by the most an int holds", 290, 50, [](ActorDataBase& d) { d.AddHP(kIntMax); },
         300, 50},
        {"hp 5, heal by the least an int holds", 5, 50, [](ActorDataBase& d) { d.AddHP(kIntMin); }, 0, 50},
        {"mp 95, gain the most", 300, 95, [](ActorDataBase& d) { d.AddMP(kIntMax); }, 300, 100},
        {"mp 3, loss the least", 300, 3, [](ActorDataBase& d) { d.CostMP(kIntMin); }, 300, 100},
        {"hp 5, cost the least", 5, 50, [](ActorDataBase& d) { d.CostHP(kIntMin); }, kIntMax, 50},
        {"hp 300, cost the most", 300, 50, [](ActorDataBase& d) { d.CostHP(kIntMax); }, 0, 50},
    };
    for (const Case& c : cases) {
        // Both values are written anew for each case, so no case depends on the one before it.
        data->hp = c.hp;
        data->mp = c.mp;
        c.change(*data);
        EXPECT_EQ(data->hp, c.expectHp) << c.what;
        EXPECT_EQ(data->mp, c.expectMp) << c.what;
    }
}

TEST_F(ActorDataBaseTest, ADeadFightersHitPointsNoLongerChangeButItsEnergyDoes)
{
    data->hp = 40;
    // Set by hand, without a lethal blow, so hp stays at a visible 40 instead of 0 and a lost 10
    // would show.
    fighter->isDeath = true;
    data->CostHP(10);
    EXPECT_EQ(data->hp, 40);
    data->mp = 20;
    data->AddMP(5);
    EXPECT_EQ(data->mp, 25);
}

TEST_F(ActorDataBaseTest, EveryChangeRefreshesTheBarsOnce)
{
    engine::GameObject* go = engine::GameObject::New("stats");
    auto* d = go->AddComponent<CountingData>();
    // Both values already equal their starting values, so Reset changes no number and must still
    // refresh once.
    d->hp = d->startHP = 100;
    d->mp = d->startMP = 100;
    d->Reset();
    EXPECT_EQ(d->bars, 1);
    d->CostHP(1);
    d->CostMP(1);
    d->AddHP(1);
    d->AddMP(1);
    // One refresh from Reset and one from each of the four changes.
    EXPECT_EQ(d->bars, 5);
}

TEST_F(ActorDataBaseTest, SkillsAreNumberedFromOne)
{
    // Skill n reads entry n - 1: skill 1 has the wait 3, skill 3 the attack 140, skill 2 the cost
    // 30.
    data->skillAtk = {80, 110, 140};
    data->skillCostMP = {20, 30, 40};
    data->skillCT = {3, 5, 8};
    EXPECT_EQ(data->GetSkillCT(1), 3);
    EXPECT_EQ(data->GetSkillAtk(3), 140);
    EXPECT_EQ(data->GetSkillCostMP(2), 30);
    EXPECT_EQ(data->ID(), 5001);
}

TEST_F(ActorDataBaseTest, SuppliesNeedTheGroundAndNoKnockDown)
{
    Frames(1);
    EXPECT_TRUE(data->canTakeSupplies());
    // No frame runs until the flag is set back, so the answer depends on this flag alone.
    fighter->isGround = false;
    EXPECT_FALSE(data->canTakeSupplies());
    fighter->isGround = true;
    // The get-up carries the tag "bigDamage".
    Anima(*fighter).PlayGetUp();
    // PlayGetUp only asks for the state; the tag is there once a frame has run.
    Frames(1);
    ASSERT_TRUE(Anima(*fighter).IsStateWithTag("bigDamage"));
    EXPECT_FALSE(data->canTakeSupplies());
}

} // namespace
