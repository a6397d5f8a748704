#include "content/art/fighters/RigPoses.h"

#include "content/art/fighters/FigureBuild.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>

namespace content::art {
namespace {

constexpr std::array<const char*, 14> kJoints = {
    rig::kTorso, rig::kHead, rig::kArmB,  rig::kForearmB, rig::kFistB, rig::kArmF,  rig::kForearmF,
    rig::kFistF, rig::kLegB, rig::kShinB, rig::kFootB,    rig::kLegF,  rig::kShinF, rig::kFootF,
};

// clang-format off
// Both feet flat on the ground: the far foot forward, the near one back.
constexpr JointTurn kGuard[] = {
    {rig::kTorso, -8},   {rig::kHead, 6},
    {rig::kLegB, 33},    {rig::kShinB, -31},    {rig::kFootB, -2},
    {rig::kLegF, 4},     {rig::kShinF, -37},    {rig::kFootF, 33},
    {rig::kArmB, 50},    {rig::kForearmB, 85},  {rig::kFistB, -15},
    {rig::kArmF, 20},    {rig::kForearmF, 120}, {rig::kFistF, -10},
};
// The near (rear) hand drives straight out at shoulder height; the body leans in.
constexpr JointTurn kPunch[] = {
    {rig::kTorso, -14},  {rig::kHead, 12},
    {rig::kLegB, 38},    {rig::kShinB, -26},    {rig::kFootB, -12},
    {rig::kLegF, 2},     {rig::kShinF, -42},    {rig::kFootF, 40},
    {rig::kArmB, 30},    {rig::kForearmB, 110}, {rig::kFistB, -15},
    {rig::kArmF, 100},   {rig::kForearmF, 4},   {rig::kFistF, -4},
};
// The near leg kicks out level; the far leg stands, the body leans back.
constexpr JointTurn kKick[] = {
    {rig::kTorso, 14},   {rig::kHead, -10},
    {rig::kLegB, 13},    {rig::kShinB, -30},    {rig::kFootB, 17},
    {rig::kLegF, 100},   {rig::kShinF, -12},    {rig::kFootF, -20},
    {rig::kArmB, 55},    {rig::kForearmB, 80},  {rig::kFistB, -15},
    {rig::kArmF, -30},   {rig::kForearmF, 70},  {rig::kFistF, -10},
};
// Flat on the back, the head behind, arms splayed on the ground, one knee up.
constexpr JointTurn kKnockDown[] = {
    {rig::kTorso, -4},   {rig::kHead, 14},
    {rig::kLegB, 8},     {rig::kShinB, -6},     {rig::kFootB, -10},
    {rig::kLegF, 32},    {rig::kShinF, -62},    {rig::kFootF, 20},
    {rig::kArmB, 45},    {rig::kForearmB, -35}, {rig::kFistB, 0},
    {rig::kArmF, 25},    {rig::kForearmF, -30}, {rig::kFistF, 0},
};
// clang-format on

const RigPose kGuardPose{"guard", 0.07f, 0.0f, kGuard};
const RigPose kPunchPose{"punch", 0.10f, 0.0f, kPunch};
const RigPose kKickPose{"kick", 0.03f, 0.0f, kKick};
const RigPose kKnockDownPose{"knock-down", 0.0f, 90.0f, kKnockDown, true};

} // namespace

const RigPose& GuardPose() { return kGuardPose; }
const RigPose& PunchPose() { return kPunchPose; }
const RigPose& KickPose() { return kKickPose; }
const RigPose& KnockDownPose() { return kKnockDownPose; }

float LyingHipHeight(FighterLook look)
{
    const FigureBuild& b = BuildOf(look);
    return std::max(b.chest, b.hip) + 0.03f;
}

void ApplyPose(engine::GameObject& body, FighterLook look, const RigPose& pose)
{
    engine::Transform& t = body.transform();
    if (engine::Transform* hip = t.Find(rig::kHip)) {
        const float y = pose.lying ? LyingHipHeight(look) : kHipHeight - pose.hipDrop;
        hip->SetLocalPosition({0.0f, y, 0.0f});
        hip->SetLocalEulerAngles({0.0f, 0.0f, pose.hipTurn});
    }
    for (const char* path : kJoints) {
        float degrees = 0.0f;
        for (const JointTurn& j : pose.turns)
            if (std::string_view(j.path) == path)
                degrees = j.degrees;
        if (engine::Transform* joint = t.Find(path))
            joint->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }
}

} // namespace content::art
