// Tween components set up like scene content: played forward and backwards
// by code, with their events; autoplay; several on one object.

#include "engine/tween/TweenComponent.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using TweenComponentTest = sftest::TweenTest;

// Components wake when added to an active object; scene content is set up
// before that, as here.
template <class Setup>
TweenComponent* AddTween(GameObject* go, Setup setup)
{
    const bool active = go->activeSelf();
    go->SetActive(false);
    auto* c = go->AddComponent<TweenComponent>();
    setup(*c);
    go->SetActive(active);
    return c;
}

// Listens to a tween component the way a screen component does.
class Listener : public Component
{
public:
    Ref<TweenComponent> tween;
    int completed = 0;
    int rewound = 0;
    void OnComplete() { ++completed; }
    void OnRewind() { ++rewound; }

protected:
    void OnEnable() override
    {
        tween->onComplete.Add(this, &Listener::OnComplete);
        tween->onRewind.Add(this, &Listener::OnRewind);
    }
    void OnDisable() override
    {
        if (!tween)
            return;
        tween->onComplete.Remove(this, &Listener::OnComplete);
        tween->onRewind.Remove(this, &Listener::OnRewind);
    }
};

TEST_F(TweenComponentTest, CodePlaysItForwardAndBackwardsAndHearsItFinish)
{
    // A panel that slides down into view and back up, kept for the whole scene.
    GameObject* panel = Make("controls", {0, 300, 0});
    panel->SetActive(false);
    auto* tween = AddTween(panel, [](TweenComponent& t) {
        t.kind = TweenComponent::Kind::LocalMoveY;
        t.endFloat = 0.0f;
        t.duration = 0.3f;
        t.ease = Ease::Linear;
        t.autoPlay = false;
        t.autoKill = false;
    });
    auto* listener = panel->AddComponent<Listener>();
    listener->tween = tween;
    panel->SetActive(true);

    Frames(30);
    EXPECT_EQ(panel->transform().localPosition().y, 300.0f) << "waits to be played";
    EXPECT_FALSE(tween->IsPlaying());

    tween->PlayForward();
    EXPECT_TRUE(tween->IsPlaying());
    Frames(9);
    EXPECT_NEAR(panel->transform().localPosition().y, 150.0f, 1e-2f);
    Frames(9);
    EXPECT_EQ(panel->transform().localPosition().y, 0.0f);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(listener->completed, 1);
    EXPECT_EQ(listener->rewound, 0);

    tween->PlayBackwards();
    Frames(18);
    EXPECT_EQ(panel->transform().localPosition().y, 300.0f);
    EXPECT_EQ(listener->completed, 1);
    EXPECT_EQ(listener->rewound, 1);

    tween->PlayForward();
    Frames(18);
    EXPECT_EQ(listener->completed, 2);

    // A component that goes takes its tween with it, and raises nothing more.
    tween->PlayBackwards();
    Frames(3);
    Destroy(tween);
    Frames(30);
    EXPECT_EQ(listener->rewound, 1);
    const float y = panel->transform().localPosition().y;
    Frames(5);
    EXPECT_EQ(panel->transform().localPosition().y, y);
}

