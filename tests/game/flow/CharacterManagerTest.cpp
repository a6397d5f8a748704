// The actor registry: which list a fighter joins, the current hero, and the
// other player of a versus match.

#include "game/flow/CharacterManager.h"
#include "engine/core/GameObject.h"
#include "game/actors/Actor.h"
#include "game/flow/GameSetting.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// Tests how fighters are sorted as they register. A small scene holds only the registry, and Make
// creates bare actors that register themselves on waking, filed by their id. The order of the Make
// calls therefore decides the order in the lists and, in single play, who becomes the current
// hero.
class CharacterManagerTest : public sftest::EngineTest
{
protected:
    CharacterManagerTest()
    {
        StartScene(21, [] { engine::GameObject::New("CharacterManager")->AddComponent<CharacterManager>(); });
        registry = CharacterManager::share.Get();
    }
    Actor* Make(int id)
    {
        // A bare fighter: the id is set before it wakes, as a template sets it.
        engine::GameObject* go = engine::GameObject::New("fighter");
        // Must come before AddComponent: on an active object the actor would wake at once and
        // register before its id was set, and so could land in the wrong list.
        go->SetActive(false);
        auto* a = go->AddComponent<Actor>();
        a->m_Id = id;
        go->SetActive(true);
        return a;
    }
    CharacterManager* registry = nullptr;
};

TEST_F(CharacterManagerTest, IdsFrom2001To4999AreAIAndTheRestHeroes)
{
    ASSERT_NE(registry, nullptr);
    Actor* a2001 = Make(2001);
    Actor* a4999 = Make(4999);
    Actor* a5000 = Make(5000);
    Actor* a5001 = Make(5001);
    Actor* a2000 = Make(2000);
    // The five ids sit on the edges of the range: 2001 and 4999 are the last ones inside it, 2000
    // and 5000 the first ones outside. The full list holds all five in the order they were made.
    ASSERT_EQ(registry->GetActorList().size(), 5u);
    EXPECT_EQ(registry->GetActorList()[0].Get(), a2001);
    ASSERT_EQ(registry->GetAIList().size(), 2u);
    EXPECT_EQ(registry->GetAI(0), a2001);
    EXPECT_EQ(registry->GetAI(1), a4999);
    // An index past the end gives null rather than reading beyond the list.
    EXPECT_EQ(registry->GetAI(2), nullptr);
    ASSERT_EQ(registry->GetHeroList().size(), 3u);
    EXPECT_EQ(registry->GetHeroList()[0].Get(), a5000);
    EXPECT_EQ(registry->GetHeroList()[1].Get(), a5001);
    EXPECT_EQ(registry->GetHeroList()[2].Get(), a2000);
}

TEST_F(CharacterManagerTest, InSinglePlayTheFirstHeroIsTheCurrentOne)
{
    // A boss registered first must not be taken for the current hero.
    Make(2001);
    EXPECT_EQ(registry->currentHero(), nullptr);
    Actor* first = Make(5001);
    // A second hero registers too but must not replace the first.
    Make(5001);
    EXPECT_EQ(registry->currentHero(), first);
}

TEST_F(CharacterManagerTest, InVersusPlayRegisteringLeavesTheCurrentHeroAlone)
{
    // Set before the fighters are made, because the mode matters at the moment they register.
    GameSetting::gameMode = GameMode::MULTIPLAYER;
    Actor* a = Make(5001);
    Actor* b = Make(5001);
    EXPECT_EQ(registry->currentHero(), nullptr);
    registry->SetCurrentHero(b); // the local player's start does this
    EXPECT_EQ(registry->currentHero(), b);
    // The answer depends on the actor passed in, not on who is current: it is right from both
    // sides although b is the current hero.
    EXPECT_EQ(registry->GetOtherPlayer(*a), b);
    EXPECT_EQ(registry->GetOtherPlayer(*b), a);
}

TEST_F(CharacterManagerTest, WithOneHeroThereIsNoOtherPlayer)
{
    Actor* a = Make(5001);
    EXPECT_EQ(registry->GetOtherPlayer(*a), nullptr);
}

} // namespace
