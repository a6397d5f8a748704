#pragma once
// Making tweens. Each function starts a tween at once, moving from the next
// frame, and returns its handle: chain settings onto it, or Pause() it to
// keep it for later. The start value is read when the tween first moves.
// Targets are watched, not owned: once the target's object (or component) is
// destroyed the tween stops quietly.
//
//     engine::Tweens::Fill(*hpBar, 0.7f, 0.5f);
//     engine::Tweens::Scale(transform(), 1.1f, 0.7f).SetLoops(-1, engine::LoopType::Yoyo).Pause();
//     engine::Tweens::ShakePosition(camera, 0.5f, 0.2f, 10, 90.0f);

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <functional>

namespace engine {

class Image;
class Object;
class Text;
class Transform;

class Tweens
{
public:
    // Transforms. Move works on the world position, the others on local values.
    static Tween Move(Transform& target, const glm::vec3& to, float duration);
    static Tween LocalMove(Transform& target, const glm::vec3& to, float duration);
    // One axis alone; the other axes stay free for other tweens or code.
    static Tween LocalMoveX(Transform& target, float to, float duration);
    static Tween LocalMoveY(Transform& target, float to, float duration);
    static Tween Scale(Transform& target, const glm::vec3& to, float duration);
    static Tween Scale(Transform& target, float to, float duration); // the same on all axes

    // Jitters the local position around where it stands and ends exactly
    // there. vibrato: moves a second; randomness: 0..180 degrees of spread
    // between one move and the reverse of the last. Seeded by engine::Random.
    static Tween ShakePosition(Transform& target, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f);
    static Tween ShakePosition(Transform& target, float duration, const glm::vec2& strength, int vibrato = 10,
                               float randomness = 90.0f);

    // Interface pictures and labels. Fade changes the opacity (alpha) alone.
    static Tween Fill(Image& target, float to, float duration);
    static Tween Fade(Image& target, float alpha, float duration);
    static Tween Fade(Text& target, float alpha, float duration);
    static Tween Color(Image& target, const glm::vec4& to, float duration);
    static Tween Color(Text& target, const glm::vec4& to, float duration);

    // Anything with a getter and a setter. Give the object they reach into as
    // `target`, so that the tween stops when it goes.
    static Tween ToFloat(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                         const Object* target = nullptr);
    static Tween ToVector(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                          const glm::vec3& to, float duration, const Object* target = nullptr);
    static Tween ToColor(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                         const glm::vec4& to, float duration, const Object* target = nullptr);
    // The alpha of a colour alone; the colour's other channels are left as they are.
    static Tween ToAlpha(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                         float alpha, float duration, const Object* target = nullptr);

    static Sequence NewSequence();

    // Kills every tween tied to `target` (its own, or linked to it); returns how many.
    static int Kill(const Object& target, bool complete = false);
};

} // namespace engine
