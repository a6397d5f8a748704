#pragma once
// Animation2D's twin for interface images: the same frames, rate and loops,
// and optionally the native size of each new frame.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
struct Sprite;
} // namespace engine

class UIAnimation2D : public engine::Component
{
public:
    engine::Ref<engine::Image> mImage; // else the one on the same object
    std::vector<std::shared_ptr<engine::Sprite>> sprite;
    float timer = 0;
    int curFrame = 0;
    float fps = 10;
    bool isPlaying = true;
    bool useDestroy = false;
    int loop = 1;
    bool SetNetiveSize = false; // each new frame takes its native size

    void OnPlayEnd();

protected:
    void Awake() override;
    void Update() override;
};
