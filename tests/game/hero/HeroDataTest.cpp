// The hero's statistics: read from "HeroInfo" (the last record wins, a bad
// value stops the read), full at the start, and healing announced with a tip.

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "game/hero/ACTHeroData.h"
#include "game/hud/UITipsManager.h"
#include "tests/game/hero/HeroFight.h"

#include <gtest/gtest.h>

namespace {

// Spawns the hero from XML text built in the test and checks what its data component took over.
// Record fills the template's two placeholders, SpawnWith registers the text before it starts the
// arena and spawns the hero, and the tests read the component it returns. The healing test runs in
// a normal match instead.
const char* const kRecord = R"(<Info hp="%HP%" mp="90" atk="31" skill1Atk="81" skill2Atk="111" skill3Atk="141"
    dis_atk="1.25" dis_y_atk="0.75" skill1CostMP="21" skill2CostMP="31" skill3CostMP="41"
    skill1CT="2" skill2CT="4" skill3CT="%CT3%" />)";

std::string Record(const std::string& hp, const std::string& ct3)
{
    std::string r = kRecord;
    // The lengths 4 and 5 are those of the placeholders. If a placeholder is missing from the
    // template, find returns npos and replace throws.
    r.replace(r.find("%HP%"), 4, hp);
    r.replace(r.find("%CT3%"), 5, ct3);
    return r;
}

class HeroDataTest : public sftest::HeroFight
{
protected:
    ACTHeroData& SpawnWith(const std::string& records)
    {
        engine::Resources::RegisterText("XML/HeroInfo", "<Infos>" + records + "</Infos>");
        StartArena();
        return *Spawn(5001, {0.0f, -1.2f})->gameObject().GetComponent<ACTHeroData>();
    }
};

TEST_F(HeroDataTest, TheLastRecordWinsAndTheHeroStartsFull)
{
    // The two records differ only in hit points and the third cool-down, so 640 and 9 show that
    // the second one won.
    const ACTHeroData& d = SpawnWith(Record("500", "7") + Record("640", "9"));
    EXPECT_EQ(d.hp, 640);
    EXPECT_EQ(d.GetStartHP(), 640);
    EXPECT_EQ(d.mp, 90);
    EXPECT_EQ(d.GetStartMP(), 90);
    EXPECT_EQ(d.GetAttack(), 31);
    EXPECT_EQ(d.skillAtk, (std::vector<int>{81, 111, 141}));
    EXPECT_EQ(d.skillCostMP, (std::vector<int>{21, 31, 41}));
    EXPECT_EQ(d.skillCT, (std::vector<int>{2, 4, 9}));
    EXPECT_FLOAT_EQ(d.GetAttackDis(), 1.25f);
    EXPECT_FLOAT_EQ(d.GetAttackDisY(), 0.75f);
}

TEST_F(HeroDataTest, AMissingOrBrokenValueStopsTheReadWithAnError)
{
    // A word, an empty value and a fraction where a whole number is needed. The last two come with
    // a valid hp of 500, yet the start value stays 0.
    for (const auto& [hp, ct3] :
         {std::pair<std::string, std::string>{"lots", "7"}, {"500", ""}, {"500", "7.5"}}) {
        SCOPED_TRACE(hp + " / " + ct3);
        sftest::LogCapture log;
        const ACTHeroData& d = SpawnWith(Record(hp, ct3));
        EXPECT_GE(log.Count(engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains("HeroInfo"));
        EXPECT_EQ(d.GetStartHP(), 0) << "nothing of the record is taken";
        EXPECT_TRUE(d.skillCT.empty());
    }
}

TEST_F(HeroDataTest, HealingAtFullHitPointsStillShowsItsTip)
{
    StartMatch();
    ActorDataBase& d = Data(*hero);
    ASSERT_EQ(d.hp, d.GetStartHP());
    d.AddHP(100);
    EXPECT_EQ(d.hp, d.GetStartHP());
    std::vector<std::string> shown;
    for (engine::Transform* t : UITipsManager::share->transform().children())
        shown.push_back(t->gameObject().name() + " " + t->gameObject().GetComponent<engine::Text>()->text());
    // The tip names the 100 asked for, although no hit points were gained.
    EXPECT_EQ(shown, (std::vector<std::string>{"heroAddHP +100"}));
}

} // namespace
