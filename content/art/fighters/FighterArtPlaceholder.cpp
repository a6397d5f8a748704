// Stand-in fighters until the cast is drawn: flat parts on the shared rig.

#include "content/art/ArtSprites.h"
#include "content/art/FighterArt.h"
#include "content/art/paint/Canvas.h"
#include "content/art/paint/Color.h"
#include "content/art/paint/Path.h"

#include "engine/core/GameObject.h"
#include "engine/render/CutoutPart.h"

#include <map>

namespace content::art {
namespace {

// Pixels per world unit. Limb multiplies its world sizes by this and MakeSprite is given the same
// value, so a part keeps its intended size in the world.
constexpr float kPpu = 100.0f;

// A capsule from the joint down `length` units, `width` wide, pivot at the joint.
std::shared_ptr<engine::Sprite> Limb(float length, float width, Color color, const std::string& name)
{
    // The 4 extra pixels leave a 2 pixel border on each side for the outline. Limb(0.3f, 0.12f)
    // gives a 16 by 34 picture with r = 6 and centres at y = 8 and y = 26, so the capsule runs
    // from 2 to 32: 30 pixels, or 0.3 units.
    const int w = static_cast<int>(width * kPpu) + 4;
    const int h = static_cast<int>(length * kPpu) + 4;
    Bitmap b(w, h);
    Canvas c(b);
    const float r = width * kPpu * 0.5f;
    c.FillOutlined(Path::Capsule({w * 0.5f, r + 2}, {w * 0.5f, h - r - 2}, r), color, Hex(0x15121AFF), 2.0f);
    // The joint is the top of the picture.
    return MakeSprite(b, name, {0.5f, 1.0f - 2.0f / static_cast<float>(h)}, kPpu);
}

// Position is relative to the parent's joint, so turning a parent carries everything hung below
// it. The new object is returned so that the next part can hang from it. The sprite may be null:
// the hip gets none, and the torso gets its own after it is created.
engine::GameObject* Part(engine::GameObject& parent, const char* name, glm::vec2 at,
                         std::shared_ptr<engine::Sprite> sprite, int order)
{
    engine::GameObject* go = engine::GameObject::New(name, &parent.transform());
    go->transform().SetLocalPosition({at.x, at.y, 0});
    auto* part = go->AddComponent<engine::CutoutPart>();
    part->sprite = std::move(sprite);
    part->partOrder = order;
    return go;
}

} // namespace

// Ids are matched exactly, and any id not listed becomes the dummy, so a caller gets a look for
// every actor.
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
    static const std::map<FighterLook, std::uint32_t> colors = {
        {FighterLook::Dummy, 0xC8A26EFF},  {FighterLook::Hero, 0xF1EEE6FF},
        {FighterLook::Thug, 0x4E9A3EFF},   {FighterLook::Biker, 0x2B2B30FF},
        {FighterLook::Mystic, 0x7B3FA8FF}, {FighterLook::Wrestler, 0xD8392BFF},
        {FighterLook::Ninja, 0x24365EFF},  {FighterLook::CrimeBoss, 0xF4F4F4FF}};
    // at() throws std::out_of_range for a look with no entry, so a new look needs a colour in the
    // map before it can be built.
    const Color cloth = Hex(colors.at(look));
    const Color skin = Hex(0xE8B48AFF);

    engine::GameObject* hip = Part(body, "hip", {0, 0.95f}, nullptr, 0);
    engine::GameObject* torso = Part(*hip, "torso", {0, 0}, nullptr, 10);
    // The torso picture grows upwards from the hip joint.
    {
        Bitmap b(44, 64);
        Canvas c(b);
        c.FillOutlined(Path::RoundedRect({2, 2}, {40, 60}, 10), cloth, Hex(0x15121AFF), 2.0f);
        // The pivot counts from the bottom: 0.03 of 64 pixels is about 2, which puts the joint at
        // the lower edge of the drawn shape.
        torso->GetComponent<engine::CutoutPart>()->sprite = MakeSprite(b, "torso", {0.5f, 0.03f}, kPpu);
    }
    {
        Bitmap b(30, 30);
        Canvas c(b);
        c.FillOutlined(Path::Circle({15, 15}, 13), skin, Hex(0x15121AFF), 2.0f);
        Part(*torso, "head", {0, 0.6f}, MakeSprite(b, "head", {0.5f, 0.1f}, kPpu), 11);
    }
    for (int side = 0; side < 2; ++side) {
        const bool front = side == 1;
        // From low to high the orders run far leg 1 to 3, far arm 4 to 6, torso 10, head 11, near
        // leg 12 to 14, near arm 15 to 17. The ranges must stay apart, or parts of different limbs
        // would share an order.
        const int base = front ? 15 : 4;
        const char* s = front ? "F" : "B";
        engine::GameObject* arm =
            Part(*torso, (std::string("arm") + s).c_str(), {0, 0.52f}, Limb(0.3f, 0.12f, cloth, "arm"), base);
        // Each joint sits slightly short of the end of the limb above it, here 0.28 on a 0.3 arm,
        // so the two pictures overlap and no gap opens when the joint bends.
        engine::GameObject* fore = Part(*arm, (std::string("forearm") + s).c_str(), {0, -0.28f},
                                        Limb(0.27f, 0.1f, skin, "forearm"), base + 1);
        Part(*fore, (std::string("fist") + s).c_str(), {0, -0.26f}, Limb(0.08f, 0.11f, skin, "fist"),
             base + 2);

        const int legBase = front ? 12 : 1;
        engine::GameObject* leg = Part(*hip, (std::string("leg") + s).c_str(), {front ? 0.06f : -0.06f, 0},
                                       Limb(0.45f, 0.15f, cloth, "leg"), legBase);
        engine::GameObject* shin = Part(*leg, (std::string("shin") + s).c_str(), {0, -0.43f},
                                        Limb(0.42f, 0.13f, cloth, "shin"), legBase + 1);
        Part(*shin, (std::string("foot") + s).c_str(), {0.04f, -0.4f},
             Limb(0.08f, 0.12f, Hex(0x2A2420FF), "foot"), legBase + 2);
    }
}

std::shared_ptr<engine::Sprite> GroundShadow()
{
    // Drawn on the first call and kept for the life of the program; every caller shares this one
    // sprite, so changing it would change all shadows.
    static const std::shared_ptr<engine::Sprite> shadow = [] {
        Bitmap b(100, 30);
        Canvas c(b);
        c.Fill(Path::Ellipse({50, 15}, {48, 13}), Color{0, 0, 0, 0.35f});
        return MakeSprite(b, "shadow", {0.5f, 0.5f}, kPpu);
    }();
    return shadow;
}

// The look is ignored: all fighters share one face. Its scale is 1 pixel per unit, not kPpu, so
// the sprite measures 128 units across.
std::shared_ptr<engine::Sprite> Portrait(FighterLook)
{
    static const std::shared_ptr<engine::Sprite> portrait = [] {
        Bitmap b(128, 128);
        Canvas c(b);
        c.FillOutlined(Path::Circle({64, 64}, 60), Hex(0xE8B48AFF), Hex(0x15121AFF), 4.0f);
        return MakeSprite(b, "portrait", {0.5f, 0.5f}, 1.0f);
    }();
    return portrait;
}

} // namespace content::art
