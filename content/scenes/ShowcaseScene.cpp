// The developer showcase (build index 10): a street drawn by code, sprites on
// the three sorting layers, two cutout fighters posed and breathing, a
// blinking sign switched by its frames, and interface items drawn straight
// into the draw list: bars, a radial cooldown cover, a vertical fill, texts.

#include "content/Math.h"
#include "content/art/ShowcaseArt.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShowcaseWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CutoutPart.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <string>
#include <vector>

namespace content {
namespace {

using engine::CutoutPart;
using engine::DrawItem;
using engine::DrawList;
using engine::DrawSpace;
using engine::GameObject;
using engine::Ref;
using engine::SortingLayer;
using engine::SpriteRenderer;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// Breathing and guard sway: each joint swings about its pose angle.
class ShowcaseMotion : public engine::Component
{
public:
    // One joint's motion. The pose and amplitude are in degrees, the phase in radians.
    struct Swing
    {
        // A checked reference: Update skips the joint when Get returns null.
        Ref<GameObject> joint;
        float pose, amplitude, phase;
    };
    std::vector<Swing> swings;
    // At 0.85 swings a second, one breath takes about 1.18 seconds.
    float rate = 0.85f; // swings a second
    // The sign shows frame 1 for the first 0.9 seconds of every 1.3 and frame 0 for the other 0.4.
    // At t = 1.0 it is on frame 0, and at t = 2.0 (0.7 into the second round) on frame 1.
    Ref<SpriteRenderer> sign;

protected:
    void Update() override
    {
        // Angles are computed afresh from the clock rather than added up, so a skipped or long
        // frame causes no drift from the pose.
        const float t = engine::Time::time();
        for (const Swing& s : swings)
            if (GameObject* go = s.joint.Get())
                go->transform().SetLocalEulerAngles(
                    {0, 0, s.pose + s.amplitude * std::sin(kTwoPi * rate * t + s.phase)});
        // The sign flickers the way clips step frames: through the animated property.
        if (SpriteRenderer* r = sign.Get())
            r->SetAnimatedProperty("frame", std::fmod(t, 1.3f) < 0.9f ? 1.0f : 0.0f);
    }
};

// Interface items straight into the draw list, in canvas units.
class ShowcaseHud : public engine::Drawable
{
public:
    // Assigned by the scene's builder after construction, and read on each Submit. The bars pass
    // no sprite at all and are drawn as plain coloured quads.
    ShowcaseArt::SpritePtr panel, disc, ring;

    ShowcaseHud()
    {
        // Sets the style the labels share. It overwrites the outline width, so the title and
        // caption must set their own widths after this call.
        auto outlined = [](engine::TextBlock& b, float size, engine::TextAnchor a) {
            b.fontSize = size;
            b.alignment = a;
            b.outlineColor = {0.05f, 0.04f, 0.08f, 1.0f};
            b.outlineWidth = 2.0f;
        };
        m_hero.runs = {{"HERO", vec4(1.0f)}};
        outlined(m_hero, 26, engine::TextAnchor::MiddleLeft);
        m_rival.runs = {{"SHADOW", vec4(0.78f, 0.84f, 1.0f, 1.0f)}};
        outlined(m_rival, 26, engine::TextAnchor::MiddleRight);
        m_timer.runs = {{"90", vec4(1.0f)}};
        outlined(m_timer, 56, engine::TextAnchor::MiddleCenter);
        m_title.runs = {{"STREET", vec4(1.0f)}, {"FIGHT", vec4(0.95f, 0.2f, 0.16f, 1.0f)}};
        outlined(m_title, 44, engine::TextAnchor::LowerLeft);
        m_title.outlineWidth = 3.0f;
        m_caption.runs = {
            {"Engine showcase: cutout fighters drawn by their body renderer, three sorting layers, "
             "fills, clipping and ",
             vec4(0.95f, 0.95f, 0.95f, 1.0f)},
            {"coloured", vec4(1.0f, 0.8f, 0.25f, 1.0f)},
            {" text.", vec4(0.95f, 0.95f, 0.95f, 1.0f)}};
        outlined(m_caption, 18, engine::TextAnchor::UpperLeft);
        m_caption.wrap = true;
        m_caption.outlineWidth = 1.5f;
        m_cooldown.runs = {{"3", vec4(1.0f)}};
        outlined(m_cooldown, 40, engine::TextAnchor::MiddleCenter);
        m_skill.runs = {{"SKILL", vec4(1.0f)}};
        outlined(m_skill, 16, engine::TextAnchor::MiddleCenter);
    }

