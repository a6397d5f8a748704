#pragma once
// "Waitting for players" with its dots running, while the other device is awaited.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class UIWaitForPlayer : public engine::Component
{
public:
    engine::Ref<engine::Text> myText;
    bool isPelko = true; // keeps the dots running

protected:
    void Start() override;

private:
    engine::Task Dots();
};
