#pragma once
// A component that draws: it registers with the render system while active
// and enabled, and adds its items to the frame's list when asked.
// Sprite renderers and interface graphics are drawables.

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {

class DrawList;

class Drawable : public Component
{
public:
    // Adds this frame's items. `key` is this drawable's stable key.
    virtual void Submit(DrawList& list) = 0;
    std::uint64_t drawKey() const { return m_drawKey; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t m_drawKey = 0;
};

} // namespace engine
