#pragma once
// The street continued above and below its picture, for views taller than the
// picture (two fighters far apart, a narrow screen): a renderer on a child of
// a background piece shows the picture its parent shows mirrored about the
// picture's top edge (the buildings rise on) or its bottom edge (the front
// pavement goes on), in the parent's colour, so that a tint of the stage
// darkens it too. It follows the parent's picture and colour on its first
// frame (after the map manager's, which chooses the picture) and every frame
// after any tint.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

class StageEdge : public engine::Component
{
public:
    bool top = true; // above the picture, else below it

protected:
    void Awake() override;
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();

    engine::Ref<engine::SpriteRenderer> m_Renderer; // its own
    engine::Ref<engine::SpriteRenderer> m_Piece;    // its parent's
    std::shared_ptr<engine::Sprite> m_shown;        // the parent's picture it was made from
};
