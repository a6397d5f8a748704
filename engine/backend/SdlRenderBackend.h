#pragma once
// Draws the sorted list in the window with SDL_Renderer: the world through
// the frame's camera, then the canvas over it, both inside the game's view
// (the window, or a part of it between bars). Quads go through
// SDL_RenderGeometry with their four corners (so rotation, mirroring, tint
// and alpha come for free); fills cut the quad (bars) or fan it (radial
// covers); clip rectangles clip; texts go through SdlText. On request it
// keeps a copy of a frame, as the window shows it, before showing it.
//
// A whole sprite standing upright (the street, props, interface pictures) is
// one copy of its exact rectangle, which SDL's software renderer draws
// filtered and exactly. Under the software renderer: mirrored, it is a plain
// copy of a mirrored texture; drawn scaled or tinted alike frame after frame,
// a 1:1 copy of a copy kept at that size and tint (SdlScaledCache.h), and
// one whose opacity changes from frame to frame blended into the frame here
// from a copy kept at that size, as SDL would blend it; far
// larger than the view (a close camera), stretched from the part that shows;
// at its own size, copied only where it shows (not its clear border, nor a
// clear middle). A bar's share of a sprite is a copy of that share. Opaque
// pictures at full opacity are copied without blending. Other large quads
// are drawn as a grid of cells at most 256 pixels across: the software
// renderer maps textures wrongly on triangles much larger than that.

#include "engine/backend/Screenshot.h"
#include "engine/backend/SdlScaledCache.h"
#include "engine/backend/SdlText.h"
#include "engine/backend/SdlTextureCache.h"
#include "engine/backend/SdlWindow.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class SdlRenderBackend : public RenderBackend
{
public:
    explicit SdlRenderBackend(std::shared_ptr<SdlWindow> window);
    ~SdlRenderBackend() override;

    void Present(const DrawList& list, const FrameView& view) override;
    glm::ivec2 ScreenSize() const override { return m_window->viewSize(); }
    glm::vec2 MeasureText(const TextBlock& text, float maxWidth) const override;

    // The next Present keeps a copy of the window's picture, read before it is shown.
    void CaptureNextFrame() { m_captureNext = true; }
    // Off, Present draws only the frames asked for with CaptureNextFrame: a
    // screenshot run or a test steps its frames without drawing the ones that
    // nobody sees (drawing is all a frame leaves out; the game runs the same).
    void SetPresenting(bool on) { m_presenting = on; }
    // The copy, once taken (and until the next is asked for).
    const std::optional<Screenshot>& capture() const { return m_capture; }

    SdlWindow& window() const { return *m_window; }
    const SdlTextureCache& textures() const { return m_textures; }
    // Null unless the renderer is SDL's software one.
    const SdlScaledCache* scaled() const { return m_scaled.get(); }
    const SdlText& text() const { return *m_text; }

private:
    // Where the frame's two spaces land in renderer pixels.
    struct Mapping
    {
        SDL_Rect view{};
        glm::vec2 camera{0.0f};
        glm::vec2 worldToPixels{1.0f}; // pixels per world unit, x and y
        float canvasToPixels = 1.0f;
        glm::vec2 ToPixels(DrawSpace space, glm::vec2 p) const;
        float UnitScale(DrawSpace space) const;
    };
    void DrawQuad(const DrawItem& item, const Mapping& m);
    // The rectangle lo..hi (quad coordinates) of a sprite standing upright
    // (mirrored or not) as one copy; false if it is turned.
    bool DrawUpright(const DrawItem& item, const Mapping& m, SDL_Texture* texture, SdlTextureCache::Look look,
                     glm::vec2 lo, glm::vec2 hi);
    // The frame's pixels, where this back end may write them itself (SDL's
    // software renderer drawing into the window); null otherwise.
    SDL_Surface* FrameSurface() const;
    // Blends the part of a fading copy (rowPixels a row) at `to` in the frame
    // (within the clip), as SDL's blitter would.
    void BlendFaded(SDL_Surface& frame, const SdlScaledCache::Kept& kept, int rowPixels, SDL_Rect part,
                    SDL_Rect to) const;
    // Blending only where it shows: not for an opaque texture at full opacity.
    void SetBlend(SDL_Texture* texture, bool opaque) const;
    // Adds the vertex of quad point st and returns its index.
    int Vertex(const DrawItem& item, const Mapping& m, glm::vec2 st);
    void DrawText(const DrawItem& item, const Mapping& m);
    void SetClip(const DrawItem& item, const Mapping& m);
    void Capture();

    std::shared_ptr<SdlWindow> m_window;
    SDL_Renderer* m_renderer;
    SdlTextureCache m_textures;
    std::unique_ptr<SdlScaledCache> m_scaled; // scaled pictures kept scaled (the software renderer)
    std::unique_ptr<SdlText> m_text;          // measuring shares its caches, hence mutable through const
    SDL_Rect m_clip{};
    // Scratch for one item's triangles, reused every frame.
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    SDL_Color m_vertexColor{};
    // SDL's software renderer: mirrored draws use mirrored copies of their
    // textures, and pictures at their own size are cut to what shows of them.
    bool m_software = false;
    glm::vec4 m_uv{0.0f};
    bool m_captureNext = false;
    bool m_presenting = true;
    std::optional<Screenshot> m_capture;
};

} // namespace engine
