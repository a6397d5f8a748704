#pragma once
// Steps a world sprite through its frames at `fps`, `loop` times (0 or less:
// for ever), optionally destroying its object when the last play ends. The
// renderer keeps its first picture until the first change, which shows
// frame 1; a frame time longer than several frame periods advances one frame.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Recycler.h"

#include <memory>
#include <vector>

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

class Animation2D : public engine::Component
{
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer; // else the one on the same object
    // The frames, in recycled memory: sparks come and go all through a fight.
    using Frames = std::vector<std::shared_ptr<engine::Sprite>,
                               engine::RecyclingAllocator<std::shared_ptr<engine::Sprite>>>;
    Frames sprite;
    float timer = 0;
    int curFrame = 0;
    float fps = 10;
    bool isPlaying = true;
    bool useDestroy = false;
    int loop = 1; // plays left; 0 or negative plays for ever

    void OnPlayEnd();

protected:
    void Awake() override;
    void Update() override;
};
