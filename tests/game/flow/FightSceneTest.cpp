// The fight scene, headless, from its start to a boss struck down: the order
// of its start, the fader and the intro, slow motion, the dark stage, and the
// outcome with the coins saved.

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/data/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorFly.h"
#include "game/ai/ACTAIData.h"
#include "game/data/SaveNotices.h"
#include "game/data/XMLManager.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIFight.h"
#include "game/hud/UIGameResult.h"
#include "game/hud/UIScreenView.h"
#include "game/stage/MainCamera.h"
#include "game/stage/MapManager.h"
#include "game/versus/UIRoundMenu.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Plays whole fights frame by frame and checks what the match manager, map, fader, purse and
// result window do. A test first sets what the start reads, such as the stage or a prepared save
// file, then calls StartFight, and usually waits for the match to be on before it forces a death
// or a time-out. Deaths count only while the match is on, so that wait matters. Payments are
// checked both in the manager and in the saved files, read back through the store. Durations are
// measured on the game clock, which slows down after a boss's death. This helper gives an object's
// place in the engine's list, or -1 if it is absent.
int IndexOf(const engine::Engine& e, const engine::GameObject* go)
{
    const auto& all = e.objects();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == go)
            return static_cast<int>(i);
    return -1;
}

// An empty id takes the first record, which suits the purse file with its single record. "?"
// stands for an unreadable file or no matching record, so a failed read cannot pass for a real
// value.
std::string Attribute(const std::string& file, const std::string& path, const std::string& id,
                      const std::string& key)
{
    const auto list = XMLManager::GetXmlNodeListFromCache(file, path);
    if (!list)
        return "?";
    for (const auto& n : *list)
        if (id.empty() || n.Attribute("id") == id)
            return n.Attribute(key);
    return "?";
}

class FightSceneTest : public sftest::GameTest
{
protected:
    // These helpers follow shared pointers that the scene fills in, so they are of use only after
    // StartFight.
    Actor* Hero() const { return CharacterManager::share->currentHero(); }
    Actor* Boss() const { return CharacterManager::share->GetAI(0); }
    GameManager& Match() const { return *GameManager::share(); }

    // Runs frames until the match is on (at most 5 s).
    void UntilTheFightStarts()
    {
        for (int i = 0; i < 300 && !Match().IsGame; ++i)
            Frames(1);
        // GoogleTest's fatal assertions need a function that returns void, so the helpers that use
        // them return nothing.
        ASSERT_TRUE(Match().IsGame);
    }

    // The hero's first blow until the boss dies (its hit points set low first).
    void StrikeTheBossDown()
    {
        // One unit to the hero's right puts the boss within reach of the blow, and with 10 hit
        // points left a single hit is enough.
        Boss()->SetPosition(Hero()->position() + glm::vec2(1.0f, 0.0f));
        Data(*Boss()).hp = 10;
        Frames(1);
        Anima(*Hero()).PlayAttack(1);
        // The blow lands some frames after the attack begins. The loop stops on the frame of the
        // death, so callers can measure times from there.
        for (int i = 0; i < 30 && !Boss()->isDeath; ++i)
            Frames(1);
        ASSERT_TRUE(Boss()->isDeath);
    }
};

