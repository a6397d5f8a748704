#pragma once
// Paints one street picture in world units, so that drawings read like the
// stage they make: u runs along the street, which repeats every
// kStagePictureWidth (the picture's left edge is at u = kLeftU); y is the
// world's height (the picture's top is at kStagePictureCentreY +
// kStagePictureHeight / 2).
//
// The picture must tile: two copies side by side meet without a seam. Shapes
// are placed periodically (Wrapped draws a thing again one picture-width to
// either side), and the layer is painted a band wider than the picture;
// Finish folds that band over the left edge with a soft cross-fade. The
// geometry in the band is the same on both sides, so the fade only blends
// what is not periodic by nature: the noise in bricks, asphalt and grime.
//
// Three layers: the sky (with the skyline far off in it), the street, and
// what stands in front of the street's windows (awnings, lamp posts, signs
// on brackets). Both street layers are painted in their own colours, then lit
// as a whole by a light map (the light of the hour, darker where shadows
// fall, brighter round lamps and signs) that multiplies them. What shines by
// itself (lit rooms, neon) goes onto the street before the front layer is
// laid over it, so a lit window never paints over the awning in front of it.

#include "content/art/FightArt.h"
#include "content/art/paint/Canvas.h"

#include <glm/glm.hpp>

#include <functional>

namespace content::art {

class StagePainter
{
public:
    // 125 pixels a world unit: 1500 x 950 pixels, exactly the picture's size.
    static constexpr float kPixelsPerUnit = 125.0f;
    static constexpr float kTop = kStagePictureCentreY + 0.5f * kStagePictureHeight;
    static constexpr float kBottom = kStagePictureCentreY - 0.5f * kStagePictureHeight;
    static constexpr int kWidth = static_cast<int>(kStagePictureWidth * kPixelsPerUnit + 0.5f);
    static constexpr int kHeight = static_cast<int>(kStagePictureHeight * kPixelsPerUnit + 0.5f);
    // How far the layer reaches past the right edge, to fold back over the left.
    static constexpr int kFoldBand = 48;
    // Where the picture's left edge falls in the street: the seam runs through
    // the middle of a house front, not down a building's corner, so that even a
    // filtering seam between two pieces has nothing sharp to land on.
    static constexpr float kLeftU = -1.5f;
    // The street's u at the layer's left and right ends.
    static constexpr float kLayerLeft = kLeftU;
    static constexpr float kLayerRight = kLeftU + static_cast<float>(kWidth + kFoldBand) / kPixelsPerUnit;

    StagePainter();
    StagePainter(const StagePainter&) = delete;
    StagePainter& operator=(const StagePainter&) = delete;

    Canvas& sky() { return m_skyCanvas; }
    Canvas& street() { return m_streetCanvas; }
    Canvas& front() { return m_frontCanvas; }
    // The light map: starts as the light of the hour, row by row (lightAt(y)
    // for world heights y); shadows multiply into it, lamps add.
    Canvas& lights() { return m_lightCanvas; }
    void ResetLight(const std::function<Color(float y)>& lightAt);

    // World units to layer pixels (u along the street, y up).
    static float X(float u) { return (u - kLeftU) * kPixelsPerUnit; }
    static float Y(float y) { return (kTop - y) * kPixelsPerUnit; }
    static glm::vec2 P(float u, float y) { return {X(u), Y(y)}; }
    static float S(float units) { return units * kPixelsPerUnit; }
    static int Row(float y) { return static_cast<int>(Y(y) + 0.5f); }
    static int Column(float u) { return static_cast<int>(X(u) + 0.5f); }
    // A rectangle from (u0, y0) to (u1, y1), corners in any order.
    static Path Box(float u0, float y0, float u1, float y1);
    static IRect PixelBox(float u0, float y0, float u1, float y1);
    // The whole layer, band included, between two heights.
    static IRect Band(float yTop, float yBottom);

    // Calls draw(du) for every copy of something spanning u0..u1 that reaches
    // the layer, du being the shift of that copy (0, or one picture-width).
    template <typename F>
    void Wrapped(float u0, float u1, F&& draw) const
    {
        for (const float du : {-kStagePictureWidth, 0.0f, kStagePictureWidth})
            if (u1 + du >= kLayerLeft - 0.05f && u0 + du <= kLayerRight + 0.05f)
                draw(du);
    }

    // Multiplies both street layers' colours by the light map.
    void ApplyLight();
    // Lays the front layer over the street; later drawing goes on top of both.
    void ComposeFront();

    // The finished picture: kWidth x kHeight, the band folded over the left
    // edge, graded: `saturation` of its colour kept, `contrast` of its contrast.
    // The layers are used up.
    Bitmap Finish(float saturation, float contrast);

private:
    Bitmap m_skyLayer;
    Bitmap m_streetLayer;
    Bitmap m_frontLayer;
    Bitmap m_lightLayer;
    Canvas m_skyCanvas;
    Canvas m_streetCanvas;
    Canvas m_frontCanvas;
    Canvas m_lightCanvas;
};

} // namespace content::art
