// The health pickups: where waves of them land and on which drawing layer,
// who can take one and when, their 25 s of life, the arrow toward the oldest
// one off screen, the reset between rounds, and in versus play the host's
// positions and the removals that name the same pickup on both devices.

#include "content/scenes/FightTimerSupplies.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/ScriptedPeer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Actor.h"
#include "game/actors/ActorAttackBase.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UISupplyTips.h"
#include "game/hud/UITimeManager.h"
#include "game/stage/MainCamera.h"
#include "game/stage/Supplies.h"
#include "game/stage/SupplyManager.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::ScriptedPeer;

Supplies* SuppliesOf(const engine::GameObject& pickup)
{
    return pickup.transform().Find("supply")->gameObject().GetComponent<Supplies>();
}

bool Gone(const engine::Ref<engine::GameObject>& r) { return !r || r->IsPendingDestroy(); }

class SupplyTest : public sftest::GameTest
{
protected:
    SupplyTest()
    {
        StartArena();
        manager = engine::GameObject::New("SupplyManager")->AddComponent<SupplyManager>();
        hero = Spawn(5001, {6.0f, -1.2f});
        boss = Spawn(2001, {8.0f, -1.6f});
        Frames(1);
    }
    engine::Ref<engine::GameObject> Pickup(glm::vec2 at)
    {
        manager->Spawn(at);
        return manager->suppliesList.back();
    }
    // The fighter steps off the pickup, then onto it again: a new contact.
    void StepOn(Actor& a, glm::vec2 at)
    {
        a.SetPosition(at + glm::vec2(3.0f, 0.0f));
        Frames(2);
        a.SetPosition(at);
        Frames(2);
    }
    SupplyManager* manager = nullptr;
    Actor* hero = nullptr;
    Actor* boss = nullptr;
};

TEST_F(SupplyTest, AWaveLandsOnTheEdgesAlongTheStreetOnTheirLayers)
{
    engine::Random::InitState(4);
    const ActorActiveArea& a = GameSetting::RoleActiveArea;
    int back = 0, front = 0;
    float lowest = 100.0f, highest = -100.0f;
    for (int i = 0; i < 300; ++i)
        manager->SpawnSupplies();
    ASSERT_EQ(manager->suppliesList.size(), 300u);
    for (const auto& ref : manager->suppliesList) {
        const glm::vec3 p = ref->transform().position();
        ASSERT_TRUE(p.y == a.up || p.y == a.buttom) << p.y;
        EXPECT_GE(p.x, a.left);
        EXPECT_LE(p.x, a.right);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
        lowest = std::min(lowest, p.x);
        highest = std::max(highest, p.x);
        EXPECT_EQ(ref->transform().parent(), &manager->transform());
        const engine::SpriteRenderer* r = SuppliesOf(*ref)->m_SpriteRenderer.Get();
        ASSERT_NE(r, nullptr);
        // The back edge lies behind the fighters, the front edge before them.
        EXPECT_EQ(r->sortingLayer,
                  p.y == a.up ? engine::SortingLayer::BackGround : engine::SortingLayer::ForeGround);
        (p.y == a.up ? back : front) += 1;
    }
    EXPECT_NEAR(back, 150, 35);
    EXPECT_NEAR(front, 150, 35);
    EXPECT_LT(lowest, a.left + 1.0f);
    EXPECT_GT(highest, a.right - 1.0f);
    EXPECT_FALSE(manager->IsEmpty());
    EXPECT_EQ(manager->GetFirstSupplie(), manager->suppliesList.front().Get());

    manager->Reset();
    EXPECT_TRUE(manager->IsEmpty());
    EXPECT_EQ(manager->GetFirstSupplie(), nullptr);
    Frames(1);
    EXPECT_EQ(engine::FindObjectOfType<Supplies>(), nullptr) << "every pickup destroyed";
}

