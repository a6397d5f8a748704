// The seeded sweep: on every stage, ten whole fights of the built-in pilot
// (from a first-timer to an expert), each followed to a few seconds after its
// end, find no frame where a fighter's figure leaves the camera's view and no
// pickup taken by a fighter in a knock-down state.

#include "app/Backends.h"
#include "app/Options.h"
#include "bench/balance/PilotedFight.h"
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/ActorAnima.h"
#include "game/stage/MainCamera.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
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

struct Watched
{
    int hp = -1;
    bool knockedDown = false; // at the end of the last frame: what the next physics steps see
};

struct Findings
{
    int frames = 0;
    int outOfView = 0;
    int pickupsTaken = 0;
    int takenKnockedDown = 0;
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
        const auto watch = [&](const Actor& hero, const Actor& boss) {
            ++frame;
            ++f.frames;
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
                if (w.hp >= 0 && hp > w.hp) {
                    ++f.pickupsTaken;
                    if (w.knockedDown) {
                        ++f.takenKnockedDown;
                        Note(f, "frame " + std::to_string(frame) + ": fighter " + std::to_string(a->m_Id) +
                                    " took a pickup while knocked down");
                    }
                }
                w.hp = hp;
                w.knockedDown = KnockedDown(*a);
            }
        };
        pilotfight::RunFight(e, stage, skill, static_cast<std::uint64_t>(seed), watch, 240);
        GameSetting::ResetDefaults();

        SCOPED_TRACE("stage " + std::to_string(stage) + ", seed " + std::to_string(seed) + ", skill " +
                     std::to_string(skill));
        EXPECT_GT(f.frames, 300) << "a fight was played";
        EXPECT_EQ(f.outOfView, 0) << f.first;
        EXPECT_EQ(f.takenKnockedDown, 0) << f.first;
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