TEST_F(FightSceneTest, TheSceneMakesItsObjectsInOrder)
{
    StartFight();
    ASSERT_NE(GameManager::share(), nullptr);
    ASSERT_TRUE(CharacterManager::share);
    ASSERT_TRUE(MapManager::share);
    ASSERT_TRUE(MainCamera::share);
    EXPECT_FALSE(GameSetting::isTest) << "the shipped scene sends host messages";

    // The registry before the match manager, which makes the map, then the hero, then the boss.
    const auto& e = engine();
    // A new object joins the end of the engine's list, so comparing places compares the order of
    // creation.
    const int registry = IndexOf(e, &CharacterManager::share->gameObject());
    const int manager = IndexOf(e, &Match().gameObject());
    const int map = IndexOf(e, &MapManager::share->gameObject());
    ASSERT_EQ(CharacterManager::share->GetActorList().size(), 2u);
    const int hero = IndexOf(e, &Hero()->gameObject());
    const int boss = IndexOf(e, &Boss()->gameObject());
    EXPECT_LT(registry, manager);
    EXPECT_LT(manager, map);
    EXPECT_LT(map, hero);
    EXPECT_LT(hero, boss);

    EXPECT_EQ(Hero()->m_Id, 5001);
    EXPECT_EQ(Boss()->m_Id, 2001);
    EXPECT_EQ(Hero()->gameObject().name(), "Hero");
    EXPECT_EQ(Boss()->gameObject().name(), "AI_2001");
    // The start position comes from a marker in the scene, so moving the marker doesn't break this
    // check. Its depth is dropped.
    const glm::vec3 heroAt = Match().transform().Find("CharacterPos/hero")->position();
    EXPECT_EQ(Hero()->position(), glm::vec2(heroAt.x, heroAt.y));
    EXPECT_EQ(Match().myCoin, 100) << "the shipped purse";
    EXPECT_EQ(engine::GameObject::Find("Main Camera")->tag(), "MainCamera");
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, 3.6f);
}

TEST_F(FightSceneTest, ASingleFightBuildsNothingOnlyVersusShows)
{
    StartFight();
    // Its intro's banner, not the round's; the round menu without its window.
    ASSERT_NE(UIFight::share(), nullptr);
    EXPECT_TRUE(UIFight::share()->fight);
    EXPECT_FALSE(UIFight::share()->RoundObj);
    ASSERT_NE(UIRoundMenu::Instance(), nullptr);
    EXPECT_FALSE(UIRoundMenu::Instance()->mainObj);
}

TEST_F(FightSceneTest, TheBossOfTheChosenStageComesFromItsTemplate)
{
    // Must be set before the scene starts, since the boss is made during the start. Stage 4 gives
    // 2001 + 4 = 2005.
    GameSetting::playId = 4;
    StartFight();
    ASSERT_NE(Boss(), nullptr);
    EXPECT_EQ(Boss()->m_Id, 2005);
    EXPECT_EQ(Boss()->gameObject().name(), "AI_2005");
}

TEST_F(FightSceneTest, TheFaderOpensThenTheIntroRunsThenTheFightStarts)
{
    StartFight();
    // -1 means "not yet": the game clock never goes below 0, so a value of 0 or more proves that
    // the event was raised.
    double opened = -1, introDone = -1, started = -1, gameStart = -1;
    // The handlers are added between the start and the first frame. Any later and the game-start
    // event, raised on that first frame, would be missed.
    UIScreenView::Instance()->OnOpenFinished.Add([&] { opened = engine::Time::timeAsDouble(); });
    UIFight::share()->OnFinishedHandle.Add([&] { introDone = engine::Time::timeAsDouble(); });
    Match().onGameStart.Add([&] { gameStart = engine::Time::timeAsDouble(); });

    Frames(1);
    EXPECT_GE(gameStart, 0.0) << "raised on the manager's first frame";
    const auto& top = UIScreenView::Instance()->viewPlanes[0];
    EXPECT_FLOAT_EQ(top->transform().localScale().y, 1.0f) << "covered from the start";
    // Sixteen frames make about 0.27 s, roughly half of the 0.5 s opening, so the plane must be
    // partly drawn back. The wide bounds leave the exact curve free.
    Frames(15);
    EXPECT_GT(top->transform().localScale().y, 0.2f);
    EXPECT_LT(top->transform().localScale().y, 0.8f);
    EXPECT_FALSE(Match().IsGame);

    // The opening and the intro take about 2.1 s together. 200 more frames reach about 3.6 s, so
    // the loop ends even if the match never starts.
    for (int i = 0; i < 200 && started < 0; ++i) {
        Frames(1);
        if (Match().IsGame && started < 0)
            started = engine::Time::timeAsDouble();
    }
    const double frame = 1.0 / 60.0;
    // Three frames, or 0.05 s, of slack cover events that can only be seen on whole frames.
    EXPECT_NEAR(opened, 0.5, 3 * frame);
    EXPECT_NEAR(introDone - opened, 1.6, 3 * frame);
    // Practically no slack here: the match must start in the very frame in which the intro ends.
    EXPECT_NEAR(started, introDone, 1e-9) << "the intro's end starts the match";
    EXPECT_FLOAT_EQ(top->transform().localScale().y, 0.0f);
    EXPECT_TRUE(Hero()->canContro);
    EXPECT_TRUE(Boss()->canContro);
}