    void Submit(DrawList& list) override
    {
        // Restarting the count gives the items the same sub-orders on each Submit, in the order
        // they are added; what is added later lies on top.
        m_sub = 0;
        m_list = &list;
        const float t = engine::Time::time();
        // The hero's health wavers between 0.68 and 0.76 to show the bar moving.
        const float hp = 0.72f + 0.04f * std::sin(t * 1.7f);
        // The cover goes round once every four seconds, wrapping from just under 1 back to 0.
        const float cover = std::fmod(0.175f + t * 0.25f, 1.0f); // 0.3 at half a second
        // The cover's remaining share in whole seconds, rounded up. A cover of 0.3 leaves 0.7 * 4
        // = 2.8, shown as 3. As the cover stays below 1, the number runs from 4 down to 1 and does
        // not reach 0.
        m_cooldown.runs[0].text = std::to_string(static_cast<int>(std::ceil((1.0f - cover) * 4.0f)));

        // The two fighters' panels: HP red, MP blue; the rival's fill from the right.
        Quad({30, 626}, {450, 706}, panel.get(), {0.04f, 0.05f, 0.09f, 0.62f});
        Text({48, 646}, {150, 686}, m_hero);
        Bar({156, 670}, {434, 692}, {0.88f, 0.13f, 0.11f, 1}, hp, 0);
        Bar({156, 646}, {434, 660}, {0.22f, 0.52f, 1.0f, 1}, 0.45f, 0);
        Quad({830, 626}, {1250, 706}, panel.get(), {0.04f, 0.05f, 0.09f, 0.62f});
        Text({1110, 646}, {1232, 686}, m_rival);
        Bar({846, 670}, {1092, 692}, {0.88f, 0.13f, 0.11f, 1}, 0.9f, 1);
        Bar({846, 646}, {1092, 660}, {0.22f, 0.52f, 1.0f, 1}, 0.6f, 1);
        Text({560, 628}, {720, 712}, m_timer);

        // A skill button under its radial cooldown cover, and a charge gauge filling upwards.
        Button({1150, 118}, 74, {0.96f, 0.52f, 0.14f, 1});
        // The half size of 70 is the button's radius of 74 less its 4-unit rim, so the cover hides
        // the coloured disc and leaves the rim visible.
        DrawItem c =
            Item({1150 - 70, 118 - 70}, {1150 + 70, 118 + 70}, disc.get(), {0.02f, 0.02f, 0.05f, 0.62f});
        c.fill = engine::FillMethod::Radial360;
        c.fillOrigin = 2;
        c.fillAmount = cover;
        Add(c);
        Text({1090, 88}, {1210, 148}, m_cooldown);
        Button({1000, 66}, 50, {0.2f, 0.55f, 0.95f, 1});
        DrawItem g = Item({1000 - 47, 66 - 47}, {1000 + 47, 66 + 47}, disc.get(), {0.65f, 0.9f, 1.0f, 0.55f});
        g.fill = engine::FillMethod::Vertical;
        // The gauge's level sways between 0.15 and 0.35.
        g.fillAmount = 0.25f + 0.1f * std::sin(t * 2.0f);
        Add(g);
        Text({950, 46}, {1050, 86}, m_skill);

        // Title and caption, the caption clipped to its panel.
        Text({34, 96}, {600, 150}, m_title);
        Quad({26, 22}, {600, 94}, panel.get(), {0.04f, 0.05f, 0.09f, 0.55f});
        // The text wraps within its own box, while the clip rectangle reaches 10 units further to
        // either side, so just lines too many for the height are cut off. The clip is given as
        // left, bottom, right, top and lies inside the panel.
        DrawItem cap = TextItem({40, 26}, {586, 90}, m_caption);
        cap.clip = true;
        cap.clipRect = {30, 26, 596, 90};
        Add(cap);
    }

private:
    // The corners run from lower left to lower right, upper right and upper left, with y pointing
    // up. The sub-order is left to Add.
    DrawItem Item(vec2 lo, vec2 hi, const engine::Sprite* s, vec4 color) const
    {
        DrawItem i;
        i.space = DrawSpace::Canvas;
        i.stableKey = drawKey();
        i.corners = {vec2{lo.x, lo.y}, vec2{hi.x, lo.y}, vec2{hi.x, hi.y}, vec2{lo.x, hi.y}};
        i.sprite = s;
        i.color = color;
        return i;
    }
    // The item stores the block's address, not a copy. The blocks passed in are therefore members,
    // which outlive the call; a temporary would leave the item pointing at nothing.
    DrawItem TextItem(vec2 lo, vec2 hi, const engine::TextBlock& b) const
    {
        DrawItem i = Item(lo, hi, nullptr, vec4(1));
        i.kind = DrawItem::Kind::Text;
        i.text = &b;
        return i;
    }
    // Takes the item by value so that it can stamp the next sub-order on it. It relies on Submit
    // having set m_list and reset m_sub.
    void Add(DrawItem i)
    {
        i.subOrder = m_sub++;
        m_list->Add(i);
    }
    void Quad(vec2 lo, vec2 hi, const engine::Sprite* s, vec4 color) { Add(Item(lo, hi, s, color)); }
    void Text(vec2 lo, vec2 hi, const engine::TextBlock& b) { Add(TextItem(lo, hi, b)); }
    // Layers a bar from back to front: a dark border 2 units wide, a dim track, the fill and a
    // highlight. The amount is a share from 0 to 1; origin 0 fills from the left and 1 from the
    // right.
    void Bar(vec2 lo, vec2 hi, vec4 color, float amount, int origin)
    {
        Quad(lo - vec2(2), hi + vec2(2), nullptr, {0.02f, 0.02f, 0.04f, 0.9f});
        // The track is the bar's colour at 30 percent brightness with its alpha kept, so a red of
        // 0.88 becomes 0.264.
        Quad(lo, hi, nullptr, color * vec4(0.3f, 0.3f, 0.3f, 1.0f));
        DrawItem fill = Item(lo, hi, nullptr, color);
        fill.fill = engine::FillMethod::Horizontal;
        fill.fillOrigin = origin;
        fill.fillAmount = amount;
        Add(fill);
        // A lighter band along the top of what is filled.
        DrawItem shine = Item({lo.x, hi.y - (hi.y - lo.y) * 0.35f}, hi, nullptr, vec4(1, 1, 1, 0.22f));
        // The highlight repeats the fill's settings so that both end at the same x.
        shine.fill = engine::FillMethod::Horizontal;
        shine.fillOrigin = origin;
        shine.fillAmount = amount;
        Add(shine);
    }
    // A dark disc shows as a 4-unit rim around the coloured one, and the ring is laid over that.
    void Button(vec2 c, float r, vec4 color)
    {
        Quad(c - vec2(r), c + vec2(r), disc.get(), {0.03f, 0.03f, 0.06f, 0.8f});
        Quad(c - vec2(r - 4), c + vec2(r - 4), disc.get(), color);
        Quad(c - vec2(r - 4), c + vec2(r - 4), ring.get(), {1, 1, 1, 0.45f});
    }

