// The six boss templates: what the fighter code expects of them (the id, the
// components, the colliders, volumes named like their fields and switched
// off, the controller's states), and that each boss's own clips land its
// attack and its skill on a hero standing in its reach.

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/ACTAISound2001.h"
#include "game/actors/ActorFly.h"
#include "game/actors/EffectTrigger.h"
#include "game/actors/Tags.h"
#include "game/ai/ACTAIAttack.h"
#include "tests/game/ai/BossFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using bosstest::BossTest;

// Volume names by boss id. Both tests walk this map, so it is also the list of bosses tested: a
// new boss is covered only once it has an entry. 2003 has no "skillEffect", and its skill is left
// out of the reach test too.
const std::map<int, std::vector<std::string>> kVolumes = {
    {2001, {"atkEffect", "skillEffect"}},
    {2002, {"atkEffect", "skillEffect"}},
    {2003, {"atkEffect"}},
    {2004, {"atkEffect", "skillEffect"}},
    {2005, {"atkEffect", "skillEffect"}},
    {2006, {"atk1Effect", "atk2Effect", "atk3Effect", "atk4Effect", "skillEffect"}},
};

class BossTemplateTest : public BossTest
{
protected:
    BossTemplateTest() { StartArena(); }
};

TEST_F(BossTemplateTest, EachBossHasWhatTheFighterCodeExpects)
{
    for (const auto& [id, volumes] : kVolumes) {
        Actor* boss = Spawn(id, {3.0f, -1.2f});
        // An ASSERT, because the lines below use the boss at once; a missing template ends the
        // test for the later bosses as well.
        ASSERT_NE(boss, nullptr) << id;
        engine::GameObject& go = boss->gameObject();
        EXPECT_NE(dynamic_cast<ACTAI*>(boss), nullptr) << id;
        EXPECT_EQ(boss->m_Id, id);
        EXPECT_EQ(go.name(), "AI_" + std::to_string(id));
        EXPECT_NE(go.GetComponent<ACTAIData>(), nullptr) << id;
        EXPECT_NE(go.GetComponent<ACTAIAttack>(), nullptr) << id;
        EXPECT_NE(go.GetComponent<ACTAISound2001>(), nullptr) << id;
        EXPECT_FALSE(go.GetComponent<ACTAISound2001>()->dead.empty()) << id;
        ASSERT_NE(boss->m_SpriteRenderer.Get(), nullptr) << id << ": the figure's renderer on \"body\"";
        EXPECT_NE(go.transform().Find("shadow"), nullptr) << id;
        // A record that fails to load leaves this vector empty, so one entry shows that the load
        // went through.
        EXPECT_EQ(Data(*boss).skillAtk.size(), 1u) << id << ": its record was read";

        // One body collider and one foot collider, for the hero's blows and the pickups.
        int bodies = 0, feet = 0;
        // Boxes are counted by tag, so those with other tags do not disturb the two counts.
        for (auto* box : go.GetComponentsInChildren<engine::BoxCollider2D>(true)) {
            bodies += box->CompareTag(Tags::AI) ? 1 : 0;
            feet += box->CompareTag(Tags::AILeg) ? 1 : 0;
        }
        EXPECT_EQ(bodies, 1) << id;
        EXPECT_EQ(feet, 1) << id;

        // The volumes look for the hero and wait, switched off, for their clips.
        for (const std::string& name : volumes) {
            engine::Transform* v = go.transform().Find(name);
            ASSERT_NE(v, nullptr) << id << " " << name;
            EXPECT_FALSE(v->gameObject().activeSelf()) << id << " " << name;
            auto* trigger = v->gameObject().GetComponent<EffectTrigger>();
            ASSERT_NE(trigger, nullptr) << id << " " << name;
            EXPECT_EQ(trigger->type, EffectTrigger::TargetType::Hero);
        }

        // The controller's states and decisions.
        const engine::AnimatorController* c = Anima(*boss).animator()->controller();
        ASSERT_NE(c, nullptr) << id;
        // FindState gives an index, and a negative one means the name is unknown. Boss 2006 needs
        // "atk1" to "atk4" on top of the common "atk", in step with its four attack volumes above.
        std::vector<std::string> states = {"idle",      "move",           "atk",           "skill", "damage",
                                           "bigDamage", "bigDamage_fall", "bigDamage_end", "getUp"};
        if (id == 2006)
            states.insert(states.end(), {"atk1", "atk2", "atk3", "atk4"});
        for (const std::string& s : states)
            EXPECT_GE(c->FindState(s), 0) << id << " " << s;
        // The bosses share one spawn point, so each is removed and a frame run before the next
        // arrives. `boss` and `go` must not be used after this.
        engine::Destroy(&go);
        Frames(1);
    }
}

TEST_F(BossTemplateTest, EachBossLandsItsAttackAndItsSkillOnAHeroInReach)
{
    for (const auto& [id, volumes] : kVolumes) {
        for (const bool skill : {false, true}) {
            if (skill && id == 2003)
                continue; // the bolts fall at random around the hero (BossAttacksTest)
            sftest::LogCapture quiet;
            Actor* hero = Spawn(5001, {2.0f, -1.2f});
            // The reach can only be read from a spawned boss, so it appears on the hero's spot and
            // is then moved. With a reach of 1.4 it would stand at x = 2.0 + 1.4 - 0.1 = 3.3, just
            // near enough to strike.
            Actor* boss = Spawn(id, {2.0f, -1.2f});
            const float reach = Data(*boss).GetAttackDis();
            boss->SetPosition({2.0f + reach - 0.1f, -1.25f});
            Frames(1);
            // The boss stands to the hero's right and has to face left for its blow to go the
            // right way.
            boss->LookAt(*hero);
            // Far more than one blow takes, so the hero lives through it and the damage can be
            // read as 5000 less what is left.
            Data(*hero).hp = Data(*hero).startHP = 5000;
            if (skill)
                Anima(*boss).PlaySkill(1);
            else
                Anima(*boss).PlayAttack(1);
            // Counts the frames run up to the first loss of hit points. The limit of 120 lies
            // beyond the 75 allowed below, which tells a late blow from a missing one: a hit at
            // frame 80 fails only the second check, no hit at all fails both.
            int frames = 0;
            for (; frames < 120 && Data(*hero).hp == 5000; ++frames)
                Frames(1);
            EXPECT_LT(Data(*hero).hp, 5000) << id << (skill ? " skill" : " attack");
            EXPECT_LT(frames, 75) << id << (skill ? " skill" : " attack")
                                  << ": the blow lands within the clip";
            if (skill && Data(*hero).hp < 5000) {
                // The loop stopped at the first loss, so this is the damage of that moment alone
                // and must equal the skill's figure exactly. An ordinary attack only has to take
                // something.
                EXPECT_EQ(5000 - Data(*hero).hp, Data(*boss).GetSkillAtk(1)) << id;
                EXPECT_NE(Fly(*hero).flyState(), ACTFlyState::Ground) << id << ": knocked down";
            }
            engine::Destroy(&hero->gameObject());
            engine::Destroy(&boss->gameObject());
            Frames(1);
        }
    }
}

} // namespace
