#pragma once
// The seam between drawing and a screen. The null back end keeps the last
// list and draws nothing; the SDL2 back end draws it in a window.

#include "engine/render/DrawList.h"

#include <glm/glm.hpp>

namespace engine {

// Everything a back end needs besides the list.
struct FrameView
{
    glm::vec2 cameraPosition{0.0f}; // world point at the centre of the screen
    float cameraHalfHeight = 5.0f;  // orthographic size, world units
    glm::vec4 clearColor{0.1f, 0.1f, 0.12f, 1.0f};
};

class RenderBackend
{
public:
    virtual ~RenderBackend() = default;
    virtual void Present(const DrawList& list, const FrameView& view) = 0;
    // The game's view in pixels (the window, or a part of it between bars:
    // engine/render/ScreenShape.h).
    virtual glm::ivec2 ScreenSize() const = 0;
    // Size of a text block's longest line and line count, in the text's own units.
    virtual glm::vec2 MeasureText(const TextBlock& text, float maxWidth) const = 0;
};

class NullRenderBackend : public RenderBackend
{
public:
    // Room for a busy frame's list, so that keeping it allocates nothing.
    explicit NullRenderBackend(glm::ivec2 screen = {1280, 720}) : m_screen(screen) { m_last.Reserve(512); }
    void Present(const DrawList& list, const FrameView& view) override
    {
        m_last = list;
        m_view = view;
        ++m_presented;
    }
    glm::ivec2 ScreenSize() const override { return m_screen; }
    // Without fonts: each character half the font size wide, lines 1.2 sizes high.
    glm::vec2 MeasureText(const TextBlock& text, float maxWidth) const override;

    const DrawList& lastList() const { return m_last; }
    const FrameView& lastView() const { return m_view; }
    int presented() const { return m_presented; }
    void SetScreenSize(glm::ivec2 s) { m_screen = s; }

private:
    glm::ivec2 m_screen;
    DrawList m_last;
    FrameView m_view;
    int m_presented = 0;
};

} // namespace engine
