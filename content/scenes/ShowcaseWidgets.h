#pragma once
// The interface widgets of the developer showcase: a button, a toggle and the
// on-screen joystick, which moves the showcase's hero.

#include "engine/render/Sprite.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace content {

void AddShowcaseWidgets(engine::GameObject& canvas, const std::shared_ptr<engine::Sprite>& panel,
                        const std::shared_ptr<engine::Sprite>& disc);

} // namespace content
