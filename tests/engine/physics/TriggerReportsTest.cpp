// Trigger reports: enter, stay once per step, exit; switching colliders on and
// off while overlapping; colliders of one body; who hears a report; handlers
// that destroy or deactivate what they touch.

#include "tests/engine/physics/PhysicsTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace physicstest;

namespace {

using TriggerReportsTest = PhysicsTest;

TEST_F(TriggerReportsTest, OverlapReportsEnterThenOneStayPerStepThenExit)
{
    GameObject* volume = Volume("volume", {0, 0.9f});
    GameObject* hero = Fighter("hero", {5, 0});
    Steps(2);
    EXPECT_TRUE(Log(volume).entries.empty());

    MoveTo(hero, {0, 0}); // walking moves the transform, not the body
    Steps(1);
    EXPECT_EQ(Log(volume).Kinds(), "ES");
    EXPECT_EQ(Log(volume).entries.front().other, "hero.body");
    Steps(3);
    Frames(1, 2 * kStep); // one frame, two physics steps
    EXPECT_EQ(Log(volume).Kinds(), "ESSSSSS");
    Frames(1, 0.01f); // a frame with no physics step reports nothing
    EXPECT_EQ(Log(volume).Count('S'), 6);

    // Both sides hear it: the collider's own object and its body's object.
    GameObject* body = &hero->transform().GetChild(0)->gameObject();
    EXPECT_EQ(Log(body).Kinds(), "ESSSSSS");
    EXPECT_EQ(Log(hero).Kinds(), "ESSSSSS");
    EXPECT_EQ(Log(hero).entries.front().other, "volume");

    MoveTo(hero, {5, 0});
    Steps(1);
    EXPECT_EQ(Log(volume).Kinds(), "ESSSSSSX");
    EXPECT_EQ(Log(hero).Kinds(), "ESSSSSSX");
    Steps(3);
    EXPECT_EQ(Log(volume).entries.size(), 8u);
}

// Every way of switching one side off and on again, with what each side hears.
TEST_F(TriggerReportsTest, SwitchingOnWhileOverlappingEntersAndSwitchingOffExitsAtOnce)
{
    struct Case
    {
        const char* what;
        std::function<void(GameObject* volume, GameObject* fighter, bool on)> set;
        const char* volumeHears;  // after: on, one step, off
        const char* fighterHears; // the fighter's body collider object
    };
    const auto child = [](GameObject* f) { return &f->transform().GetChild(0)->gameObject(); };
    const std::vector<Case> cases = {
        {"volume collider enabled", [](GameObject* v, GameObject*, bool on) { Col(v).SetEnabled(on); }, "ESX",
         "ESX"},
        {"volume object activated", [](GameObject* v, GameObject*, bool on) { v->SetActive(on); }, "ES",
         "ESX"},
        {"fighter activated", [](GameObject*, GameObject* f, bool on) { f->SetActive(on); }, "ESX", "ES"},
        {"fighter body collider enabled",
         [child](GameObject*, GameObject* f, bool on) { Col(child(f)).SetEnabled(on); }, "ESX", "ESX"},
        {"fighter body object activated",
         [child](GameObject*, GameObject* f, bool on) { child(f)->SetActive(on); }, "ESX", "ES"},
        {"fighter rigidbody enabled",
         [](GameObject*, GameObject* f, bool on) { f->GetComponent<Rigidbody2D>()->SetEnabled(on); }, "ESX",
         "ESX"},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 10; // each case far from the others
        GameObject* volume = Volume("volume", {x, 0.9f});
        GameObject* fighter = Fighter("fighter", {x, 0});
        TriggerLog& heard = Log(child(fighter));
        c.set(volume, fighter, false);
        Steps(2);
        EXPECT_TRUE(Log(volume).entries.empty());
        EXPECT_TRUE(heard.entries.empty());

        c.set(volume, fighter, true);
        Steps(1);
        EXPECT_EQ(Log(volume).Kinds(), "ES");
        EXPECT_EQ(heard.Kinds(), "ES");

        c.set(volume, fighter, false); // no step needed: the exit comes at once
        EXPECT_EQ(Log(volume).Kinds(), c.volumeHears);
        EXPECT_EQ(heard.Kinds(), c.fighterHears);
        Steps(2);
        EXPECT_EQ(Log(volume).Kinds(), c.volumeHears) << "no stay once switched off";

        c.set(volume, fighter, true);
        Steps(1);
        EXPECT_EQ(Log(volume).Kinds(), std::string(c.volumeHears) + "ES");
        EXPECT_EQ(Log(volume).Count('E', "fighter.body"), 2);
    }
}

TEST_F(TriggerReportsTest, DestroyingEitherSideReportsExitToTheOther)
{
    struct Case
    {
        const char* what;
        std::function<void(GameObject* volume, GameObject* fighter)> destroy;
        const char* volumeHears;  // null: gone
        const char* fighterHears; // the fighter's body collider object; null: gone
        int bodiesGone;
        const char* volumeLater; // after two more steps
    };
    const auto child = [](GameObject* f) { return &f->transform().GetChild(0)->gameObject(); };
    const std::vector<Case> cases = {
        {"volume object", [](GameObject* v, GameObject*) { Destroy(v); }, nullptr, "ESX", 1, nullptr},
        {"volume collider", [](GameObject* v, GameObject*) { Destroy(&Col(v)); }, "ESX", "ESX", 1, "ESX"},
        {"fighter", [](GameObject*, GameObject* f) { Destroy(f); }, "ESX", nullptr, 1, "ESX"},
        {"fighter body object", [child](GameObject*, GameObject* f) { Destroy(child(f)); }, "ESX", nullptr, 0,
         "ESX"},
        // Its collider is left with no body above it: it gets one of its own and overlaps again.
        {"fighter rigidbody", [](GameObject*, GameObject* f) { Destroy(f->GetComponent<Rigidbody2D>()); },
         "ESX", "ESX", 1, "ESXESS"},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 10;
        const Ref<GameObject> volume = Volume("volume", {x, 0.9f});
        GameObject* fighter = Fighter("fighter", {x, 0});
        const Ref<GameObject> fighterBody = child(fighter);
        Steps(1);
        ASSERT_EQ(Log(volume.Get()).Kinds(), "ES");
        const int bodiesBefore = world.bodyCount();

        c.destroy(volume.Get(), fighter);
        Frames(1, 0.0f); // destruction happens at the end of the frame; no step
        ASSERT_EQ(c.volumeHears != nullptr, static_cast<bool>(volume));
        ASSERT_EQ(c.fighterHears != nullptr, static_cast<bool>(fighterBody));
        if (volume) {
            EXPECT_EQ(Log(volume.Get()).Kinds(), c.volumeHears);
        }
        if (fighterBody) {
            EXPECT_EQ(Log(fighterBody.Get()).Kinds(), c.fighterHears);
        }
        EXPECT_EQ(world.bodyCount(), bodiesBefore - c.bodiesGone);
        Steps(2);
        if (volume) {
            EXPECT_EQ(Log(volume.Get()).Kinds(), c.volumeLater);
        }
    }
}

TEST_F(TriggerReportsTest, CollidersOfOneBodyNeverReportEachOther)
{
    GameObject* hero = Fighter("hero", {0, 0});
    // A fist volume overlapping the body collider, a collider on the body's own
    // object, and one further down the tree: all the same body.
    GameObject* fist = Volume("fist", {0.2f, 1.2f}, {0.6f, 0.3f}, &hero->transform());
    GameObject* spark = Volume("spark", {0, 0}, {0.4f, 0.4f}, &fist->transform());
    auto* round = hero->AddComponent<CircleCollider2D>();
    round->SetIsTrigger(true);
    round->SetRadius(1.0f);
    round->SetOffset({0, 1});
    Steps(3);
    EXPECT_TRUE(Log(hero).entries.empty());
    EXPECT_TRUE(Log(fist).entries.empty());
    EXPECT_TRUE(Log(spark).entries.empty());
    EXPECT_EQ(Col(fist).attachedRigidbody(), hero->GetComponent<Rigidbody2D>());
    EXPECT_EQ(Col(spark).attachedRigidbody(), hero->GetComponent<Rigidbody2D>());

    // A body nested under another is a body of its own and meets its parent's colliders.
    GameObject* pet = GameObject::New("pet", &hero->transform());
    pet->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    Volume("pet.body", {0, 1}, {0.3f, 0.3f}, &pet->transform());
    // A stranger overlapping everything hears every collider once.
    GameObject* stranger = Volume("stranger", {0, 1}, {3, 3});
    Steps(1);
    const TriggerLog& s = Log(stranger);
    EXPECT_EQ(s.Count('E'), 5);
    EXPECT_EQ(s.Count('E', "hero"), 1);
    EXPECT_EQ(s.Count('E', "hero.body"), 1);
    EXPECT_EQ(s.Count('E', "fist"), 1);
    EXPECT_EQ(s.Count('E', "spark"), 1);
    EXPECT_EQ(s.Count('E', "pet.body"), 1);
    // The hero's object hears its four colliders and the pet's against them.
    EXPECT_EQ(Log(hero).Count('E', "stranger"), 4);
    EXPECT_EQ(Log(hero).Count('E', "pet.body"), 4);
    EXPECT_EQ(Log(fist).Count('E'), 2); // stranger and pet.body
}

// A listener that notes the tag and the body of what touched it.
class TagLog : public Component
{
public:
    std::vector<std::string> seen;
    void OnTriggerEnter2D(Collider2D& other) override
    {
        const Rigidbody2D* rb = other.attachedRigidbody();
        seen.push_back(other.tag() + "@" + (rb ? rb->gameObject().name() : std::string("-")));
    }
};

TEST_F(TriggerReportsTest, TwoCollidersOnChildObjectsOfOneFighterAreTwoReports)
{
    GameObject* boss = Fighter("boss", {0, 0}, "AI");
    GameObject* leg = Volume("boss.leg", {0, 0.1f}, {0.5f, 0.2f}, &boss->transform());
    leg->SetTag("AILeg");
    GameObject* volume = Volume("volume", {0, 0.5f}, {1, 1.5f});
    auto* tags = volume->AddComponent<TagLog>();
    Steps(1);
    EXPECT_EQ(tags->seen, (std::vector<std::string>{"AI@boss", "AILeg@boss"}));
    EXPECT_EQ(Log(volume).Count('E'), 2);
    EXPECT_EQ(Log(boss).Count('E', "volume"), 2); // the body's object hears both
    EXPECT_EQ(Log(leg).Kinds(), "ES");
    EXPECT_TRUE(Col(leg).IsTouching(Col(volume)));
    EXPECT_TRUE(Col(volume).IsTouching(Col(leg)));
}

// Does something when it touches a fighter's body collider, on enter or on stay.
class Reaction : public Component
{
public:
    std::function<void(Reaction& self, Collider2D& other)> onEnter;
    std::function<void(Reaction& self, Collider2D& other)> onStay;
    void OnTriggerEnter2D(Collider2D& other) override
    {
        if (onEnter && other.CompareTag("AI"))
            onEnter(*this, other);
    }
    void OnTriggerStay2D(Collider2D& other) override
    {
        if (onStay && other.CompareTag("AI"))
            onStay(*this, other);
    }
};

// Each listener hears, per other collider, enter, stays and at most one exit, in that order.
void ExpectWellFormed(const TriggerLog& log)
{
    std::vector<std::string> inside;
    for (const auto& e : log.entries) {
        const bool in = std::find(inside.begin(), inside.end(), e.other) != inside.end();
        if (e.kind == 'E') {
            EXPECT_FALSE(in) << "enter twice from " << e.other;
            inside.push_back(e.other);
        } else {
            EXPECT_TRUE(in) << e.kind << " without enter from " << e.other;
            if (e.kind == 'X')
                std::erase(inside, e.other);
        }
    }
}

TEST_F(TriggerReportsTest, HandlersMayDestroyOrDeactivateWhatTheyTouch)
{
    struct Case
    {
        const char* what;
        std::function<void(Reaction&, Collider2D&)> enter;
        std::function<void(Reaction&, Collider2D&)> stay;
    };
    const std::vector<Case> cases = {
        {"destroy the other object", [](Reaction&, Collider2D& o) { Destroy(&o.gameObject()); }, nullptr},
        {"destroy the other fighter",
         [](Reaction&, Collider2D& o) { Destroy(&o.transform().root().gameObject()); }, nullptr},
        {"deactivate the other object", [](Reaction&, Collider2D& o) { o.gameObject().SetActive(false); },
         nullptr},
        {"switch the other collider off", [](Reaction&, Collider2D& o) { o.SetEnabled(false); }, nullptr},
        {"destroy itself", [](Reaction& r, Collider2D&) { Destroy(&r.gameObject()); }, nullptr},
        {"deactivate itself", [](Reaction& r, Collider2D&) { r.gameObject().SetActive(false); }, nullptr},
        {"destroy the other on stay", nullptr, [](Reaction&, Collider2D& o) { Destroy(&o.gameObject()); }},
        {"deactivate the other on stay", nullptr,
         [](Reaction&, Collider2D& o) { o.gameObject().SetActive(false); }},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 10;
        // Two volumes and two fighters all overlapping; the reacting component
        // sits between the collider and the listener on the first volume.
        GameObject* volume = GameObject::New("volume");
        volume->transform().SetLocalPosition({x, 0.9f, 0});
        volume->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        auto* reaction = volume->AddComponent<Reaction>();
        reaction->onEnter = c.enter;
        reaction->onStay = c.stay;
        volume->AddComponent<TriggerLog>();
        const Ref<GameObject> second = Volume("second", {x, 0.9f});
        GameObject* a = Fighter("a", {x, 0});
        GameObject* b = Fighter("b", {x + 0.1f, 0});
        const std::vector<Ref<GameObject>> all = {volume, second.Get(),
                                                  a,      &a->transform().GetChild(0)->gameObject(),
                                                  b,      &b->transform().GetChild(0)->gameObject()};
        Steps(4);
        for (const auto& go : all)
            if (go)
                ExpectWellFormed(Log(go.Get()));
        // The bystander goes on hearing whatever is left.
        if (second) {
            EXPECT_GT(Log(second.Get()).Count('S'), 0);
        }
        for (const auto& go : all)
            if (go && go->activeSelf())
                go->SetActive(false);
    }
}

} // namespace
