// Cutout figures: parts drawn by the figure's renderer, in one piece of the
// sorted list, mirrored with the fighter, tinted by the body, moved by their
// transforms; and frame switching by the animated property "frame".

#include "engine/core/GameObject.h"
#include "engine/render/CutoutPart.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kEps = 1e-4f;

std::shared_ptr<Sprite> MakeSprite(int w, int h, glm::vec2 pivot, const char* name)
{
    auto tex = std::make_shared<Texture>(
        w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255), name);
    return Sprite::FromTexture(tex, pivot, 100.0f, name);
}

class FigureTest : public sftest::EngineTest
{
protected:
    FigureTest() { render = &engine().AddSystem<RenderSystem>(std::make_unique<NullRenderBackend>()); }

    // A fighter root with a "body" renderer and a small tree of parts:
    // torso (order 1) > arm (order 2) > fist (order 3), and a leg (order 0).
    struct Figure
    {
        GameObject* root;
        SpriteRenderer* body;
        CutoutPart* torso;
        CutoutPart* arm;
        CutoutPart* fist;
        CutoutPart* leg;
    };
    Figure MakeFigure(const char* name, int sortingOrder)
    {
        Figure f{};
        f.root = GameObject::New(name);
        GameObject* body = GameObject::New("body", &f.root->transform());
        f.body = body->AddComponent<SpriteRenderer>();
        f.body->sortingOrder = sortingOrder;
        f.torso = AddPart("torso", body, {0, 1}, 1, MakeSprite(40, 60, {0.5f, 0.0f}, "torso"));
        f.arm = AddPart("arm", &f.torso->gameObject(), {0, 0.5f}, 2, MakeSprite(10, 30, {0.5f, 1.0f}, "arm"));
        f.fist =
            AddPart("fist", &f.arm->gameObject(), {0, -0.3f}, 3, MakeSprite(10, 10, {0.5f, 0.5f}, "fist"));
        f.leg = AddPart("leg", body, {0, 1}, 0, MakeSprite(14, 100, {0.5f, 1.0f}, "leg"));
        return f;
    }
    CutoutPart* AddPart(const char* name, GameObject* parent, glm::vec2 at, int order,
                        std::shared_ptr<Sprite> s)
    {
        GameObject* go = GameObject::New(name, &parent->transform());
        go->transform().SetLocalPosition({at, 0});
        auto* p = go->AddComponent<CutoutPart>();
        p->sprite = std::move(s);
        p->partOrder = order;
        return p;
    }
    std::vector<std::string> DrawnNames()
    {
        std::vector<std::string> out;
        for (const DrawItem& i : render->BuildList().items())
            out.push_back(i.sprite ? i.sprite->name : "?");
        return out;
    }
    const DrawItem* ItemOf(const Sprite* s)
    {
        for (const DrawItem& i : render->list().items())
            if (i.sprite == s)
                return &i;
        return nullptr;
    }
    RenderSystem* render = nullptr;
};

TEST_F(FigureTest, PartsDrawBackToFrontAsOnePieceOfTheList)
{
    // B is registered first but stands in front (order 1); A's parts must all
    // come before any of B's, though part orders overlap.
    Figure b = MakeFigure("B", 1);
    Figure a = MakeFigure("A", 0);
    (void)a;
    auto* wall = GameObject::New("wall")->AddComponent<SpriteRenderer>();
    wall->sprite = MakeSprite(4, 4, {0.5f, 0.5f}, "wall");
    wall->sortingLayer = SortingLayer::BackGround;
    wall->sortingOrder = 100;

    const std::vector<std::string> figure = {"leg", "torso", "arm", "fist"};
    std::vector<std::string> expected = {"wall"};
    for (int k = 0; k < 2; ++k)
        expected.insert(expected.end(), figure.begin(), figure.end());
    EXPECT_EQ(DrawnNames(), expected);
    const auto& items = render->list().items();
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_EQ(items[i].order, 0);
    for (std::size_t i = 5; i < 9; ++i)
        EXPECT_EQ(items[i].stableKey, b.body->drawKey());

    // Two figures at the same order still do not interleave: the earlier one draws first, whole.
    b.body->sortingOrder = 0;
    EXPECT_EQ(DrawnNames(), expected);
    EXPECT_EQ(render->list().items()[1].stableKey, b.body->drawKey());

    // Reordering parts reorders only within the figure; ties keep hierarchy order.
    b.leg->partOrder = 5;
    b.fist->partOrder = 1; // ties with the torso, which comes first in the hierarchy
    const std::vector<std::string> names = DrawnNames();
    EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.begin() + 5),
              (std::vector<std::string>{"torso", "fist", "arm", "leg"}));
}