TEST_F(SupplyTest, AFootOnTheGroundTakesItAndGainsItsHitPoints)
{
    const glm::vec2 at{2.0f, -1.2f};
    for (Actor* taker : {hero, boss}) {
        const auto pickup = Pickup(at);
        ActorDataBase& d = Data(*taker);
        d.hp = 100;
        StepOn(*taker, at);
        EXPECT_EQ(d.hp, 200) << taker->m_Id << ": once, by the foot alone";
        EXPECT_TRUE(Gone(pickup)) << taker->m_Id;
        EXPECT_TRUE(manager->IsEmpty()) << taker->m_Id;
        taker->SetPosition({8.0f + static_cast<float>(taker->m_Id % 2), -1.9f});
        Frames(2);
    }
}

TEST_F(SupplyTest, NoOneTakesItInTheAirInAKnockDownOrWithoutAFoot)
{
    const glm::vec2 at{2.0f, -1.2f};
    const auto pickup = Pickup(at);
    // The training dummy: nothing of its own sets it back on the ground.
    Actor* taker = SpawnDummy({6.0f, -1.9f});
    Frames(1);
    ActorDataBase& d = Data(*taker);
    d.hp = 100;

    taker->isGround = false; // in the air, as in a jump
    StepOn(*taker, at);
    taker->isGround = true;
    EXPECT_EQ(d.hp, 100);
    EXPECT_FALSE(Gone(pickup)) << "it stays";

    // Reeling from a heavy blow: a state tagged "bigDamage", held still.
    Anima(*taker).animator()->Play("getUp");
    Anima(*taker).animator()->SetSpeed(0.0f);
    StepOn(*taker, at);
    EXPECT_EQ(d.hp, 100);
    EXPECT_FALSE(Gone(pickup));

    // Only the body reaches it (the foot is below it): nothing.
    Anima(*taker).animator()->SetSpeed(1.0f);
    Frames(40);
    StepOn(*taker, at - glm::vec2(0.0f, 0.45f));
    EXPECT_EQ(d.hp, 100);
    EXPECT_FALSE(Gone(pickup));

    // Standing again, a new touch takes it.
    StepOn(*taker, at);
    EXPECT_EQ(d.hp, 200);
    EXPECT_TRUE(Gone(pickup));
}

// A real knock-down, from a heavy blow: a pickup put under the fighter's foot
// on every frame of it (in the flight, the bounce, lying and getting up) stays,
// and the first one after it, standing again, is taken. For the boss (its
// flight tagged "bigDamage_start") and the hero (its flight tagged "bigDamage").
TEST_F(SupplyTest, AFighterKnockedDownByAHeavyBlowTakesNothingUntilItStandsAgain)
{
    for (const auto& [taker, hitter] : {std::pair{boss, hero}, {hero, boss}}) {
        SCOPED_TRACE(taker->m_Id);
        taker->SetPosition({2.0f, -1.2f});
        hitter->SetPosition({1.0f, -1.2f});
        Frames(2);
        ActorDataBase& d = Data(*taker);
        d.hp = 300;
        hitter->GetComponent<ActorAttackBase>()->MakeBigAttack(*taker, 10, {4.0f, 8.0f});
        const int afterBlow = d.hp;
        ASSERT_EQ(afterBlow, 290);
        bool flew = false, lay = false, gotUp = false;
        int frames = 0;
        for (; frames < 600; ++frames) {
            const bool down = Anima(*taker).IsKnockDown() || Fly(*taker).flyState() != ACTFlyState::Ground;
            if (!down && frames > 0)
                break;
            flew |= Fly(*taker).flyState() == ACTFlyState::Fly;
            lay |= Anima(*taker).IsStateWithName("bigDamage_end");
            gotUp |= Anima(*taker).IsStateWithName("getUp");
            const auto pickup = Pickup(taker->position());
            Frames(1);
            ASSERT_EQ(d.hp, afterBlow) << "frame " << frames << " of the knock-down";
            manager->Reset();
        }
        EXPECT_TRUE(flew && lay && gotUp) << "the whole knock-down was tried";
        EXPECT_LT(frames, 600);
        // Standing again: taken.
        Frames(5);
        const auto pickup = Pickup(taker->position());
        Frames(2);
        EXPECT_EQ(d.hp, afterBlow + 100);
        EXPECT_TRUE(Gone(pickup));
        Frames(30);
    }
}

