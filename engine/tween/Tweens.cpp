/*
 * Makes each kind of tween and hands it over running. Property tweens go through Start with a
 * getter and setter for one value; shakes and sequences build their own core. Each core is added
 * to the current TweenSystem, which holds it until the next frame, so settings chained onto the
 * returned handle are in place before it first moves. The system and the handle share ownership:
 * dropping the handle does not stop the tween.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Recycler.h"
#include "engine/core/Transform.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The start value is read when the tween first moves, not here, so a tween with a delay starts
// from what the target shows by then.
template <class T>
Tween Start(typename detail::PropertyTween<T>::Getter get, typename detail::PropertyTween<T>::Setter set,
            const T& to, float duration, const Object* target)
{
    // Tweens come and go all the time (a bar's fill on every blow): their memory is reused.
    auto core = std::allocate_shared<detail::PropertyTween<T>>(RecyclingAllocator<detail::PropertyTween<T>>(),
                                                               std::move(get), std::move(set), to, duration);
    // Without a link the tween counts as unanchored and is killed when the scene unloads.
    if (target)
        core->AddLink(*target);
    // Added by copy before the move below; the other way round the list would get a null pointer.
    TweenSystem::Current().Add(core);
    return Tween(std::move(core));
}

// The setters below hold plain pointers: the link to the target's object
// stops the tween before they could outlive it.

template <class Label>
Tween FadeOf(Label& target, float alpha, float duration)
{
    Label* p = &target;
    return Start<float>([p] { return p->color().a; },
                        [p](const float& a) {
                            // The colour is read afresh at each write, so red, green and blue set
                            // by other code during the fade are kept: (1, 0.5, 0, 1) at alpha 0.25
                            // becomes (1, 0.5, 0, 0.25).
                            glm::vec4 c = p->color();
                            c.a = a;
                            p->SetColor(c);
                        },
                        alpha, duration, p);
}

// All four channels are written, alpha included, so when a fade runs on the same target, the tween
// added last decides the alpha.
template <class Label>
Tween ColorOf(Label& target, const glm::vec4& to, float duration)
{
    Label* p = &target;
    return Start<glm::vec4>([p] { return p->color(); }, [p](const glm::vec4& c) { p->SetColor(c); }, to,
                            duration, p);
}

} // namespace

// The link is to the GameObject, not the Transform, so Kill finds the tween by the GameObject.
Tween Tweens::Move(Transform& target, const glm::vec3& to, float duration)
{
    Transform* t = &target;
    return Start<glm::vec3>([t] { return t->position(); }, [t](const glm::vec3& p) { t->SetPosition(p); }, to,
                            duration, &target.gameObject());
}

Tween Tweens::LocalMove(Transform& target, const glm::vec3& to, float duration)
{
    Transform* t = &target;
    return Start<glm::vec3>([t] { return t->localPosition(); },
                            [t](const glm::vec3& p) { t->SetLocalPosition(p); }, to, duration,
                            &target.gameObject());
}

// y and z are read back at each write, so LocalMoveX and LocalMoveY can run on one Transform
// together; two LocalMove tweens would overwrite each other.
Tween Tweens::LocalMoveX(Transform& target, float to, float duration)
{
    Transform* t = &target;
    return Start<float>([t] { return t->localPosition().x; },
                        [t](const float& x) {
                            glm::vec3 p = t->localPosition();
                            p.x = x;
                            t->SetLocalPosition(p);
                        },
                        to, duration, &target.gameObject());
}

Tween Tweens::LocalMoveY(Transform& target, float to, float duration)
{
    Transform* t = &target;
    return Start<float>([t] { return t->localPosition().y; },
                        [t](const float& y) {
                            glm::vec3 p = t->localPosition();
                            p.y = y;
                            t->SetLocalPosition(p);
                        },
                        to, duration, &target.gameObject());
}

Tween Tweens::Scale(Transform& target, const glm::vec3& to, float duration)
{
    Transform* t = &target;
    return Start<glm::vec3>([t] { return t->localScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); },
                            to, duration, &target.gameObject());
}

Tween Tweens::Scale(Transform& target, float to, float duration)
{
    return Scale(target, glm::vec3(to), duration);
}

Tween Tweens::ShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness)
{
    return ShakePosition(target, duration, glm::vec2(strength), vibrato, randomness);
}

// ShakeTween takes the Transform itself instead of a getter and setter, so this bypasses Start and
// has to register the core on its own.
Tween Tweens::ShakePosition(Transform& target, float duration, const glm::vec2& strength, int vibrato,
                            float randomness)
{
    auto core = std::allocate_shared<detail::ShakeTween>(RecyclingAllocator<detail::ShakeTween>(), target,
                                                         duration, strength, vibrato, randomness);
    TweenSystem::Current().Add(core);
    return Tween(std::move(core));
}

// Linked to the Image itself, so Kill finds this tween by the Image.
Tween Tweens::Fill(Image& target, float to, float duration)
{
    Image* p = &target;
    return Start<float>([p] { return p->fillAmount(); }, [p](const float& f) { p->SetFillAmount(f); }, to,
                        duration, p);
}

Tween Tweens::Fade(Image& target, float alpha, float duration)
{
    return FadeOf(target, alpha, duration);
}
Tween Tweens::Fade(Text& target, float alpha, float duration)
{
    return FadeOf(target, alpha, duration);
}
Tween Tweens::Color(Image& target, const glm::vec4& to, float duration)
{
    return ColorOf(target, to, duration);
}
Tween Tweens::Color(Text& target, const glm::vec4& to, float duration)
{
    return ColorOf(target, to, duration);
}

// With a null `target`, no object's destruction stops the tween, so what `get` and `set` capture
// must last until it is killed or the scene ends.
Tween Tweens::ToFloat(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                      const Object* target)
{
    return Start<float>(
        std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, duration, target);
}

Tween Tweens::ToVector(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                       const glm::vec3& to, float duration, const Object* target)
{
    return Start<glm::vec3>(std::move(get), std::move(set), to, duration, target);
}

Tween Tweens::ToColor(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                      const glm::vec4& to, float duration, const Object* target)
{
    return Start<glm::vec4>(std::move(get), std::move(set), to, duration, target);
}

// The getter is called again at each write, so it must return the current colour; a fixed one
// would undo changes to the other channels.
Tween Tweens::ToAlpha(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, float alpha,
                      float duration, const Object* target)
{
    // One getter serves both: the alpha to start from and the channels to keep.
    auto shared = std::make_shared<std::function<glm::vec4()>>(std::move(get));
    return Start<float>([shared] { return (*shared)().a; },
                        [shared, set = std::move(set)](const float& a) {
                            glm::vec4 c = (*shared)();
                            c.a = a;
                            set(c);
                        },
                        alpha, duration, target);
}

// Added while still empty; being held for this frame gives the caller time to fill it.
Sequence Tweens::NewSequence()
{
    auto core = std::allocate_shared<detail::SequenceCore>(RecyclingAllocator<detail::SequenceCore>());
    TweenSystem::Current().Add(core);
    return Sequence(std::move(core));
}

// Returns how many were killed. Tweens inside a sequence are passed over; with `complete`, an
// endless tween that has a duration is killed where it stands.
int Tweens::Kill(const Object& target, bool complete)
{
    return TweenSystem::Current().KillTweensOf(target, complete);
}

} // namespace engine