TEST_F(TweenComponentTest, FaderPanelsCloseAndOpenByScale)
{
    // Two cover panels, each closing (scale y to 1) forward and opening backwards.
    TweenComponent* panels[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* p = Make(i ? "bottom" : "top");
        p->transform().SetLocalScale({1, 0, 1});
        p->AddComponent<Image>();
        panels[i] = AddTween(p, [](TweenComponent& t) {
            t.kind = TweenComponent::Kind::Scale;
            t.endVector = {1, 1, 1};
            t.duration = 0.5f;
            t.autoPlay = false;
            t.autoKill = false;
        });
    }
    int closed = 0, opened = 0;
    panels[1]->onComplete.Add([&] { ++closed; });
    panels[1]->onRewind.Add([&] { ++opened; });

    for (TweenComponent* p : panels)
        p->PlayForward();
    Frames(30);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(panels[0]->transform().localScale(), glm::vec3(1, 1, 1));
    for (TweenComponent* p : panels)
        p->PlayBackwards();
    Frames(29);
    EXPECT_EQ(opened, 0);
    Frames(1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(panels[1]->transform().localScale(), glm::vec3(1, 0, 1));
}

TEST_F(TweenComponentTest, APopRestartsFromItsStartOnEveryHit)
{
    GameObject* combo = Make("combo");
    auto* pop = AddTween(combo, [](TweenComponent& t) {
        t.kind = TweenComponent::Kind::Scale;
        t.endVector = {1, 1, 1};
        t.duration = 0.2f;
        t.ease = Ease::OutBack;
        t.autoPlay = false;
    });
    combo->transform().SetLocalScale(glm::vec3(0.0f)); // hidden until the first hit
    pop->Restart();
    Frames(12);
    EXPECT_EQ(combo->transform().localScale(), glm::vec3(1.0f));
    pop->Restart(); // the next hit: from nothing again, at once
    EXPECT_EQ(combo->transform().localScale(), glm::vec3(0.0f));
    Frames(6);
    EXPECT_GT(combo->transform().localScale().x, 1.0f) << "out-back overshoots on the way";
    Frames(6);
    pop->PlayBackwards(); // the chain ends: it shrinks away
    Frames(12);
    EXPECT_EQ(combo->transform().localScale(), glm::vec3(0.0f));
}

TEST_F(TweenComponentTest, AutoplayingTemplatesRiseAndFade)
{
    // A floating tip: rises and fades by itself, on a copy of a template.
    Resources::RegisterTemplate("Effect/Tips/heroCostHP", [] {
        GameObject* tip = GameObject::New("heroCostHP");
        tip->AddComponent<Text>()->SetColor({1, 0, 0, 1});
        auto* rise = tip->AddComponent<TweenComponent>();
        rise->id = "rise";
        rise->kind = TweenComponent::Kind::LocalMove;
        rise->endVector = {0, 60, 0};
        rise->relative = true;
        rise->duration = 0.5f;
        auto* fade = tip->AddComponent<TweenComponent>();
        fade->id = "fade";
        fade->kind = TweenComponent::Kind::Fade;
        fade->endFloat = 0.0f;
        fade->delay = 0.25f;
        fade->duration = 0.25f;
        return tip;
    });
    GameObject* tip =
        Instantiate(*Resources::LoadTemplate("Effect/Tips/heroCostHP"), {100, 20, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(TweenComponent::Find(*tip, "fade"), nullptr);
    EXPECT_EQ(TweenComponent::Find(*tip, "fade")->kind, TweenComponent::Kind::Fade);
    EXPECT_EQ(TweenComponent::Find(*tip, "spin"), nullptr);
    Frames(15);
    EXPECT_EQ(tip->GetComponent<Text>()->color().a, 1.0f);
    Frames(15);
    EXPECT_EQ(tip->transform().localPosition(), glm::vec3(100, 80, 0));
    EXPECT_EQ(tip->GetComponent<Text>()->color(), glm::vec4(1, 0, 0, 0));
    EXPECT_FALSE(TweenComponent::Find(*tip, "rise")->tween().IsPlaying());
}

TEST_F(TweenComponentTest, NothingToAnimateIsAContentErrorNotACrash)
{
    sftest::LogCapture log;
    GameObject* go = Make("bare");
    auto* tween = AddTween(go, [](TweenComponent& t) {
        t.kind = TweenComponent::Kind::Fill;
        t.autoPlay = false;
    });
    tween->PlayForward();
    Frames(5);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(log.Count(LogType::Error), 1);

    // A tween of another object: once that object has gone, nothing moves,
    // least of all the object the component sits on.
    GameObject* number = Make("number", {1000, 0, 0});
    GameObject* holder = Make("holder", {5, 5, 0});
    auto* slide = AddTween(holder, [number](TweenComponent& t) {
        t.kind = TweenComponent::Kind::LocalMoveX;
        t.target = number;
        t.endFloat = 194.0f;
        t.duration = 0.3f;
        t.autoPlay = false;
    });
    slide->PlayForward();
    Frames(18);
    EXPECT_EQ(number->transform().localPosition().x, 194.0f);
    Destroy(number);
    Frames(1);
    slide->PlayBackwards();
    slide->Restart();
    Frames(18);
    EXPECT_EQ(holder->transform().localPosition(), glm::vec3(5, 5, 0));
    EXPECT_FALSE(slide->IsPlaying());
    EXPECT_EQ(log.Count(LogType::Error), 1) << "a target that went is no content error";
}

} // namespace
