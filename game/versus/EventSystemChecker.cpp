#include "game/versus/EventSystemChecker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"

void EventSystemChecker::Awake()
{
    if (engine::GameObject::Find("EventSystem"))
        return;
    // Pointer routing is the engine's interface system; the object names it for the scene.
    engine::GameObject::New("EventSystem");
    if (!engine::UISystem::Current())
        engine::Debug::LogError("The lobby has no interface system: taps will not reach its buttons.");
}
