#pragma once
// A fresh engine context with the tween system, as the game sets it up.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

#include <string>

namespace sftest {

class TweenTest : public EngineTest
{
protected:
    TweenTest() : m_system(engine().AddSystem<engine::TweenSystem>()) {}

    engine::TweenSystem& system() { return m_system; }

    static engine::GameObject* Make(const std::string& name, const glm::vec3& at = glm::vec3(0.0f))
    {
        engine::GameObject* go = engine::GameObject::New(name);
        go->transform().SetLocalPosition(at);
        return go;
    }

private:
    engine::TweenSystem& m_system;
};

} // namespace sftest
