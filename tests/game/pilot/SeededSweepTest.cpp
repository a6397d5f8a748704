// The seeded sweep: on every stage, ten whole fights of the built-in pilot
// (from a first-timer to an expert), each followed from the intro to a few
// seconds after its end, find no frame where a fighter's figure leaves the
// camera's view and no pickup taken by a fighter in a knock-down state or in
// the air. Each pickup is watched in the physics step that takes it, so a
// take is seen even when a blow in the same frame hides the hit points it gave.

#include "app/Backends.h"
#include "app/Options.h"
#include "bench/balance/PilotedFight.h"
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorFly.h"
#include "game/stage/MainCamera.h"
#include "game/stage/Supplies.h"
#include "game/stage/SupplyManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

namespace {

constexpr int kSeeds = 10;
constexpr float kSkills[] = {0.1f, 0.3f, 0.6f, 0.9f};

// The knock-down's states, as the fighters' controllers tag them.
bool KnockedDown(const Actor& a)
{
    const ActorAnima* anima = a.m_ActorAnima.Get();
    if (!anima)
        return false;
    for (const char* tag : {"bigDamage", "bigDamage_start", "bigDamage_fall", "bigDamage_end"})
        if (anima->IsStateWithTag(tag))
            return true;
    return false;
}

bool InTheAir(const Actor& a)
{
    const ActorFly* fly = a.m_ActorFly.Get();
    return !a.isGround || (fly && fly->flyState() != ACTFlyState::Ground);
}

// On a pickup's "supply", after its Supplies: the touch that made the pickup
// go is the take, and the taker's state then is what the pickup saw.
class PickupWatch : public engine::Component
{
public:
    std::function<void(const Actor& taker)> onTaken;

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override
    {
        const engine::Transform* root = transform().parent();
        if (m_taken || !root || !root->gameObject().IsPendingDestroy())
            return;
        m_taken = true;
        const engine::Transform* owner = other.transform().parent();
        if (const Actor* taker = owner ? owner->gameObject().GetComponent<Actor>() : nullptr;
            taker && onTaken)
            onTaken(*taker);
    }

private:
    bool m_taken = false;
};

struct Watched
{
    int hp = -1;
    bool took = false; // a pickup this frame
};

struct Findings
{
    int frames = 0;
    int outOfView = 0;
    int pickupsTaken = 0;
    int takenFallen = 0; // knocked down or in the air
    int unseenGains = 0; // hit points gained with no take seen: the watch missed one
    float widestHalfHeight = 0;
    std::string first; // the first fault found
};

void Note(Findings& f, const std::string& what)
{
    if (f.first.empty())
        f.first = what;
}

class SeededSweepTest : public ::testing::TestWithParam<int>
{
};

TEST_P(SeededSweepTest, EveryFighterStaysInViewAndNoFallenFighterTakesAPickup)
{
#if defined(__SANITIZE_ADDRESS__)
    // Sixty whole fights take minutes under the sanitizers; they see the same
    // code in every boss's whole fight, and the sweep runs in the release build.
    GTEST_SKIP() << "the sweep runs in the release build";
#endif
    const int stage = GetParam();
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const float skill = kSkills[seed % 4];
        GameSetting::ResetDefaults();
        engine::Engine e;
        sftest::TempDir data;
        engine::Application::SetPersistentDataPath(data.path());
        app::Options options;
        options.headless = true;
        app::Backends backends;
        std::string error;
        ASSERT_TRUE(app::AddSystems(e, options, backends, &error)) << error;
        content::RegisterAll();
        sftest::LogCapture quiet;

        Findings f;
        Watched watched[2];
        int frame = 0;
        const Actor* fighters[2] = {nullptr, nullptr};
        const auto taken = [&](const Actor& taker) {
            ++f.pickupsTaken;
            for (int i = 0; i < 2; ++i)
                if (fighters[i] == &taker)
                    watched[i].took = true;
            const bool down = KnockedDown(taker), air = InTheAir(taker);
            if (down || air) {
                ++f.takenFallen;
                Note(f, "frame " + std::to_string(frame + 1) + ": fighter " + std::to_string(taker.m_Id) +
                            " took a pickup " + (down ? "while knocked down" : "in the air"));
            }
        };
        const auto watch = [&](const Actor& hero, const Actor& boss) {
            ++frame;
            ++f.frames;
            fighters[0] = &hero;
            fighters[1] = &boss;
            const engine::Camera* camera = engine::Camera::main();
            ASSERT_TRUE(camera);
            const engine::Bounds view = camera->viewBounds();
            f.widestHalfHeight = std::max(f.widestHalfHeight, camera->orthographicSize);
            int i = 0;
            for (const Actor* a : {&hero, &boss}) {
                Watched& w = watched[i++];
                if (const engine::SpriteRenderer* body = a->m_SpriteRenderer.Get()) {
                    const engine::Bounds b = body->bounds();
                    if (!view.Contains(b.min) || !view.Contains(b.max)) {
                        ++f.outOfView;
                        std::ostringstream s;
                        s << "frame " << frame << ": fighter " << a->m_Id << " spans x " << b.min.x << ".."
                          << b.max.x << ", y " << b.min.y << ".." << b.max.y << "; the view x " << view.min.x
                          << ".." << view.max.x << ", y " << view.min.y << ".." << view.max.y;
                        Note(f, s.str());
                    }
                }
                // Only a pickup gives hit points back.
                const int hp = a->actorData() ? a->actorData()->GetHP() : 0;
                if (w.hp >= 0 && hp > w.hp && !w.took) {
                    ++f.unseenGains;
                    Note(f, "frame " + std::to_string(frame) + ": fighter " + std::to_string(a->m_Id) +
                                " gained hit points with no pickup seen taken");
                }
                w.hp = hp;
                w.took = false;
            }
            // Pickups that came this frame are watched from the next physics step on.
            if (const SupplyManager* supplies = SupplyManager::share.Get())
                for (const engine::Ref<engine::GameObject>& pickup : supplies->suppliesList)
                    if (const engine::GameObject* go = pickup.Get())
                        if (Supplies* supply = go->GetComponentInChildren<Supplies>(true);
                            supply && !supply->GetComponent<PickupWatch>())
                            supply->gameObject().AddComponent<PickupWatch>()->onTaken = taken;
        };
        pilotfight::RunFight(e, stage, skill, static_cast<std::uint64_t>(seed), watch, 240);
        GameSetting::ResetDefaults();

        SCOPED_TRACE("stage " + std::to_string(stage) + ", seed " + std::to_string(seed) + ", skill " +
                     std::to_string(skill));
        EXPECT_GT(f.frames, 300) << "a fight was played";
        EXPECT_EQ(f.outOfView, 0) << f.first;
        EXPECT_EQ(f.takenFallen, 0) << f.first;
        EXPECT_EQ(f.unseenGains, 0) << f.first;
        std::printf("stage %d seed %2d skill %.1f: %5d frames, %d pickups taken, widest half-height %.2f\n",
                    stage, seed, static_cast<double>(skill), f.frames, f.pickupsTaken,
                    static_cast<double>(f.widestHalfHeight));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStage, SeededSweepTest, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Stage" + std::to_string(p.param);
                         });

} // namespace