TEST_F(FightSceneTest, ABossStruckDownSlowsTheGameDarkensTheStageAndPays)
{
    StartFight();
    UntilTheFightStarts();
    const auto* piece = MapManager::share->maps[0].Get();
    ASSERT_NE(piece->sprite, nullptr) << "the map showed a picture";
    auto* glow =
        MapManager::share->transform().Find("lamp/glow")->gameObject().GetComponent<engine::SpriteRenderer>();
    // Copied before the death, because the glow is later compared with its own normal colour.
    const glm::vec4 glowColour = glow->color;

    StrikeTheBossDown();
    // Slow motion: 0.2 s of game time at a fifth of the speed, one real second.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    EXPECT_EQ(piece->color, MapManager::kDarken);
    // (The death came in a physics step, whose clock may be a step behind the frame's.)
    const double diedAt = engine::Time::timeAsDouble();
    int slowFrames = 0;
    // Counts frames, that is real time, until full speed returns. The limit of 100 ends the loop
    // if it never does.
    for (; slowFrames < 100 && engine::Time::timeScale() < 1.0f; ++slowFrames)
        Frames(1);
    // A frame at a fifth of the speed adds 1/300 s of game time, so 0.2 s takes 60 frames.
    EXPECT_NEAR(slowFrames, 60, 6);
    EXPECT_LT(glow->color.r, glowColour.r) << "the lamp's glow dims with the street";
    EXPECT_GT(glow->color.r, MapManager::kDarken.r) << "yet still shines";
    EXPECT_NEAR(engine::Time::timeAsDouble() - diedAt, 0.2, 0.025);
    // The stage comes back 2 s of game time after the death.
    while (piece->color != glm::vec4(1.0f) && engine::Time::timeAsDouble() - diedAt < 3.0) {
        // Full speed returns long before the light does, so the stage must stay dark through all
        // of these frames. The 3 s limit ends the loop if the colour never returns.
        EXPECT_EQ(piece->color, MapManager::kDarken);
        Frames(1);
    }
    EXPECT_NEAR(engine::Time::timeAsDouble() - diedAt, 2.0, 0.025);
    EXPECT_EQ(piece->color, glm::vec4(1.0f));

    // The win: the boss's first-win prize, saved, and the boss marked as beaten.
    EXPECT_EQ(Match().gameResult, GameResult::Win);
    // The shipped purse of 100 plus the first-win prize of 300 gives 400.
    EXPECT_EQ(Match().currentGetCoin, 300);
    EXPECT_EQ(Match().myCoin, 400);
    EXPECT_EQ(Attribute("Data", "/Infos/Info", "", "coin"), "400");
    EXPECT_EQ(Attribute("AIInfo", "/Infos/Info", "2001", "firstLose"), "0");
    // Only the beaten boss may be marked. A write that ignored the id would change this record
    // too.
    EXPECT_EQ(Attribute("AIInfo", "/Infos/Info", "2002", "firstLose"), "1");

    // Once: blows on the body change nothing, and the body never gets up.
    Anima(*Hero()).PlayAttack(1);
    // Two seconds give the blow time to land and a second payment time to show.
    Frames(120);
    EXPECT_EQ(Match().myCoin, 400);
    EXPECT_EQ(Attribute("Data", "/Infos/Info", "", "coin"), "400");
    EXPECT_TRUE(Anima(*Boss()).IsStateWithName("bigDamage_end"));
}

