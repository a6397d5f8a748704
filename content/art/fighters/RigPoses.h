#pragma once
// Reference poses on the shared rig, the same numbers as RIG.md gives the
// animators: a guard stance, a straight punch with the near hand, a front
// kick with the near leg and lying knocked down on the back. The cast sheet
// shows them; tests hold every look's feet on the ground in them.

#include "content/art/FighterArt.h"

#include <span>

namespace content::art {

struct JointTurn
{
    const char* path; // below the fighter's "body", as in rig::
    float degrees;    // rotation.z, counter-clockwise as seen facing right
};

struct RigPose
{
    const char* name;
    float hipDrop; // how far the hip joint sits below its rest height
    float hipTurn; // the hip's own rotation.z
    std::span<const JointTurn> turns;
    bool lying = false; // the hip's height is the look's LyingHipHeight instead
};

const RigPose& GuardPose();
const RigPose& PunchPose();
const RigPose& KickPose();
const RigPose& KnockDownPose();

// The hip joint's height when the fighter lies on its back: the depth of its back.
float LyingHipHeight(FighterLook look);

// Puts a figure made by BuildFigure (under `body`) in the pose: every joint
// the pose names, the hip's height and turn; joints it does not name go back to 0.
void ApplyPose(engine::GameObject& body, FighterLook look, const RigPose& pose);

} // namespace content::art
