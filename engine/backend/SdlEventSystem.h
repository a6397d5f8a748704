#pragma once
// Reads the window's events at the start of every frame, before anything
// else looks at input; a closed window asks the application to quit. Add it
// to the engine before the input system, so input sees this frame's events.

#include "engine/backend/SdlWindow.h"
#include "engine/core/EngineSystem.h"

#include <memory>

namespace engine {

class SdlEventSystem : public EngineSystem
{
public:
    explicit SdlEventSystem(std::shared_ptr<SdlWindow> window) : m_window(std::move(window)) {}
    void BeginFrame() override;

private:
    std::shared_ptr<SdlWindow> m_window;
};

} // namespace engine
