// The fighters' figures on the shared rig, their ground shadow and portraits.

#include "content/art/FighterArt.h"

#include "content/art/ArtSprites.h"
#include "content/art/fighters/FigureSprites.h"
#include "content/art/fighters/Portraits.h"

#include "engine/core/GameObject.h"
#include "engine/render/CutoutPart.h"
#include "engine/render/SpriteRenderer.h"

#include <cassert>

namespace content::art {
namespace {

using glm::vec2;

// Back to front. Far limbs go behind everything, the near leg in front of
// the torso but under the pelvis (which hides its joint), the near arm last.
enum PartOrder : int
{
    // Values rise from 1 to 15 by position, so moving an entry changes the layering of the parts
    // around it. Within each limb the part nearer the body is in front, which lets a sleeve cover
    // the wrist and a trouser leg the top of the foot.
    kFistB = 1,
    kForearmB,
    kArmB,
    kFootB,
    kShinB,
    kLegB,
    kTorso,
    kFootF,
    kShinF,
    kLegF,
    kHip,
    kHead,
    kFistF,
    kForearmF,
    kArmF,
};

// The far side is in the body's own shadow.
constexpr glm::vec4 kFarTint{0.76f, 0.78f, 0.86f, 1.0f};

// Adds one picture as a child of parent. The position is local to the parent's joint, so turning a
// parent carries everything below it. The returned object serves as the parent for the next part;
// near parts keep the component's default colour.
engine::GameObject& Part(engine::GameObject& parent, const char* name, vec2 at,
                         const std::shared_ptr<engine::Sprite>& sprite, int order, bool far)
{
    engine::GameObject* go = engine::GameObject::New(name, &parent.transform());
    go->transform().SetLocalPosition({at.x, at.y, 0});
    auto* part = go->AddComponent<engine::CutoutPart>();
    part->sprite = sprite;
    part->partOrder = order;
    if (far)
        part->color = kFarTint;
    return *go;
}

} // namespace

// An unlisted id falls through to the dummy without any error, so a new fighter needs a case here
// to get its own figure.
FighterLook LookOfActor(int actorId)
{
    switch (actorId) {
    case 5001:
        return FighterLook::Hero;
    case 2001:
        return FighterLook::Thug;
    case 2002:
        return FighterLook::Biker;
    case 2003:
        return FighterLook::Mystic;
    case 2004:
        return FighterLook::Wrestler;
    case 2005:
        return FighterLook::Ninja;
    case 2006:
        return FighterLook::CrimeBoss;
    default:
        return FighterLook::Dummy;
    }
}

void BuildFigure(FighterLook look, engine::GameObject& body)
{
    // The lookup relies on the root part being named "hip" below; rename both together. Under
    // NDEBUG the assert disappears, so callers must keep to one build per body themselves.
    assert(!body.transform().Find("hip") && "a figure is built once under its body");
    if (!body.GetComponent<engine::SpriteRenderer>())
        body.AddComponent<engine::SpriteRenderer>();
    const FigureSprites& s = FigureSpritesOf(look);
    const FigureBuild& b = BuildOf(look);

    // The hip is the root: torso and legs hang from it, head and arms from the torso. Leaning the
    // torso therefore moves the arms but leaves the legs planted.
    engine::GameObject& hip = Part(body, "hip", {0, kHipHeight}, s[PartPicture::Hip], kHip, false);
    engine::GameObject& torso = Part(hip, "torso", {0, kWaistY}, s[PartPicture::Torso], kTorso, false);
    Part(torso, "head", {0, b.neckY}, s[PartPicture::Head], kHead, false);

    struct Side
    {
        // The tables below fill these fields by position. The six names and six orders are each
        // alike in type, so a swapped pair would compile and misplace a limb.
        bool far;
        const char *arm, *forearm, *fist, *leg, *shin, *foot;
        int armOrder, forearmOrder, fistOrder, legOrder, shinOrder, footOrder;
        float shoulderX, legX;
    };
    const Side sides[2] = {
        {true, "armB", "forearmB", "fistB", "legB", "shinB", "footB", kArmB, kForearmB, kFistB, kLegB, kShinB,
         kFootB, b.shoulderXB, b.legXB},
        {false, "armF", "forearmF", "fistF", "legF", "shinF", "footF", kArmF, kForearmF, kFistF, kLegF,
         kShinF, kFootF, b.shoulderXF, b.legXF},
    };
    // Each part is created after its parent because its offset is measured from the parent's
    // joint. Both sides use the same pictures; only the names, layers, tint and the x of shoulder
    // and leg differ.
    for (const Side& side : sides) {
        engine::GameObject& arm = Part(torso, side.arm, {side.shoulderX, b.shoulderY},
                                       s[PartPicture::UpperArm], side.armOrder, side.far);
        engine::GameObject& forearm =
            Part(arm, side.forearm, {0, -b.upperArm}, s[PartPicture::Forearm], side.forearmOrder, side.far);
        engine::GameObject& fist =
            Part(forearm, side.fist, {0, -b.forearm}, s[PartPicture::Fist], side.fistOrder, side.far);
        auto* hand = fist.GetComponent<engine::CutoutPart>();
        // Frame 0 is the fist and frame 1 the open hand, so RestHandFrame must yield 0 or 1. The
        // line after replaces the fist sprite given to Part with the look's resting pose.
        hand->frames = {s[PartPicture::Fist], s[PartPicture::Hand]};
        hand->sprite = hand->frames[static_cast<std::size_t>(RestHandFrame(look))];

        engine::GameObject& leg =
            Part(hip, side.leg, {side.legX, kLegJointY}, s[PartPicture::Thigh], side.legOrder, side.far);
        engine::GameObject& shin =
            Part(leg, side.shin, {0, -kThighLength}, s[PartPicture::Shin], side.shinOrder, side.far);
        Part(shin, side.foot, {0, -kShinLength}, s[PartPicture::Foot], side.footOrder, side.far);
    }
}

std::shared_ptr<engine::Sprite> GroundShadow()
{
    // The lambda runs once, on the first call; later calls share the same sprite.
    static const std::shared_ptr<engine::Sprite> shadow = [] {
        // 1.1 units wide at 128 pixels a unit; the blur keeps it soft at every zoom.
        Bitmap b(160, 48);
        Canvas c(b);
        // The ellipse leaves 10 pixels free at the sides and 7 above and below, and its gradient
        // reaches zero alpha at the rim. That margin gives the blur room to spread without a hard
        // cut at the bitmap's border.
        c.Fill(Path::Ellipse({80, 24}, {70, 17}), Paint::Radial({80, 24}, {70, 17},
                                                                {{0.0f, Color{0.0f, 0.0f, 0.02f, 0.5f}},
                                                                 {0.6f, Color{0.0f, 0.0f, 0.02f, 0.38f}},
                                                                 {1.0f, Color{0.0f, 0.0f, 0.02f, 0.0f}}}));
        b.BoxBlur(2);
        return MakeSprite(b, "shadow", {0.5f, 0.5f}, 145.0f);
    }();
    return shadow;
}

std::shared_ptr<engine::Sprite> Portrait(FighterLook look) { return PortraitOf(look); }

} // namespace content::art
