#pragma once
// The pieces every fighter's pictures are made of: limbs with bands of
// clothing, fists and open hands, feet and boots, the torso's and the skull's
// outlines and a face. Each look's file puts them together in its own colours
// and adds what makes it that fighter.
//
// Every part is drawn hanging from its joint at (0, 0) in the rest pose:
// limbs point down (-y), the figure faces +x.

#include "content/art/fighters/FigureBuild.h"
#include "content/art/fighters/Surface.h"

#include <optional>

namespace content::art {

// The figures' pixel density: the close fight camera shows about 190 pixels a unit.
inline constexpr float kFigurePpu = 200.0f;
inline constexpr Color kInk{0.086f, 0.07f, 0.11f, 1.0f};

// The pictures each look has; far and near limbs share them.
enum class PartPicture
{
    Hip,
    Torso,
    Head,
    UpperArm,
    Forearm,
    Fist,
    Hand,
    Thigh,
    Shin,
    Foot,
};
inline constexpr int kPartPictureCount = 10;

// Draws one picture of a look with its joint at the canvas origin.
void DrawPart(FighterLook look, PartPicture part, PartCanvas& pc);

namespace kit {

// Everything below (or above) height y, its edge rising `tilt` units per unit forward.
Path Below(const PartCanvas& pc, float y, float tilt = 0.0f);
Path Above(const PartCanvas& pc, float y, float tilt = 0.0f);
// Everything forward of x (or behind it).
Path Front(const PartCanvas& pc, float x);
Path Back(const PartCanvas& pc, float x);

// A limb hanging from the joint, `length` long, radius r0 at the joint and r1 at the end.
Shape LimbShape(const PartCanvas& pc, float length, float r0, float r1);
// The same with something added (a bulging muscle, a flared sleeve).
Shape LimbShape(const PartCanvas& pc, float length, float r0, float r1, const Path& extra);

// A fist hanging from the wrist: knuckles down, fingers curled on the back (palm) side.
struct FistStyle
{
    Material skin;
    std::optional<Material> glove = std::nullopt; // covers the back of the hand and the wrist
    bool fingerless = true;                       // a glove's fingers stay bare
    std::optional<Material> wrap = std::nullopt;  // tape round a fist's knuckles
    std::optional<Material> cuff = std::nullopt;  // a wristband or sleeve end at the wrist
    float cuffLength = 0.05f;
};
Surface DrawFist(PartCanvas& pc, float s, float wristR, const FistStyle& style);
// An open hand, fingers together pointing down, thumb forward.
Surface DrawOpenHand(PartCanvas& pc, float s, float wristR, const FistStyle& style);

// Feet: the sole on the ground (kAnkleHeight below the ankle joint).
Shape BootShape(const PartCanvas& pc, const FigureBuild& b, float shaft);
Shape ShoeShape(const PartCanvas& pc, const FigureBuild& b);
Shape BareFootShape(const PartCanvas& pc, const FigureBuild& b);
// The sole strip of a boot or shoe.
void Sole(Surface& s, const PartCanvas& pc, const Material& m, float thickness = 0.025f);

// The torso from the waist up: chest forward (+x), the shoulders and the base of the neck.
Path TorsoPath(const PartCanvas& pc, const FigureBuild& b);
// The pelvis round the hip joint, covering the thighs' joints.
Path PelvisPath(const PartCanvas& pc, const FigureBuild& b, float top = 0.11f, float bottom = -0.12f);

// The head, from the base of the neck: the skull's centre and the outline of skull, jaw and nose.
glm::vec2 HeadCentre(const FigureBuild& b);
Path SkullPath(const PartCanvas& pc, const FigureBuild& b, float jaw = 1.0f);
// The neck under the head (drawn first).
void DrawNeck(PartCanvas& pc, const FigureBuild& b, const Material& skin);
void DrawEar(PartCanvas& pc, const FigureBuild& b, const Material& skin);

// A face looking forward: an eye, a brow, a nose line and a mouth.
struct FaceStyle
{
    float browTilt = -0.25f; // negative: an angry frown toward the nose
    float browWidth = 0.018f;
    Color brow = kInk;
    bool mouthOpen = false;
    float mouthWidth = 1.0f;
    bool whites = true; // the white of the eye round the pupil
};
void DrawFace(PartCanvas& pc, const FigureBuild& b, const FaceStyle& style, const Material& skin);

} // namespace kit
} // namespace content::art