TEST_F(FightSceneTest, TheNextWinOverTheSameBossPaysTheLaterPrize)
{
    StartFight();
    UntilTheFightStarts();
    StrikeTheBossDown();
    // The first 60 frames or so run slowly and give 0.2 s, the other 140 about 2.3 s, so 2.5 s of
    // game time pass and the slow motion and the dark stage are both over.
    Frames(200);
    ASSERT_EQ(Match().myCoin, 400);

    GameSetting::LoadScene(GameSetting::level_play); // the result screen's restart
    // Gives the load a frame to take effect, so that the wait below looks at the new scene's
    // match.
    Frames(1);
    UntilTheFightStarts();
    EXPECT_EQ(Match().myCoin, 400) << "the purse read back";
    // The mark saved by the first win has been read back, which is what lowers the prize from 300
    // to 100.
    EXPECT_FALSE(dynamic_cast<ACTAIData&>(Data(*Boss())).isAIFirstLose);
    StrikeTheBossDown();
    EXPECT_EQ(Match().currentGetCoin, 100);
    EXPECT_EQ(Match().myCoin, 500);
    EXPECT_EQ(Attribute("Data", "/Infos/Info", "", "coin"), "500");
}

TEST_F(FightSceneTest, TheHerosDeathIsALossThatPaysFiftySavedCoinsAndShowsTheResult)
{
    StartFight();
    UntilTheFightStarts();
    // The boss's blow from the other side: the hero stands one unit to its left.
    Hero()->SetPosition(Boss()->position() - glm::vec2(1.0f, 0.0f));
    Data(*Hero()).hp = 10;
    Frames(1);
    Anima(*Boss()).PlayAttack(1);
    // The boss may have chosen its skill itself, whose blow lands later.
    for (int i = 0; i < 90 && !Hero()->isDeath; ++i)
        Frames(1);
    ASSERT_TRUE(Hero()->isDeath);
    const double diedAt = engine::Time::timeAsDouble();
    EXPECT_EQ(Match().gameResult, GameResult::Lose);
    // A loss pays too: 100 + 50 = 150.
    EXPECT_EQ(Match().currentGetCoin, 50);
    EXPECT_EQ(Match().myCoin, 150);
    EXPECT_EQ(Attribute("Data", "/Infos/Info", "", "coin"), "150");
    EXPECT_FALSE(Match().IsGame) << "the result window is on its way";

    UIGameResult& result = *UIGameResult::share;
    // The window is awaited on the game clock, and the 3 s limit lets the test fail instead of
    // hanging.
    while (!result.shown() && engine::Time::timeAsDouble() - diedAt < 3.0)
        Frames(1);
    EXPECT_NEAR(engine::Time::timeAsDouble() - diedAt, 2.0, 0.03);
    EXPECT_EQ(result.gameResult, GameResult::Lose);
    // Two more seconds with the window open would show a second payment.
    Frames(120);
    EXPECT_EQ(Attribute("Data", "/Infos/Info", "", "coin"), "150") << "paid once";
}

TEST_F(FightSceneTest, APurseAtTheTopStaysThereAfterAWin)
{
    // Near the top of int, a win once overflowed into a negative purse, saved.
    ASSERT_TRUE(engine::files::WriteTextAtomic(XMLManager::WritablePath("Data"),
                                               R"(<Infos><Info coin="2147483600"/></Infos>)"));
    // The file has to be there before the start, which reads the purse. As it already exists, the
    // shipped purse is not copied over it.
    StartFight();
    UntilTheFightStarts();
    // The limit applies on reading: 2147483600 is only 47 below the largest 32-bit int, so adding
    // 300 to it would overflow. Cut to 999999 first, the sum stays in range and is cut again.
    EXPECT_EQ(Match().myCoin, 999999);
    StrikeTheBossDown();
    // The prize is reported in full although none of it fits into the purse.
    EXPECT_EQ(Match().currentGetCoin, 300);
    EXPECT_EQ(Match().myCoin, 999999);
    EXPECT_EQ(Attribute("Data", "/Infos/Info", "", "coin"), "999999");
}

