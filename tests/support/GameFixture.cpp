/*
 * Builds on the plain engine fixture by adding the game's systems and content, then lets a test
 * enter either the real fight scene or a small arena. The constructor registers the content that
 * the fight scene and the fighter templates are loaded from. Fighters are created in the current
 * scene, so a test starts a scene first and spawns afterwards.
 */
#include "tests/support/GameFixture.h"

#include "app/Options.h"
#include "content/Content.h"
#include "content/templates/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorDataBase.h"
#include "game/actors/ActorFly.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameSetting.h"
#include "game/stage/MainCamera.h"

namespace sftest {

namespace {
constexpr int kArenaScene = 20;
}

GameTest::GameTest()
{
    app::Options options;
    options.headless = true;
    std::string error;
    const bool added = app::AddSystems(engine(), options, m_backends, &error);
    // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor; the test body still runs after a failure here.
    EXPECT_TRUE(added) << error;
    content::RegisterAll();
}

GameTest::~GameTest() = default;

void GameTest::StartFight()
{
    engine::SceneManager::LoadScene(GameSetting::level_play);
    engine().ApplyPendingSceneChange();
}

void GameTest::StartArena(bool withCamera)
{
    // The flag is captured by value because the builder is moved into the registered scene
    // definition, which can outlive this call.
    StartScene(kArenaScene, [withCamera] {
        engine::GameObject::New("CharacterManager")->AddComponent<CharacterManager>();
        if (withCamera) {
            engine::GameObject* cam = engine::GameObject::New("Main Camera");
            cam->SetTag("MainCamera");
            cam->transform().SetPosition({0.0f, -0.4f, -10.0f});
            cam->AddComponent<engine::Camera>()->orthographicSize = 3.6f;
            cam->AddComponent<MainCamera>();
        }
    });
}

namespace {
// Returns null, with a test failure recorded, when the template cannot be loaded. A template
// without an Actor on its root object also gives null, but records nothing. The position lies on
// the z = 0 plane: `at` (2, 1) becomes (2, 1, 0), and the quaternion, w first, means no rotation.
Actor* SpawnFrom(const std::string& path, glm::vec2 at)
{
    const auto t = engine::Resources::LoadTemplate(path);
    EXPECT_TRUE(t) << path;
    if (!t)
        return nullptr;
    engine::GameObject* go = engine::Instantiate(*t, {at.x, at.y, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return go->GetComponent<Actor>();
}
} // namespace

Actor* GameTest::Spawn(int id, glm::vec2 at) { return SpawnFrom(content::FighterTemplatePath(id), at); }
Actor* GameTest::SpawnDummy(glm::vec2 at) { return SpawnFrom("Role/Dummy", at); }

// These accessors dereference the lookup directly, so the actor's own object must carry the
// requested component.
ActorDataBase& GameTest::Data(Actor& a) { return *a.gameObject().GetComponent<ActorDataBase>(); }
ActorAnima& GameTest::Anima(Actor& a) { return *a.gameObject().GetComponent<ActorAnima>(); }
ActorFly& GameTest::Fly(Actor& a) { return *a.gameObject().GetComponent<ActorFly>(); }

} // namespace sftest
