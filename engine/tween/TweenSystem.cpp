#include "engine/tween/TweenSystem.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>

namespace engine {

TweenSystem::TweenSystem()
{
    m_tweens.reserve(64);
}

TweenSystem::~TweenSystem()
{
    // Handles may outlive the context; they must find their tweens dead.
    for (auto& t : m_tweens)
        t->KillQuietly();
}

TweenSystem& TweenSystem::Current()
{
    Engine& e = Engine::Current();
    if (auto* s = e.GetSystem<TweenSystem>())
        return *s;
    return e.AddSystem<TweenSystem>();
}

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween)
{
    tween->Hold();
    m_tweens.push_back(std::move(tween));
}

int TweenSystem::KillTweensOf(const Object& target, bool complete)
{
    int n = 0;
    // By index: a kill's callbacks may make new tweens.
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        const std::shared_ptr<detail::TweenCore> t = m_tweens[i];
        if (!t->killed() && !t->nested() && t->LinkedTo(target)) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

void TweenSystem::KillAll()
{
    for (auto& t : m_tweens)
        t->KillQuietly();
    m_tweens.clear();
}

int TweenSystem::ActiveCount() const
{
    return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                          [](const auto& t) { return !t->killed() && !t->nested(); }));
}

void TweenSystem::LateTick()
{
    const TimeState& time = Engine::Current().time();
    // Tweens added during the pass (by callbacks) wait for the next frame.
    const std::size_t n = m_tweens.size();
    for (std::size_t i = 0; i < n && i < m_tweens.size(); ++i) {
        detail::TweenCore* t = m_tweens[i].get();
        if (t->killed() || t->nested())
            continue;
        if (!t->TargetsAlive()) {
            t->KillQuietly();
            continue;
        }
        if (!t->playing() || t->HeldOn(time.frameCount))
            continue;
        // Keep it alive through its own callbacks, whatever they do to the list.
        const std::shared_ptr<detail::TweenCore> keep = m_tweens[i];
        t->Update(t->ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(m_tweens, [](const auto& t) { return t->killed() || t->nested(); });
}

void TweenSystem::SceneUnloaded()
{
    for (auto& t : m_tweens)
        if (!t->Anchored() || !t->TargetsAlive())
            t->KillQuietly();
    std::erase_if(m_tweens, [](const auto& t) { return t->killed() || t->nested(); });
}

} // namespace engine
