/*
 * Turns the component's settings into one tween and passes commands on to it. Commands that need a
 * tween go through Ready, which calls Build when the handle is empty or its tween was killed;
 * Pause, Rewind and Kill use the handle as it is, since without a tween they have nothing to do.
 * Build links the tween to this component and routes its callbacks to the events.
 */
#include "engine/tween/TweenComponent.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void TweenComponent::Awake()
{
    // A command given before Awake may have built the tween already; building again would leave
    // two tweens writing the same property.
    if (autoPlay && !m_tween.IsActive()) {
        m_tween = Build();
        m_tween.PlayForward();
    }
}

void TweenComponent::OnDestroy()
{
    m_tween.Kill();
    m_tween = Tween(); // its memory goes back now, not only when this component goes
}

// The tween comes back paused, and PlayForward needs that: a new core counts as playing, so Play
// would return early and onPlay would stay silent on the first play.
Tween TweenComponent::Build()
{
    // Chosen once: a target that has gone leaves nothing to animate, rather
    // than this object in its place.
    if (!m_targetChosen) {
        m_target = target ? target : Ref<GameObject>(&gameObject());
        m_targetChosen = true;
    }
    if (!m_target)
        return {};
    GameObject& go = *m_target;
    Transform& t = go.transform();
    Image* image = go.GetComponent<Image>();
    Text* text = go.GetComponent<Text>();
    Tween tw;
    switch (kind) {
    case Kind::Move:
        tw = Tweens::Move(t, endVector, duration);
        break;
    case Kind::LocalMove:
        tw = Tweens::LocalMove(t, endVector, duration);
        break;
    case Kind::LocalMoveX:
        tw = Tweens::LocalMoveX(t, endFloat, duration);
        break;
    case Kind::LocalMoveY:
        tw = Tweens::LocalMoveY(t, endFloat, duration);
        break;
    case Kind::Scale:
        tw = Tweens::Scale(t, endVector, duration);
        break;
    case Kind::Fade:
        // With both components present the Image wins; with neither, tw stays empty and the error
        // below is logged.
        if (image)
            tw = Tweens::Fade(*image, endFloat, duration);
        else if (text)
            tw = Tweens::Fade(*text, endFloat, duration);
        break;
    case Kind::Fill:
        if (image)
            tw = Tweens::Fill(*image, endFloat, duration);
        break;
    case Kind::Color:
        if (image)
            tw = Tweens::Color(*image, endColor, duration);
        else if (text)
            tw = Tweens::Color(*text, endColor, duration);
        break;
    }
    if (!tw.IsActive()) {
        Debug::LogError("The tween on '" + gameObject().name() + "' has nothing to animate on '" + go.name() +
                        "'");
        return tw;
    }
    // `this` in the callbacks is safe: the link ends the tween with this component.
    tw.SetDelay(delay)
        .SetEase(ease)
        .SetLoops(loops, loopType)
        .SetRelative(relative)
        .SetAutoKill(autoKill)
        .SetIgnoreTimeScale(ignoreTimeScale)
        .SetLink(*this)
        .OnPlay([this] { onPlay.Invoke(); })
        .OnComplete([this] { onComplete.Invoke(); })
        .OnRewind([this] { onRewind.Invoke(); })
        .Pause();
    return tw;
}

// A failed Build leaves the handle empty, so the next command tries again, and logs again if the
// target still has nothing to animate.
Tween& TweenComponent::Ready()
{
    if (!m_tween.IsActive())
        m_tween = Build();
    return m_tween;
}

Tween& TweenComponent::tween()
{
    return Ready();
}

void TweenComponent::PlayForward()
{
    Ready().PlayForward();
}
void TweenComponent::PlayBackwards()
{
    Ready().PlayBackwards();
}
void TweenComponent::Play()
{
    Ready().Play();
}
void TweenComponent::Pause()
{
    m_tween.Pause();
}
void TweenComponent::Restart()
{
    Ready().Restart();
}
void TweenComponent::Rewind()
{
    m_tween.Rewind();
}
void TweenComponent::Complete()
{
    Ready().Complete();
}
void TweenComponent::Kill()
{
    m_tween.Kill();
}

// With duplicate ids, the first in the order of GetComponents is returned; null when none matches.
TweenComponent* TweenComponent::Find(const GameObject& go, std::string_view id)
{
    for (TweenComponent* c : go.GetComponents<TweenComponent>())
        if (c->id == id)
            return c;
    return nullptr;
}

} // namespace engine
