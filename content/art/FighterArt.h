#pragma once
// The fighters' pictures: every fighter is a cutout figure on one shared rig,
// so that animation clips written for one can drive another. A figure is built
// under the fighter's child object "body", whose sprite renderer draws all the
// parts together (the game sorts and tints that renderer).
//
// The rig, as child paths below "body" (animation clips name them from the
// fighter's root, e.g. "body/hip/torso/armF" rotation.z). Fighters face right;
// B is the limb on the far side of the body (drawn behind it), F the near one.
//
//   hip                                  the pelvis; every other part hangs from it
//   hip/torso, hip/torso/head
//   hip/torso/armB, hip/torso/armB/forearmB, hip/torso/armB/forearmB/fistB
//   hip/torso/armF, hip/torso/armF/forearmF, hip/torso/armF/forearmF/fistF
//   hip/legB, hip/legB/shinB, hip/legB/shinB/footB
//   hip/legF, hip/legF/shinF, hip/legF/shinF/footF
//
// Each part object sits at its joint with its parent (a forearm at the elbow,
// a fist at the wrist) and turns about it; rotation 0 everywhere is the rest
// pose: standing upright, arms hanging, facing right. The body's origin is the
// point between the feet on the ground, and a figure is about 1.8 world units
// tall (bosses may be taller or broader, never by more than a fifth).

#include "engine/render/Sprite.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace content::art {

enum class FighterLook
{
    Dummy,     // the training dummy: a padded, plain figure
    Hero,      // 5001: light gi, red belt and headband
    Thug,      // 2001: green tank top, jeans, shaved head
    Biker,     // 2002: black leather, studs, sunglasses
    Mystic,    // 2003: a woman in a purple hooded coat, glowing hands
    Wrestler,  // 2004: big and broad, red and yellow tights
    Ninja,     // 2005: dark blue, masked, red sash and scarf, a rim light
    CrimeBoss, // 2006: burgundy suit, gold chain, slicked hair
};

// 5001 the hero, 2001..2006 the bosses, anything else the dummy.
FighterLook LookOfActor(int actorId);

namespace rig {
inline constexpr const char* kHip = "hip";
inline constexpr const char* kTorso = "hip/torso";
inline constexpr const char* kHead = "hip/torso/head";
inline constexpr const char* kArmB = "hip/torso/armB";
inline constexpr const char* kForearmB = "hip/torso/armB/forearmB";
inline constexpr const char* kFistB = "hip/torso/armB/forearmB/fistB";
inline constexpr const char* kArmF = "hip/torso/armF";
inline constexpr const char* kForearmF = "hip/torso/armF/forearmF";
inline constexpr const char* kFistF = "hip/torso/armF/forearmF/fistF";
inline constexpr const char* kLegB = "hip/legB";
inline constexpr const char* kShinB = "hip/legB/shinB";
inline constexpr const char* kFootB = "hip/legB/shinB/footB";
inline constexpr const char* kLegF = "hip/legF";
inline constexpr const char* kShinF = "hip/legF/shinF";
inline constexpr const char* kFootF = "hip/legF/shinF/footF";
} // namespace rig

// Builds the figure's parts under `body` (which carries the SpriteRenderer).
void BuildFigure(FighterLook look, engine::GameObject& body);
// The soft ground shadow under every fighter, about 1 unit wide, pivot at its centre.
std::shared_ptr<engine::Sprite> GroundShadow();
// A square bust of the fighter for the bars and the stage cards.
std::shared_ptr<engine::Sprite> Portrait(FighterLook look);

} // namespace content::art
