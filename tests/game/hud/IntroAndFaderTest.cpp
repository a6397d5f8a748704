// The screen fader and the fight intro in the fight scene: the fader's events
// once per change, and the versus intro with its round number.

#include "content/art/FightArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIFight.h"
#include "game/hud/UIScreenView.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class IntroAndFaderTest : public sftest::GameTest
{
protected:
    // The vertical scale of one of the fader's panels: 0 when the screen is open, 1 when it is
    // covered.
    float PanelScale(int i) const
    {
        return fader->viewPlanes[static_cast<std::size_t>(i)]->transform().localScale().y;
    }

    // Subscribes right after the scene is made and before the test runs its own frames, so the
    // first cover and the first opening are both counted.
    void Start()
    {
        StartFight();
        fader = UIScreenView::Instance();
        intro = UIFight::share();
        fader->OnOpenFinished.Add([this] {
            ++opened;
            openedAt = engine::Time::timeAsDouble();
        });
        fader->OnCloseFinished.Add([this] { ++closed; });
        intro->OnFinishedHandle.Add([this] {
            ++finished;
            finishedAt = engine::Time::timeAsDouble();
        });
    }

    UIScreenView* fader = nullptr;
    UIFight* intro = nullptr;
    int opened = 0, closed = 0, finished = 0;
    // Stays at -1 until the event comes, so a time measured from openedAt means nothing before
    // opened is 1.
    double openedAt = -1, finishedAt = -1;
};

TEST_F(IntroAndFaderTest, TheFaderCoversAtOnceAndReportsEachChangeOnce)
{
    Start();
    // The cover takes less than one frame of about 0.017 s, so three frames are enough for it to
    // end.
    Frames(3);
    EXPECT_EQ(closed, 1) << "the 0.01 s cover";
    EXPECT_EQ(opened, 0);
    Frames(30);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(PanelScale(0), 0.0f);
    EXPECT_FLOAT_EQ(PanelScale(1), 0.0f);

    // Two openings at once: each reports its own end.
    fader->Close(0.1f, 0.0f);
    Frames(10);
    EXPECT_EQ(closed, 2);
    EXPECT_FLOAT_EQ(PanelScale(1), 1.0f);
    fader->Open(0.2f, 0.0f);
    fader->Open(0.2f, 0.1f);
    Frames(40);
    // One opening from the scene's start plus the two just asked for. The second call does not
    // cancel the first one's report.
    EXPECT_EQ(opened, 3);
}

TEST_F(IntroAndFaderTest, EventsWithoutSubscribersAreNotRaised)
{
    StartFight();
    UIScreenView* f = UIScreenView::Instance();
    // Clear also removes the game's own listeners, which breaks the chain from the fader through
    // the intro to the match. Start is not used here because it would add listeners again.
    f->OnOpenFinished.Clear();
    f->OnCloseFinished.Clear();
    UIFight::share()->OnFinishedHandle.Clear();
    Frames(200);
    EXPECT_FALSE(GameManager::share()->IsGame) << "nobody listened, nobody started the match";
}

TEST_F(IntroAndFaderTest, TheVersusIntroShowsTheRoundAndTakesLonger)
{
    // Set before the scene starts, because the round banner is built only for a versus match.
    GameSetting::gameMode = GameMode::MULTIPLAYER;
    Start();
    // Stops in the frame the intro finishes, and gives up after 240 frames, or 4 s, so an intro
    // that never ends fails the check below instead of hanging.
    for (int i = 0; i < 240 && finished == 0; ++i)
        Frames(1);
    ASSERT_EQ(finished, 1);
    // Events arrive on frame boundaries, so the length may be off by up to three frames, or 0.05
    // s. That is still well short of the 0.3 s between this and the single-play intro.
    EXPECT_NEAR(finishedAt - openedAt, 1.9, 3.0 / 60.0);
    EXPECT_EQ(intro->number->sprite, content::art::RoundNumber(0)) << "no round finished yet";
    EXPECT_FLOAT_EQ(intro->number->transform().localPosition().x, 194.0f);
    EXPECT_FLOAT_EQ(intro->RoundObj->transform().localPosition().x, -UIFight::kOffScreen);
    EXPECT_FLOAT_EQ(intro->RoundObj->transform().localPosition().y, 0.0f);
    EXPECT_TRUE(GameManager::share()->IsGame);
}

TEST_F(IntroAndFaderTest, TheSinglePlayBannerCrossesAndLeaves)
{
    Start();
    for (int i = 0; i < 240 && finished == 0; ++i) {
        Frames(1);
        const double since = engine::Time::timeAsDouble() - openedAt;
        // Looks only at the middle of the 1.6 s intro, leaving out the banner's way in and out.
        // The check on opened keeps out frames where openedAt is still -1.
        if (opened == 1 && finished == 0 && since > 0.5 && since < 1.2) {
            EXPECT_FLOAT_EQ(intro->fight->transform().localPosition().x, 0.0f) << "held in the middle";
        }
    }
    EXPECT_NEAR(finishedAt - openedAt, 1.6, 3.0 / 60.0);
    EXPECT_FLOAT_EQ(intro->fight->transform().localPosition().x, -UIFight::kOffScreen);
    // The banner is switched off by the frame after the finish event, not necessarily within it.
    Frames(1);
    EXPECT_FALSE(intro->fight->activeSelf()) << "gone, it costs the fight's frames nothing";
    EXPECT_EQ(intro->RoundObj.Get(), nullptr) << "a single fight builds no round banner";
}

} // namespace
