#pragma once
// The interface widgets of the developer showcase: a button, a toggle and the
// on-screen joystick, which moves the showcase's hero; and the sprite placer
// of the developer scenes.

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace content {

void AddShowcaseWidgets(engine::GameObject& canvas, const std::shared_ptr<engine::Sprite>& panel,
                        const std::shared_ptr<engine::Sprite>& disc);

// A sprite on a new object at `at` (local to `parent`), drawn on `layer` at `order`.
engine::SpriteRenderer* PlaceSprite(const char* name, const std::shared_ptr<engine::Sprite>& sprite,
                                    engine::SortingLayer layer, int order, glm::vec2 at,
                                    engine::Transform* parent = nullptr);

} // namespace content