TEST_F(FightSceneTest, AWinThatCannotBeSavedIsToldOnScreen)
{
    StartFight();
    UntilTheFightStarts();
    // Folders where the files were: every save fails, as on a full disk.
    for (const char* name : {"Data", "AIInfo"}) {
        // Done after the start, which has to read these files first.
        const std::string path = XMLManager::WritablePath(name);
        ASSERT_TRUE(engine::files::DeleteFile(path));
        ASSERT_TRUE(engine::files::CreateFolder(path));
    }
    // Empties the list, so that what is compared below comes from this win alone.
    SaveNotices::Take();
    StrikeTheBossDown();
    EXPECT_EQ(Match().myCoin, 400) << "the purse of this run still holds the prize";
    XMLManager::FinishSaving(); // the saves fail off the frame
    // The notices keep the order of the saves: the mark on the boss is written before the coins.
    EXPECT_EQ(SaveNotices::Take(),
              (std::vector<std::string>{"Your first win over this boss could not be saved.",
                                        "Your coins could not be saved."}));
}

TEST_F(FightSceneTest, DeathsBeforeTheFightStartsAreIgnored)
{
    StartFight();
    Frames(2);
    // After two frames the fader is still opening, so the match cannot be on yet.
    ASSERT_FALSE(Match().IsGame);
    // The blow does kill the boss, but the manager neither decides the match nor pays for it.
    Boss()->TakeDamage(*Hero(), 1000, {3.0f, 6.0f});
    EXPECT_TRUE(Boss()->isDeath);
    EXPECT_EQ(Match().gameResult, GameResult::None);
    EXPECT_EQ(Match().myCoin, 100);
}

TEST_F(FightSceneTest, APurseThatDoesNotParseStopsTheStart)
{
    sftest::LogCapture log;
    // Registered before the start under the name from which the purse file is first copied, so the
    // bad value is the one read.
    engine::Resources::RegisterText("XML/Data", "<Infos><Info coin=\"lots\"/></Infos>");
    StartFight();
    EXPECT_TRUE(CharacterManager::share->GetActorList().empty()) << "no fighters";
    EXPECT_FALSE(MapManager::share) << "no stage";
    EXPECT_TRUE(log.Contains("lots"));
}

TEST_F(FightSceneTest, ATimeOutInSinglePlayIsALossShownASecondLaterThatPaysNothing)
{
    StartFight();
    UntilTheFightStarts();
    const double at = engine::Time::timeAsDouble();
    // Called directly, so the test need not wait for a clock to run out.
    Match().OnTimeOver();
    // The manager's own result stays None while the window below shows a loss, so the two must not
    // be taken for the same value.
    EXPECT_EQ(Match().gameResult, GameResult::None);
    EXPECT_FALSE(Match().IsGame);
    UIGameResult& result = *UIGameResult::share;
    while (!result.shown() && engine::Time::timeAsDouble() - at < 2.0)
        Frames(1);
    // One second, where a death takes two: a time-out has no dying fighter to show.
    EXPECT_NEAR(engine::Time::timeAsDouble() - at, 1.0, 0.03);
    EXPECT_EQ(result.gameResult, GameResult::Lose);
    EXPECT_EQ(Match().myCoin, 100);
    EXPECT_EQ(Attribute("Data", "/Infos/Info", "", "coin"), "100");

    // A death after the decision changes nothing.
    Hero()->TakeDamage(*Boss(), 100000, {0.0f, 0.0f});
    // The time-out has already ended the match, so the hero's death brings neither a result nor
    // the 50 coins of a loss.
    EXPECT_EQ(Match().gameResult, GameResult::None);
    EXPECT_EQ(Match().myCoin, 100);
}

} // namespace
