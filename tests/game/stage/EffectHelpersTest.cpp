// Frame animations and self-removing effects.

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/stage/Animation2D.h"
#include "game/stage/AutoDestroy.h"
#include "game/stage/UIAnimation2D.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Steps Animation2D, UIAnimation2D and AutoDestroy through a set number of frames and checks which
// picture shows and when the object is gone. The four sprites made here carry their index as name
// and widths of 10, 20, 30 and 40, so a picture can be told by its name or by its size. Play runs
// one animation from creation to removal and returns what it showed, for the tests of loop count
// and frame rate. The removal tests hold an engine::Ref instead, which turns false once its object
// is destroyed.
std::vector<std::shared_ptr<engine::Sprite>> Frames4()
{
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (int i = 0; i < 4; ++i) {
        auto s = std::make_shared<engine::Sprite>();
        s->rect = {0, 0, 10 * (i + 1), 20};
        s->name = std::to_string(i);
        out.push_back(s);
    }
    return out;
}

class EffectHelpersTest : public sftest::GameTest
{
protected:
    EffectHelpersTest() { StartArena(); }

    struct Run
    {
        std::vector<int> shown; // frame indices, at each change
        bool playing = true;
        int loop = 0;
    };
    // Steps `frames` frames of `dt` and records every change of picture.
    Run Play(int loop, float fps, int frames, float dt)
    {
        engine::GameObject* go = engine::GameObject::New("fx");
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        auto* a = go->AddComponent<Animation2D>();
        a->sprite.assign(sprites.begin(), sprites.end());
        a->loop = loop;
        a->fps = fps;
        // Starting on frame 0 keeps the first picture from counting as a change; only later
        // switches reach shown.
        r->sprite = sprites[0];
        Run run;
        auto last = r->sprite;
        for (int i = 0; i < frames; ++i) {
            Frames(1, dt);
            if (r->sprite != last) {
                last = r->sprite;
                // The name must stay a plain number, since it is parsed back into the frame index.
                run.shown.push_back(std::stoi(r->sprite->name));
            }
        }
        // Read before the destroy below, after which the component can no longer be used.
        run.playing = a->isPlaying;
        run.loop = a->loop;
        engine::Destroy(go);
        Frames(1);
        return run;
    }
    std::vector<std::shared_ptr<engine::Sprite>> sprites = Frames4();
};

TEST_F(EffectHelpersTest, LoopCountsSayHowManyTimesTheFramesPlay)
{
    using V = std::vector<int>;
    // At 10 fps a period is 0.1 s, so steps of 0.04 s pass it on every third frame, at 0.12 s.
    // Thirty frames leave room for ten changes, so seeing just four shows that the animation
    // stopped.
    const Run once = Play(1, 10, 30, 0.04f);
    EXPECT_EQ(once.shown, (V{1, 2, 3, 0})) << "frame 0 shows last, then it stops";
    EXPECT_FALSE(once.playing);

    const Run twice = Play(2, 10, 40, 0.04f);
    EXPECT_EQ(twice.shown, (V{1, 2, 3, 0, 1, 2, 3, 0}));
    EXPECT_FALSE(twice.playing);

    for (const int forever : {0, -1, -5}) {
        const Run r = Play(forever, 10, 90, 0.04f);
        // 90 frames / 3 per change = 30. The time left over at a change is dropped; carried on,
        // 3.6 s would give about 36 changes.
        EXPECT_EQ(r.shown.size(), 30u) << forever;
        EXPECT_TRUE(r.playing) << forever;
        // A loop count of 0 also ends up negative, so it does not keep the value it was given.
        EXPECT_LT(r.loop, 0) << forever;
    }
}

TEST_F(EffectHelpersTest, EachChangeNeedsMoreThanOneFramePeriod)
{
    // At exactly one period a frame, a change comes every other frame.
    EXPECT_EQ(Play(-1, 10, 10, 0.1f).shown.size(), 5u);
    // A frame time of several periods still advances one frame.
    EXPECT_EQ(Play(-1, 10, 6, 0.25f).shown, (std::vector<int>{1, 2, 3, 0, 1, 2}));
    // fps 0 never advances.
    EXPECT_TRUE(Play(1, 0, 20, 0.25f).shown.empty());
}

TEST_F(EffectHelpersTest, TheLastPlayCanRemoveItsObject)
{
    engine::GameObject* go = engine::GameObject::New("fx");
    go->AddComponent<engine::SpriteRenderer>();
    auto* a = go->AddComponent<Animation2D>();
    a->sprite.assign(sprites.begin(), sprites.end());
    a->useDestroy = true;
    const engine::Ref<engine::GameObject> ref(go);
    // Loop and fps keep their defaults here. Eleven frames hold the changes at frames 3, 6 and 9;
    // the fourth, back to frame 0, falls on frame 12.
    Frames(3 * 4 - 1, 0.04f);
    EXPECT_TRUE(ref) << "three changes so far";
    Frames(3, 0.04f);
    EXPECT_FALSE(ref) << "gone on the frame of the fourth change";
}

TEST_F(EffectHelpersTest, TheInterfaceTwinTakesEachFramesNativeSize)
{
    engine::GameObject* canvas = engine::GameObject::New("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::New("icon", &canvas->transform());
    auto* image = go->AddComponent<engine::Image>();
    auto* a = go->AddComponent<UIAnimation2D>();
    a->sprite.assign(sprites.begin(), sprites.end());
    a->SetNetiveSize = true;
    a->loop = 1;
    a->useDestroy = true;
    Frames(3, 0.04f);
    EXPECT_EQ(image->sprite, sprites[1]);
    // The first change, at 0.12 s, shows sprite 1, whose rect is 20 by 20.
    EXPECT_EQ(image->rectTransform().size(), glm::vec2(20.0f, 20.0f));
    const engine::Ref<engine::GameObject> ref(go);
    Frames(9, 0.04f);
    EXPECT_FALSE(ref);
}

TEST_F(EffectHelpersTest, AutoDestroyRemovesItsObjectAfterItsTimeUnlessTold)
{
    engine::GameObject* timed = engine::GameObject::New("timed");
    timed->AddComponent<AutoDestroy>()->time = 0.5f;
    engine::GameObject* kept = engine::GameObject::New("kept");
    kept->AddComponent<AutoDestroy>()->useTime = false;
    const engine::Ref<engine::GameObject> t(timed), k(kept);
    // The 0.5 s must run out after frame 28 and by frame 32 at the default frame time.
    Frames(28);
    EXPECT_TRUE(t);
    Frames(4);
    EXPECT_FALSE(t);
    Frames(300);
    EXPECT_TRUE(k);
    kept->SendMessage("DestroyThis");
    Frames(1);
    EXPECT_FALSE(k);
}

TEST_F(EffectHelpersTest, TheHitSparkPlaysOnceAndGoes)
{
    for (const char* path :
         {"Effect/HitSpark", "Effect/HitSpark_Boss", "Effect/AI_DamageEffect", "Effect/Hero_DamageEffect"}) {
        const auto t = engine::Resources::LoadTemplate(path);
        // Stops the test on a missing template, which the next line would dereference.
        ASSERT_TRUE(t) << path;
        const engine::Ref<engine::GameObject> spark(engine::Instantiate(*t));
        ASSERT_TRUE(spark->GetComponent<Animation2D>()) << path;
        Frames(31);
        EXPECT_FALSE(spark) << path;
    }
}

} // namespace