TEST_F(FigureTest, PartsAreTintedByTheBodyAndSkippedWhenHidden)
{
    Figure f = MakeFigure("F", 0);
    f.body->color = {1.0f, 0.5f, 0.5f, 0.8f};
    f.arm->color = {0.5f, 1.0f, 1.0f, 1.0f};
    render->BuildList();
    const DrawItem* arm = ItemOf(f.arm->sprite.get());
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->color, glm::vec4(0.5f, 0.5f, 0.5f, 0.8f));

    f.arm->gameObject().SetActive(false); // the fist under it goes too
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"leg", "torso"}));
    f.arm->gameObject().SetActive(true);
    f.leg->SetEnabled(false);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"torso", "arm", "fist"}));
    f.body->color.a = 0.0f; // a see-through body hides the whole figure
    EXPECT_TRUE(DrawnNames().empty());
}

TEST_F(FigureTest, PartsFollowTheirJointsAndMirrorWithTheFighter)
{
    Figure f = MakeFigure("F", 0);
    f.root->transform().SetPosition({2, -1, 0});
    // Raise the arm forward: a quarter turn at the shoulder puts the fist in front of it.
    f.arm->transform().SetLocalEulerAngles({0, 0, 90});
    render->BuildList();
    auto winding = [](const DrawItem& i) {
        const glm::vec2 a = i.corners[1] - i.corners[0], b = i.corners[3] - i.corners[0];
        return a.x * b.y - a.y * b.x;
    };
    const DrawItem* fist = ItemOf(f.fist->sprite.get());
    ASSERT_TRUE(fist);
    // Shoulder at (2, -1 + 1 + 0.5); the forearm's 0.3 now points along +x.
    EXPECT_GT(winding(*fist), 0.0f);
    const glm::vec2 centre = (fist->corners[0] + fist->corners[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 2.3f, kEps);
    EXPECT_NEAR(centre.y, 0.5f, kEps);

    // Facing left: scale (-1, 1, 0) on the fighter mirrors every part about its x.
    f.root->transform().SetLocalScale({-1, 1, 0});
    render->BuildList();
    fist = ItemOf(f.fist->sprite.get());
    const glm::vec2 mirrored = (fist->corners[0] + fist->corners[2]) * 0.5f;
    EXPECT_NEAR(mirrored.x, 1.7f, kEps);
    EXPECT_NEAR(mirrored.y, 0.5f, kEps);
    // The corners' winding turns over too, so the picture itself is drawn mirrored.
    EXPECT_LT(winding(*fist), 0.0f);

    // The body's flipX mirrors the figure the same way.
    f.root->transform().SetLocalScale({1, 1, 1});
    f.body->flipX = true;
    render->BuildList();
    fist = ItemOf(f.fist->sprite.get());
    EXPECT_NEAR(((fist->corners[0] + fist->corners[2]) * 0.5f).x, 1.7f, kEps);

    // The renderer's bounds cover the whole figure: leg from y -1 down 1 unit, torso up 0.6.
    const Bounds b = f.body->bounds();
    EXPECT_NEAR(b.min.y, -1.0f, kEps);
    EXPECT_NEAR(b.max.y, 0.6f, kEps);
}

TEST_F(FigureTest, FrameAnimationSwitchesPictures)
{
    auto* r = GameObject::New("spark")->AddComponent<SpriteRenderer>();
    for (const char* n : {"f0", "f1", "f2"})
        r->frames.push_back(MakeSprite(2, 2, {0.5f, 0.5f}, n));
    r->sprite = r->frames[0];
    EXPECT_TRUE(r->SetAnimatedProperty("frame", 2.0f));
    EXPECT_EQ(r->sprite, r->frames[2]);
    EXPECT_TRUE(r->SetAnimatedProperty("frame", 0.9999f)); // curve noise still means frame 1
    EXPECT_EQ(r->sprite, r->frames[1]);
    EXPECT_TRUE(r->SetAnimatedProperty("frame", 7.0f)); // out of range: keeps the picture
    EXPECT_EQ(r->sprite, r->frames[1]);
    EXPECT_TRUE(r->SetAnimatedProperty("color.a", 0.25f));
    EXPECT_FLOAT_EQ(r->color.a, 0.25f);
    EXPECT_FALSE(r->SetAnimatedProperty("frames", 1.0f));
    // Through the component interface, as a clip curve reaches it.
    Component* c = r;
    c->SetAnimatedProperty("frame", 0.0f);
    EXPECT_EQ(render->BuildList().items().at(0).sprite, r->frames[0].get());
}

} // namespace
