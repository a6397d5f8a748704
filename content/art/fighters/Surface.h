#pragma once
// One cutout part's painted surface: its silhouette gets the dark outline and
// the light's shading once, and materials (skin, cloth, leather, metal) are
// then laid into regions of it, so a sleeve, a belt or a tank top shares the
// part's shadow side and highlight and meets its neighbour on a thin ink line.
//
//     Surface arm(pc, pc.Capsule({0, 0}, {0, -0.28f}, 0.07f, 0.055f), kInk);
//     arm.Fill(skin);
//     arm.Fill(pc.BoxPath({-1, -0.12f}, {1, 1}, 0), sleeve);

#include "content/art/fighters/PartCanvas.h"

namespace content::art {

// A surface colour with its shadow tone, highlight and outline ink.
struct Material
{
    Color base;
    Color shadow;
    Color light;
    Color ink;
    float shine = 0.75f; // highlight strength; 0 for matte cloth
};

// The house tones of a base colour (as DrawToon picks them).
Material Mat(std::uint32_t rrggbbaa, float shine = 0.75f);
Material Mat(const Color& base, float shine = 0.75f);

// Toward the light in bitmap coordinates (y down): from above, a little from the front.
inline constexpr glm::vec2 kLight{0.55f, -0.835f};

class Surface
{
public:
    // Draws the silhouette's outline in `ink` at once; materials go in after.
    // `outlineScale` thickens or thins the house outline (6 % of the thickness).
    Surface(PartCanvas& pc, const Shape& silhouette, const Color& ink, float shadowDepth = 0.3f,
            float outlineScale = 1.0f);

    // The whole silhouette in one material.
    void Fill(const Material& m);
    // The part of the silhouette inside `region`, with an ink line along the
    // region's edge (`line` px wide; below zero, a share of the outline).
    void Fill(const Path& region, const Material& m, float line = -1.0f);
    // Paint clipped to the silhouette (seams, folds, stripes), unshaded.
    void Paint(const Path& shape, const Color& color, float opacity = 1.0f);
    // A darker fold or crease: the region in the material's shadow tone.
    void Shadow(const Path& region, const Material& m, float opacity = 1.0f);
    // A back light's rim: a band along the silhouette's edge on the side that
    // faces `toward` (bitmap coordinates, y down), `share` of the part's
    // thickness wide, over whatever is painted. Lifts a dark figure off a dark street.
    void Rim(const Color& color, glm::vec2 toward, float share, float opacity = 1.0f);

    const Mask& body() const { return m_body; }
    float outline() const { return m_outline; }
    float thickness() const { return m_thickness; }

private:
    void FillClipped(Mask region, const Material& m);

    PartCanvas& m_pc;
    Path m_path;
    Mask m_body;
    Mask m_shadow;
    Mask m_shine;
    float m_outline;
    float m_thickness;
};

} // namespace content::art