TEST_F(SupplyTest, APickupNobodyTakesGoesAfterTwentyFiveSecondsOfGameTime)
{
    const auto pickup = Pickup({-2.0f, -2.0f});
    Frames(60 * 10);
    engine::Time::SetTimeScale(0.0f); // the pause holds its clock
    Frames(60 * 20);
    engine::Time::SetTimeScale(1.0f);
    Frames(60 * 15 - 6);
    EXPECT_FALSE(Gone(pickup));
    EXPECT_EQ(manager->suppliesList.size(), 1u);
    Frames(12);
    EXPECT_TRUE(Gone(pickup));
    EXPECT_TRUE(manager->IsEmpty()) << "forgotten when it goes";
}

// The arrows need the running match and the fight camera: the fight scene.
class SupplyArrowTest : public sftest::GameTest
{
protected:
    SupplyArrowTest()
    {
        StartFight();
        for (int i = 0; i < 300 && !GameManager::share()->IsGame; ++i)
            Frames(1);
        manager = SupplyManager::share.Get();
        tips = UISupplyTips::share.Get();
        // The boss sits this one out: its blows would knock the hero, and the camera with it, about.
        if (Actor* boss = CharacterManager::share ? CharacterManager::share->GetAI(0) : nullptr)
            boss->gameObject().SetActive(false);
    }
    // The arrows after the next once-a-second check.
    std::pair<bool, bool> AfterTheCheck()
    {
        Frames(61);
        return {tips->leftArrow->activeSelf(), tips->rightArrow->activeSelf()};
    }
    SupplyManager* manager = nullptr;
    UISupplyTips* tips = nullptr;
};

TEST_F(SupplyArrowTest, TheArrowPointsToTheOldestPickupOnlyWhileItIsOffScreen)
{
    ASSERT_TRUE(GameManager::share()->IsGame);
    ASSERT_TRUE(manager && tips);
    EXPECT_FALSE(tips->leftArrow->activeSelf() || tips->rightArrow->activeSelf()) << "both hidden at first";
    const float cameraX = MainCamera::share->transform().position().x;

    manager->Spawn({12.0f, -2.0f}); // off screen to the right
    EXPECT_EQ(AfterTheCheck(), std::make_pair(false, true));
    manager->Spawn({-4.0f, -2.0f}); // a younger one off to the left: not pointed at
    EXPECT_EQ(AfterTheCheck(), std::make_pair(false, true));
    SuppliesOf(*manager->GetFirstSupplie())->Remove();
    EXPECT_EQ(AfterTheCheck(), std::make_pair(true, false)) << "now the left one is the oldest";

    // The oldest in view, a younger one off screen: no arrow.
    manager->Reset();
    manager->Spawn({cameraX, -2.0f});
    manager->Spawn({12.0f, -2.0f});
    EXPECT_EQ(AfterTheCheck(), std::make_pair(false, false));

    // Outside the running match the arrows hide.
    manager->Reset();
    manager->Spawn({12.0f, -2.0f});
    EXPECT_EQ(AfterTheCheck(), std::make_pair(false, true));
    GameManager::share()->SetGame(false);
    EXPECT_EQ(AfterTheCheck(), std::make_pair(false, false));
}

