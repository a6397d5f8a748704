#pragma once
// A tween set up in a scene or template: what it animates (kind), the end
// value, duration, delay, easing, loops and flags. Code plays it forward or
// backwards and listens to its events:
//
//     m_tween = GetComponent<engine::TweenComponent>();
//     m_tween->onComplete.Add(this, &UIFader::OnClosed);   // forward play done
//     m_tween->onRewind.Add(this, &UIFader::OnOpened);     // backwards play done
//     m_tween->PlayForward();
//
// The tween is built when first needed (on Awake with autoPlay, or at the
// first command) and reads its start value when it first moves. The target
// is this object unless `target` names another. Several on one object are
// told apart by `id` (TweenComponent::Find).
//
// The tween is kept when it finishes (autoKill off, unlike tweens made in
// code), so that it can be played back, restarted or played again from the
// same start. With autoKill on, the finished tween is gone and a later play
// builds a new one from wherever the target then stands.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace engine {

class TweenComponent : public Component
{
public:
    enum class Kind
    {
        Move,       // world position to endVector
        LocalMove,  // local position to endVector
        LocalMoveX, // local x to endFloat
        LocalMoveY, // local y to endFloat
        Scale,      // local scale to endVector
        Fade,       // opacity of the Image (or else the Text) to endFloat
        Fill,       // fill amount of the Image to endFloat
        Color,      // colour of the Image (or else the Text) to endColor
    };

    Kind kind = Kind::LocalMove;
    Ref<GameObject> target; // empty: this object; read once, when the tween is first built
    glm::vec3 endVector{0.0f};
    float endFloat = 0.0f;
    glm::vec4 endColor{1.0f};
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = kDefaultEase;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;
    bool autoKill = false;
    bool relative = false;
    bool ignoreTimeScale = false;
    std::string id;

    Event<> onPlay;     // each time it starts playing
    Event<> onComplete; // reached its end playing forward
    Event<> onRewind;   // back at its start, played backwards (or rewound)

    void PlayForward();
    void PlayBackwards();
    void Play();
    void Pause();
    void Restart();
    void Rewind();
    void Complete();
    void Kill();

    bool IsPlaying() const { return m_tween.IsPlaying(); }
    bool IsComplete() const { return m_tween.IsComplete(); }
    // The tween itself, built if need be (empty if the target has nothing to animate).
    Tween& tween();

    // The tween component with this id on `go`.
    static TweenComponent* Find(const GameObject& go, std::string_view id);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Tween Build();
    Tween& Ready();

    Tween m_tween;
    Ref<GameObject> m_target;
    bool m_targetChosen = false;
};

} // namespace engine
