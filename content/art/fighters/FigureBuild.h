#pragma once
// Each look's proportions on the shared rig, in world units. Every look has
// the same hips and legs (hip joint height, thigh and shin lengths), so clips
// that lower the hips or lay a fighter down land every figure's feet and
// back on the ground alike; builds differ above the waist and in thickness.

#include "content/art/FighterArt.h"

#include <glm/glm.hpp>

namespace content::art {

// Shared by every look.
inline constexpr float kHipHeight = 0.96f;   // the hip joint above the ground
inline constexpr float kLegJointY = -0.03f;  // the thighs' joints below the hip joint
inline constexpr float kWaistY = 0.08f;      // the torso's joint above the hip joint
inline constexpr float kThighLength = 0.42f; // hip socket to knee
inline constexpr float kShinLength = 0.42f;  // knee to ankle
inline constexpr float kAnkleHeight = kHipHeight + kLegJointY - kThighLength - kShinLength;

struct FigureBuild
{
    // Torso, from the waist joint.
    float shoulderY;              // the shoulder joints above the waist
    float neckY;                  // the head's joint (the base of the neck) above the waist
    float shoulderXB, shoulderXF; // far shoulder forward of the centre, near one behind it
    float chest;                  // half the chest's depth below the arms
    float waist;                  // half the waist's depth
    float belly;                  // how far the belly pushes forward of the waist
    // Hips and legs.
    float hip;                   // half the pelvis's depth
    float legXB, legXF;          // the thighs' joints forward of the hip joint
    float thighR, kneeR, ankleR; // leg radii
    float toe, heel;             // how far the foot reaches forward and back of the ankle
    // Arms.
    float upperArm, forearm; // shoulder to elbow, elbow to wrist
    float shoulderR, elbowR, wristR;
    float hand; // half a fist's width
    // Head.
    glm::vec2 head; // the skull's radii
    float neckR;
};

const FigureBuild& BuildOf(FighterLook look);

// The pictures of a fist part, by frame index; the mystic's hands rest open.
inline constexpr int kFistFrame = 0;
inline constexpr int kOpenHandFrame = 1;
inline int RestHandFrame(FighterLook look)
{
    return look == FighterLook::Mystic ? kOpenHandFrame : kFistFrame;
}
// A short name for labels: "HERO", "THUG", ...
const char* LookName(FighterLook look);

inline constexpr int kLookCount = 8;
inline constexpr FighterLook kAllLooks[kLookCount] = {
    FighterLook::Dummy,  FighterLook::Hero,     FighterLook::Thug,  FighterLook::Biker,
    FighterLook::Mystic, FighterLook::Wrestler, FighterLook::Ninja, FighterLook::CrimeBoss,
};

} // namespace content::art
