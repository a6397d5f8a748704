// The versus fight's screens drawn as a player sees them, with SDL's software
// renderer in a hidden window: the fight with its round marks, the round menu
// after a won and after a lost round, and the waiting text. The two heroes
// stand in place of each device's copies, with no network: the pictures are
// the same every time. STREETFIGHT_VERSUS_SHOTS=DIR also saves them in DIR.

#include "app/Backends.h"
#include "app/Options.h"
#include "content/Content.h"
#include "content/art/FightArt.h"
#include "engine/backend/SdlRenderBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/ActorDataBase.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hero/ACTHero.h"
#include "game/versus/RoundController.h"
#include "game/versus/UIRoundMenu.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class VersusPicturesTest : public sftest::EngineTest
{
protected:
    VersusPicturesTest()
    {
        app::Options options;
        options.screenshotFile = "versus.png"; // a hidden window at the reference size
        std::string error;
        EXPECT_TRUE(app::AddSystems(engine(), options, m_backends, &error)) << error;
        m_backends.render->SetPresenting(false); // only the frames it shoots are drawn
        content::RegisterAll();
        GameSetting::gameMode = GameMode::MULTIPLAYER;
        engine::SceneManager::LoadScene(GameSetting::level_play);
        engine().ApplyPendingSceneChange();
        // The stage the host would put on the network.
        engine::Instantiate(*engine::Resources::LoadTemplate("Scene/MapManager"))->SetActive(true);
        const auto t = engine::Resources::LoadTemplate("Role/Hero");
        p1 = engine::Instantiate(*t, {2.6f, -1.3f, 0.0f}, {1, 0, 0, 0})->GetComponent<ACTHero>();
        p2 = engine::Instantiate(*t, {4.4f, -1.3f, 0.0f}, {1, 0, 0, 0})->GetComponent<ACTHero>();
        Frames(1);
        manager = GameManager::share();
        manager->Player1 = p1;
        manager->Player2 = p2;
        manager->myLocalPlayer = p1;
        p1->myWinnerTag = PVPGameWinner::PLAYER_1;
        CharacterManager::share->SetCurrentHero(p1);
        p1->transform().SetPosition({2.6f, -1.3f, 0.0f});
        p2->transform().SetPosition({4.4f, -1.3f, 0.0f});
        p2->SetDriction(ACTDriction::Left);
    }

    // Draws the next frame and keeps it; saves it when asked.
    void Shoot(const std::string& name)
    {
        m_backends.render->CaptureNextFrame();
        Frames(1);
        const auto& shot = m_backends.render->capture();
        EXPECT_TRUE(shot) << name;
        if (const char* dir = std::getenv("STREETFIGHT_VERSUS_SHOTS"); dir && shot) {
            std::string error;
            EXPECT_TRUE(shot->SavePng(std::string(dir) + "/" + name + ".png", &error)) << error;
        }
    }

    app::Backends m_backends;
    ACTHero* p1 = nullptr;
    ACTHero* p2 = nullptr;
    GameManager* manager = nullptr;
    sftest::LogCapture quiet;
};

TEST_F(VersusPicturesTest, TheFightTheRoundMenuWonAndLostAndTheWaitingText)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP()
        << "pictures are drawn in the release build; the sanitizers see the same code in the fight tests";
#endif
    Frames(200); // the fader open, the round banner gone, the fight on
    ASSERT_TRUE(manager->IsGame);
    RoundController* rounds = RoundController::Instance();
    UIRoundMenu* menu = UIRoundMenu::Instance();
    ASSERT_TRUE(rounds && menu);
    // The clock runs out with this device's hero ahead.
    p2->actorData()->hp = 700;
    manager->OnTimeOver();
    Frames(30);
    Shoot("versus-round-won");
    EXPECT_TRUE(menu->shown());
    EXPECT_TRUE(menu->winObj->activeSelf());

    p1->isRoundReady = p2->isRoundReady = true;
    rounds->OnSetReadyFinised(true);
    p1->isRoundReady = p2->isRoundReady = false;
    Frames(200);
    Shoot("versus-fight");
    EXPECT_FALSE(menu->shown());
    // The second round's banner says so.
    EXPECT_EQ(engine::GameObject::Find("Canvas/Intro/round/number")->GetComponent<engine::Image>()->sprite,
              content::art::RoundNumber(1));

    p1->actorData()->hp = 500;
    manager->OnTimeOver();
    Frames(30);
    Shoot("versus-round-lost");
    EXPECT_TRUE(menu->loseObj->activeSelf());

    // Next on this device only: the ready marker, and the waiting text above all.
    menu->OnClick_Next();
    p1->isRoundReady = true; // what the host's answer would bring
    Frames(15);
    Shoot("versus-waiting");
    const auto* text = engine::GameObject::Find("Canvas/UIWaitForPlayer")->GetComponent<engine::Text>();
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ(text->text().rfind("Waitting for players", 0), 0u) << text->text();
    EXPECT_TRUE(menu->readyObj->activeSelf());
}

} // namespace
