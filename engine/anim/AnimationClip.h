#pragma once
// A clip: a length, a loop flag, curves that drive properties of the animated
// object or of its children, and events that call named methods at set times.
// Clips are written in a controller file (content/anim/FORMAT.md) and belong
// to the controller they are written in.

#include "engine/core/Method.h"

#include <string>
#include <vector>

namespace engine {

// What a curve drives on its target object.
enum class AnimatedProperty
{
    PositionX, // local position
    PositionY,
    PositionZ,
    RotationZ, // local rotation about the depth axis, degrees
    ScaleX,    // local scale
    ScaleY,
    Active,    // the object's own active flag: on when the value is 0.5 or more
    Forwarded, // any other name: Component::SetAnimatedProperty on the target's components
};

struct CurveKey
{
    float time = 0;
    float value = 0;
};

struct AnimationCurve
{
    std::string path; // "." for the animated object, else a child path "body/armL"
    AnimatedProperty property = AnimatedProperty::Forwarded;
    std::string propertyName;   // as written in the file ("position.x", "frame", ...)
    bool stepped = false;       // stepped: holds each key's value until the next key
    std::vector<CurveKey> keys; // strictly increasing times, at least one
    int target = -1;            // index into AnimatorController::targets()

    // The value at a time of the clip; before the first key the first value,
    // after the last key the last value.
    float Evaluate(float time) const;
};

struct AnimationEvent
{
    float time = 0;
    std::string method;
    MethodArg argument; // none, int, float or string
};

struct AnimationClip
{
    std::string name;
    float length = 1; // seconds, > 0
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events; // by time; equal times keep the order of the file
};

} // namespace engine