// The edge arrows (the pickups', and the versus arrows to the other player)
// sit clear of the fight buttons, with the panel in, and of the combo counter.
TEST_F(SupplyArrowTest, TheArrowsStayClearOfTheButtonsAndTheComboCounter)
{
    Frames(40); // the panel is in
    const engine::Transform& canvas = engine::GameObject::Find("Canvas")->transform();
    const auto box = [&canvas](const char* path) {
        const engine::Transform* t = canvas.Find(path); // hidden ones too
        EXPECT_TRUE(t) << path;
        const auto c = t->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
        return engine::Bounds::FromMinMax(c[0], c[2]);
    };
    for (const char* arrow : {"UISupplyTips/left", "UISupplyTips/right", "UITipPlayers/arrowTip_left",
                              "UITipPlayers/arrowTip_right"}) {
        const engine::Bounds a = box(arrow);
        EXPECT_GT(a.size().x, 40.0f) << arrow << ": still easy to see";
        for (const char* other :
             {"UIInputController/attack", "UIInputController/jump", "UIInputController/skill1",
              "UIInputController/skill2", "UIInputController/skill3", "UIComboManager",
              "UIBarManager/HeroBarManager", "UIBarManager/AIBarManager"}) {
            const engine::Bounds b = box(other);
            // Touching edges are clear.
            const bool overlap =
                a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
            EXPECT_FALSE(overlap) << arrow << " over " << other;
        }
    }
}

TEST_F(SupplyArrowTest, TheCheckRunsOnGameTime)
{
    manager->Spawn({12.0f, -2.0f});
    engine::Time::SetTimeScale(0.0f);
    Frames(180);
    EXPECT_FALSE(tips->rightArrow->activeSelf()) << "paused, the check waits";
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(AfterTheCheck(), std::make_pair(false, true));
}

// Versus play: the fight scene's spawner is a networked scene object.
class VersusSupplyTest : public sftest::GameTest
{
protected:
    VersusSupplyTest()
    {
        GameSetting::gameMode = GameMode::MULTIPLAYER;
        StartFight();
        net = engine::NetworkManager::Get();
        net->sendInterval = 0;
        manager = SupplyManager::share.Get();
    }
    // The calls read from `messages`, which must outlive them.
    static std::vector<ScriptedPeer::Call> Calls(const std::vector<ScriptedPeer::Message>& messages,
                                                 std::uint32_t method)
    {
        std::vector<ScriptedPeer::Call> out;
        for (const auto& m : messages)
            if (auto c = m.call(); c && c->methodId == method)
                out.push_back(*c);
        return out;
    }
    static std::uint32_t IdOf(const engine::GameObject& pickup)
    {
        return pickup.GetComponent<engine::NetworkIdentity>()->netId();
    }
    engine::NetworkManager* net = nullptr;
    SupplyManager* manager = nullptr;
    sftest::LogCapture quiet;
};

TEST_F(VersusSupplyTest, TheHostPlacesEveryPickupAndARemovalFromTheClientMeansTheSameOne)
{
    auto transport = std::make_unique<engine::MemoryTransport>();
    ScriptedPeer client(transport->Connect());
    net->StartHost(std::move(transport));
    Frames(1);
    client.SendReady();
    Frames(1);
    client.Receive();
    const std::uint32_t spawner = manager->netId();
    ASSERT_NE(spawner, 0u);

    engine::Random::InitState(12);
    for (int i = 0; i < 3; ++i)
        manager->SpawnSupplies();
    ASSERT_EQ(manager->suppliesList.size(), 3u);
    const auto spawnMessages = client.Receive();
    const auto spawns = Calls(spawnMessages, SupplyManager::kRpcSpawn);
    ASSERT_EQ(spawns.size(), 3u);
    std::vector<std::uint32_t> ids;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(spawns[i].netId, spawner);
        const glm::vec2 pos = spawns[i].reader().ReadVector2();
        const glm::vec3 p = manager->suppliesList[i]->transform().position();
        EXPECT_EQ(pos, glm::vec2(p.x, p.y)) << "the client makes it where the host did";
        ids.push_back(IdOf(*manager->suppliesList[i]));
        EXPECT_NE(ids.back(), 0u);
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);

    // The client's hero took the second: the host forgets and removes exactly that one.
    const engine::Ref<engine::GameObject> second = manager->suppliesList[1];
    client.SendCommand(SupplyManager::kCmdRemoveSupplies, spawner, ids[1]);
    Frames(1);
    ASSERT_EQ(manager->suppliesList.size(), 2u);
    EXPECT_EQ(IdOf(*manager->suppliesList[0]), ids[0]);
    EXPECT_EQ(IdOf(*manager->suppliesList[1]), ids[2]);
    EXPECT_TRUE(Gone(second));
    auto messages = client.Receive();
    auto removals = Calls(messages, SupplyManager::kRpcRemoveSupplies);
    ASSERT_EQ(removals.size(), 1u);
    EXPECT_EQ(removals[0].reader().ReadNetworkId(), ids[1]);

    // Taken on the host: the removal goes to the client with the pickup's name.
    SuppliesOf(*manager->suppliesList[0])->Remove();
    Frames(1);
    ASSERT_EQ(manager->suppliesList.size(), 1u);
    messages = client.Receive();
    removals = Calls(messages, SupplyManager::kRpcRemoveSupplies);
    ASSERT_EQ(removals.size(), 1u);
    EXPECT_EQ(removals[0].reader().ReadNetworkId(), ids[0]);

    // Between rounds every pickup goes, and nothing more is sent.
    manager->Reset();
    Frames(1);
    EXPECT_TRUE(manager->IsEmpty());
    EXPECT_TRUE(Calls(client.Receive(), SupplyManager::kRpcRemoveSupplies).empty());
}

