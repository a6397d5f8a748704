// Frame costs of the engine layer, headless: the object model, physics
// contacts, the draw list, and a whole showcase frame.
//
//   build/bin/sf_bench --benchmark_filter='Objects|Physics|DrawList|Showcase'

#include "app/Backends.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

namespace {

// Moves its object a little every frame, so that no object in these benchmarks is ever at rest.
class Spinner : public engine::Component
{
public:
    void Update() override
    {
        glm::vec3 p = transform().localPosition();
        p.x += 0.001f;
        transform().SetLocalPosition(p);
    }
};

void BM_ObjectsFrame(benchmark::State& state)
{
    engine::Engine e;
    for (int i = 0; i < state.range(0); ++i)
        engine::GameObject::New("o")->AddComponent<Spinner>();
    // Two frames run untimed, which keeps work done only in an object's first frames out of the
    // figure.
    e.RunFrames(2);
    for (auto _ : state)
        e.Frame(1.0f / 60.0f);
    // Counts one item per object per frame: 10 iterations with 100 objects make 1,000 items, so
    // the rates for both sizes can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ObjectsFrame)->Arg(100)->Arg(1000);

void BM_PhysicsTriggers(benchmark::State& state)
{
    engine::Engine e;
    e.AddSystem<engine::PhysicsWorld>();
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* go = engine::GameObject::New("v");
        // Lays the objects out in rows of ten, 0.5 apart; the integer division picks the row, so
        // object 23 goes to (1.5, 1.0). The boxes are 0.8 wide, so direct neighbours overlap by
        // 0.3 and there are contacts to handle in each frame.
        go->transform().SetPosition(
            {static_cast<float>(i % 10) * 0.5f, static_cast<float>(i / 10) * 0.5f, 0});
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        // Without gravity the bodies don't fall, and Spinner shifts them all by the same step, so
        // the grid keeps its overlaps however long the run is.
        rb->SetGravityScale(0);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.8f, 0.8f});
        box->SetIsTrigger(true);
        go->AddComponent<Spinner>();
    }
    e.RunFrames(2);
    for (auto _ : state)
        e.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_PhysicsTriggers)->Arg(20)->Arg(100);

void BM_DrawList(benchmark::State& state)
{
    engine::Engine e;
    auto& render = e.AddSystem<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>());
    // 4 x 4 pixels of four bytes make the 64 bytes; one texture and one sprite serve all the
    // renderers.
    auto tex = std::make_shared<engine::Texture>(4, 4, std::vector<std::uint8_t>(64, 255));
    auto sprite = engine::Sprite::FromTexture(tex);
    for (int i = 0; i < state.range(0); ++i) {
        auto* r = engine::GameObject::New("s")->AddComponent<engine::SpriteRenderer>();
        r->sprite = sprite;
        // Orders cycle through 0 to 6, so creation order is not sorting order: with 300 sprites,
        // about 43 share each value.
        r->sortingOrder = i % 7;
    }
    // Calls BuildList directly and runs no frame, so updates and the back end stay out of the
    // figure.
    for (auto _ : state)
        benchmark::DoNotOptimize(render.BuildList().size());
}
BENCHMARK(BM_DrawList)->Arg(300)->Arg(3000);

// Start-up: every system, the content registered, the showcase scene built.
void BM_StartShowcase(benchmark::State& state)
{
    // The engine and back ends live inside the loop, so their destruction at the end of each pass
    // is timed along with the start.
    for (auto _ : state) {
        engine::Engine e;
        app::Options options;
        options.headless = true;
        app::Backends backends;
        std::string error;
        app::AddSystems(e, options, backends, &error);
        content::RegisterAll();
        engine::SceneManager::LoadScene(10);
        e.ApplyPendingSceneChange();
        e.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_StartShowcase)->Unit(benchmark::kMillisecond);

// Unlike BM_StartShowcase, does the start-up and ten frames before the timed loop, which leaves
// only the running scene's frames to measure.
void BM_ShowcaseFrame(benchmark::State& state)
{
    engine::Engine e;
    app::Options options;
    options.headless = true;
    app::Backends backends;
    std::string error;
    app::AddSystems(e, options, backends, &error);
    content::RegisterAll();
    engine::SceneManager::LoadScene(10);
    e.ApplyPendingSceneChange();
    e.RunFrames(10);
    for (auto _ : state)
        e.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMicrosecond);

} // namespace