    engine::TextBlock m_hero, m_rival, m_timer, m_title, m_caption, m_cooldown, m_skill;
    // Set at the start of Submit for the drawing helpers, which must not be used outside it.
    DrawList* m_list = nullptr;
    int m_sub = 0;
};

// A fighter: a root, its ground shadow and its "body", whose renderer draws the cutout parts.
GameObject* BuildFighter(const char* name, const ShowcaseArt& art, vec2 at, float facing, int order,
                         vec4 tint, float phase, ShowcaseMotion& motion)
{
    GameObject* root = GameObject::New(name);
    root->transform().SetPosition({at, 0});
    // A facing of -1 mirrors the whole figure, since the shadow, the body and its parts hang below
    // the root. Poses can thus be written once, for a fighter facing right.
    root->transform().SetLocalScale({facing, 1, 0});
    // The shadow is a child of the root, not of the body, and sits on the background layer. Its
    // order of 20 puts it above the street's pieces, which use 0 to 5, and under both fighters.
    PlaceSprite("shadow", art.shadow, SortingLayer::BackGround, 20, {0.0f, 0.01f}, &root->transform());
    GameObject* bodyGo = GameObject::New("body", &root->transform());
    auto* body = bodyGo->AddComponent<SpriteRenderer>();
    body->sortingOrder = order;
    body->color = tint;

    const vec4 backLimb{0.84f, 0.84f, 0.88f, 1.0f}; // the far side a little darker
    // Position and angle are relative to the parent joint, so turning a joint carries along
    // everything below it. The part order is separate from that hierarchy: it ranks the parts
    // within the body, here from 0 for the back upper arm to 13 for the front fist.
    auto part = [&](const char* partName, engine::Transform& parent, const ShowcaseArt::SpritePtr& s,
                    int partOrder, vec2 local, float angle, vec4 color) {
        GameObject* go = GameObject::New(partName, &parent);
        go->transform().SetLocalPosition({local, 0});
        go->transform().SetLocalEulerAngles({0, 0, angle});
        auto* p = go->AddComponent<CutoutPart>();
        p->sprite = s;
        p->partOrder = partOrder;
        p->color = color;
        return go;
    };
    // Adds the fighter's own phase to the joint's offset, which keeps the two fighters from
    // breathing in step.
    auto swing = [&](GameObject* go, float pose, float amplitude, float offset) {
        motion.swings.push_back({Ref<GameObject>(go), pose, amplitude, phase + offset});
    };

    // Legs in a fighting stance: the hips sit where the front foot lands flat.
    const float a1 = 30, a2 = -28;
    // Angles add up along the leg: the front thigh leans 30 degrees and the shin 30 - 28 = 2. The
    // upright extents of both, plus the ankle's height, give the hip height that puts the front
    // foot on the ground.
    const float hips = art.upperLegLength * std::cos(glm::radians(a1)) +
                       art.lowerLegLength * std::cos(glm::radians(a1 + a2)) + art.ankleHeight;
    const float b1 = -24;
    // The back thigh is fixed at -24 degrees and its shin angle solved for, so that both ankles
    // end at the same height. This is the cosine the shin needs to cover the height left below the
    // knee.
    const float reach =
        (hips - art.ankleHeight - art.upperLegLength * std::cos(glm::radians(b1))) / art.lowerLegLength;
    // Turns the shin's overall angle into one relative to the thigh. If both leg parts had length
    // 1, reach would be about 0.952, the shin would lean -17.8 degrees overall and b2 would be
    // about 6.2. The clamp keeps acos defined when the proportions allow no exact solution.
    const float b2 = -glm::degrees(std::acos(std::clamp(reach, -1.0f, 1.0f))) - b1;
    engine::Transform& bt = bodyGo->transform();
    for (int side = 0; side < 2; ++side) {
        const bool front = side == 1;
        const float u = front ? a1 : b1, l = front ? a2 : b2;
        // Three consecutive orders per leg: 3 to 5 for the back one and 6 to 8 for the front one,
        // both under the torso at 9.
        const int base = front ? 6 : 3;
        const vec4 c = front ? vec4(1) : backLimb;
        GameObject* thigh = part(front ? "upperLegFront" : "upperLegBack", bt, art.upperLeg, base,
                                 {front ? 0.05f : -0.05f, hips}, u, c);
        GameObject* shin = part(front ? "lowerLegFront" : "lowerLegBack", thigh->transform(), art.lowerLeg,
                                base + 1, {0, -art.upperLegLength}, l, c);
        // Cancels the angles inherited from thigh and shin, so the foot stays level; for the front
        // leg that is -2 degrees.
        part(front ? "footFront" : "footBack", shin->transform(), art.foot, base + 2,
             {0, -art.lowerLegLength}, -(u + l), c);
    }

    // The torso hangs from the body beside the legs, so its sway moves the head and arms while the
    // feet stay planted.
    GameObject* torso = part("torso", bt, art.torso, 9, {0, hips}, -5, vec4(1));
    swing(torso, -5, 1.6f, 0.0f);
    GameObject* head = part("head", torso->transform(), art.head, 10, {0.02f, art.neckHeight}, 6, vec4(1));
    // The negative amplitude turns the head against the torso's lean, with a slight lag in phase.
    swing(head, 6, -1.2f, 0.4f);
    struct Arm
    {
        const char* upper;
        const char* lower;
        const char* fist;
        float shoulderX, upperAngle, lowerAngle;
        int order;
        vec4 color;
    };
    // In both arms the upper and lower angles add up to 150 degrees. The fist turns back by 145,
    // and with the torso's -5 it comes out level at rest.
    for (const Arm& arm : {Arm{"upperArmBack", "lowerArmBack", "fistBack", -0.03f, 28, 122, 0, backLimb},
                           Arm{"upperArmFront", "lowerArmFront", "fistFront", 0.03f, 62, 88, 11, vec4(1)}}) {
        GameObject* up = part(arm.upper, torso->transform(), art.upperArm, arm.order,
                              {arm.shoulderX, art.shoulderHeight}, arm.upperAngle, arm.color);
        GameObject* low = part(arm.lower, up->transform(), art.lowerArm, arm.order + 1,
                               {0, -art.upperArmLength}, arm.lowerAngle, arm.color);
        part(arm.fist, low->transform(), art.fist, arm.order + 2, {0, -art.lowerArmLength},
             -(arm.upperAngle + arm.lowerAngle) + 5, arm.color);
        // The order doubles as a phase offset: 1.0 for the back arm and 2.1 for the front one, so
        // the arms do not move together. The fists have no swing of their own and follow the
        // forearms.
        swing(up, arm.upperAngle, 4.0f, 1.0f + static_cast<float>(arm.order) * 0.1f);
        swing(low, arm.lowerAngle, -5.0f, 1.4f);
    }
    return root;
}

} // namespace

void BuildShowcaseScene()
{
    const ShowcaseArt art = MakeShowcaseArt();

    GameObject* camGo = GameObject::New("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = 2.4f;
    cam->backgroundColor = {0.5f, 0.7f, 0.9f, 1};

    // The street, back to front on the background layer.
    GameObject* street = GameObject::New("Street");
    engine::Transform* st = &street->transform();
    // Skyline, buildings and pavement share this height, and the road lies 0.32 below it; moving
    // the value shifts them together.
    const float base = -0.45f; // where the walls meet the pavement
    PlaceSprite("sky", art.sky, SortingLayer::BackGround, 0, {0, -0.6f}, st);
    PlaceSprite("skyline", art.skyline, SortingLayer::BackGround, 1, {0, base}, st);
    PlaceSprite("buildings", art.buildings, SortingLayer::BackGround, 2, {0, base}, st);
    SpriteRenderer* sign =
        PlaceSprite("sign", art.signFrames[0], SortingLayer::BackGround, 3, {-1.5f, 1.0f}, st);
    // The full frame list is needed for the motion component to switch the sign; the first frame
    // is merely what it starts with.
    sign->frames = art.signFrames;
    PlaceSprite("pavement", art.pavement, SortingLayer::BackGround, 4, {0, base}, st);
    PlaceSprite("road", art.road, SortingLayer::BackGround, 5, {0, base - 0.32f}, st);

    // Props between the fighters and the street, and in front of everything.
    PlaceSprite("crate", art.crate, SortingLayer::Default, -10, {-2.9f, -0.95f});
    PlaceSprite("crate2", art.crate, SortingLayer::Default, -9, {-3.3f, -1.05f});
    PlaceSprite("kerb", art.kerb, SortingLayer::ForeGround, 0, {0, -2.42f});
    PlaceSprite("hydrant", art.hydrant, SortingLayer::ForeGround, 1, {1.35f, -2.36f});

    // Made before the fighters, because building them appends their joints to its swing list.
    auto* motion = GameObject::New("Motion")->AddComponent<ShowcaseMotion>();
    motion->sign = sign;
    // The hero in front (lower on the street, higher order); a dark-tinted sparring partner mirrored behind.
    BuildFighter("Hero", art, {-0.7f, -1.45f}, 1.0f, 1, vec4(1), 0.0f, *motion);
    // Order 0 puts the whole partner behind the hero's 1, and the phase of 1.7 radians sets its
    // breathing apart from the hero's.
    BuildFighter("Partner", art, {0.75f, -1.2f}, -1.0f, 0, vec4(0.52f, 0.58f, 0.82f, 1.0f), 1.7f, *motion);

    GameObject* canvas = GameObject::New("Canvas");
    auto* hud = canvas->AddComponent<ShowcaseHud>();
    hud->panel = art.panel;
    hud->disc = art.disc;
    hud->ring = art.ring;
    AddShowcaseWidgets(*canvas, art.panel, art.disc);
}

} // namespace content