TEST_F(VersusSupplyTest, AClientMakesOnlyTheHostsPickupsAndNamesThemAsTheHostDoes)
{
    auto transport = std::make_unique<engine::MemoryTransport>();
    ScriptedPeer host(transport->Connect());
    net->StartClient(std::move(transport));
    Frames(1);
    const std::uint32_t spawner = 9;
    host.SendSpawnScene(content::kSupplyManagerSceneId, spawner);
    Frames(1);
    ASSERT_EQ(manager->netId(), spawner);

    manager->SpawnSupplies();
    Frames(1);
    EXPECT_TRUE(manager->IsEmpty()) << "a client never chooses";
    EXPECT_TRUE(Calls(host.Receive(), SupplyManager::kCmdSpawn).empty());

    host.SendClientRpc(SupplyManager::kRpcSpawn, spawner, glm::vec2(3.0f, GameSetting::RoleActiveArea.up));
    host.SendClientRpc(SupplyManager::kRpcSpawn, spawner,
                       glm::vec2(7.0f, GameSetting::RoleActiveArea.buttom));
    Frames(1);
    ASSERT_EQ(manager->suppliesList.size(), 2u);
    // Named as the host names its own: the spawner's local objects, in spawn order.
    const std::uint32_t first = 0x80000000u | (spawner << 16) | 0u;
    const std::uint32_t second = first + 1;
    EXPECT_EQ(IdOf(*manager->suppliesList[0]), first);
    EXPECT_EQ(IdOf(*manager->suppliesList[1]), second);
    EXPECT_EQ(SuppliesOf(*manager->suppliesList[0])->m_SpriteRenderer->sortingLayer,
              engine::SortingLayer::BackGround);

    // The host's removal of the second takes that one off this street.
    const engine::Ref<engine::GameObject> gone = manager->suppliesList[1];
    host.SendClientRpc(SupplyManager::kRpcRemoveSupplies, spawner, second);
    Frames(1);
    ASSERT_EQ(manager->suppliesList.size(), 1u);
    EXPECT_EQ(IdOf(*manager->suppliesList[0]), first);
    EXPECT_TRUE(Gone(gone));

    // Taken here: the host hears the pickup's name, and the echo of the removal is harmless.
    const engine::Ref<engine::GameObject> taken = manager->suppliesList[0];
    SuppliesOf(*taken)->Remove();
    Frames(1);
    EXPECT_TRUE(Gone(taken)) << "gone at once on the device that took it";
    const auto messages = host.Receive();
    const auto commands = Calls(messages, SupplyManager::kCmdRemoveSupplies);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].netId, spawner);
    EXPECT_EQ(commands[0].reader().ReadNetworkId(), first);
    host.SendClientRpc(SupplyManager::kRpcRemoveSupplies, spawner, first);
    Frames(1);
    EXPECT_TRUE(manager->IsEmpty());
}

} // namespace
