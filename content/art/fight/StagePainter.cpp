/*
 * Turns four layers, each a fold band wider than the picture, into one tiling bitmap. World units
 * become pixels here, with y flipped because heights grow upward and rows downward. Drawing goes
 * onto the sky, street and front canvases while the light map gathers light and shade. ApplyLight
 * then runs before ComposeFront, and Finish comes last because it flattens the street into the sky
 * layer. The row loops work on rows independently, which lets PaintInPieces share them out.
 */
#include "content/art/fight/StagePainter.h"

#include "content/art/paint/PaintJobs.h"

#include <algorithm>
#include <cmath>

namespace content::art {
namespace {

// Rounds to nearest after the clamp: 255 becomes 255.5 and truncates to 255, so the cast can't
// overflow.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

} // namespace

// The canvases are built on the bitmaps, so the bitmaps must stay declared first: members are
// built in declaration order. The white light map lets ApplyLight leave colours unchanged.
StagePainter::StagePainter()
    : m_skyLayer(kWidth + kFoldBand, kHeight), m_streetLayer(kWidth + kFoldBand, kHeight),
      m_frontLayer(kWidth + kFoldBand, kHeight), m_lightLayer(kWidth + kFoldBand, kHeight),
      m_skyCanvas(m_skyLayer), m_streetCanvas(m_streetLayer), m_frontCanvas(m_frontLayer),
      m_lightCanvas(m_lightLayer)
{
    ResetLight([](float) { return Color{1, 1, 1, 1}; });
}

Path StagePainter::Box(float u0, float y0, float u1, float y1)
{
    const glm::vec2 a = P(std::min(u0, u1), std::max(y0, y1));
    const glm::vec2 b = P(std::max(u0, u1), std::min(y0, y1));
    return Path::Rect(a, b - a);
}

// The edges are rounded, not the size, so two boxes that share a u or a height also share the
// pixel edge.
IRect StagePainter::PixelBox(float u0, float y0, float u1, float y1)
{
    const int x0 = Column(std::min(u0, u1));
    const int x1 = Column(std::max(u0, u1));
    const int r0 = Row(std::max(y0, y1));
    const int r1 = Row(std::min(y0, y1));
    return {x0, r0, x1 - x0, r1 - r0};
}

IRect StagePainter::Band(float yTop, float yBottom)
{
    // Whole rows that hold any of the band, so that bands laid edge to edge leave no gap.
    const int r0 = static_cast<int>(std::floor(Y(yTop)));
    const int r1 = static_cast<int>(std::ceil(Y(yBottom)));
    return {0, r0, kWidth + kFoldBand, r1 - r0};
}

void StagePainter::ResetLight(const std::function<Color(float y)>& lightAt)
{
    for (int y = 0; y < kHeight; ++y) {
        const Rgba8 l =
            ToRgba8(WithAlpha(lightAt(kTop - (static_cast<float>(y) + 0.5f) / kPixelsPerUnit), 1.0f));
        std::fill_n(m_lightLayer.Row(y), m_lightLayer.width(), l);
    }
}

void StagePainter::ApplyLight()
{
    // Row by row, each on its own: shared out in bands of rows.
    PaintInPieces(kHeight, [this](int first, int end) {
        for (int y = first; y < end; ++y) {
            const Rgba8* light = m_lightLayer.Row(y);
            for (Bitmap* layer : {&m_streetLayer, &m_frontLayer}) {
                Rgba8* row = layer->Row(y);
                for (int x = 0; x < layer->width(); ++x) {
                    Rgba8& p = row[x];
                    const Rgba8& l = light[x];
                    // The 127 rounds to nearest: 200 under a light of 128 gives 25727 / 255 = 100.
                    // Alpha is left alone, so the front layer keeps its coverage.
                    p.r = static_cast<std::uint8_t>((p.r * l.r + 127) / 255);
                    p.g = static_cast<std::uint8_t>((p.g * l.g + 127) / 255);
                    p.b = static_cast<std::uint8_t>((p.b * l.b + 127) / 255);
                }
            }
        }
    });
}

void StagePainter::ComposeFront() { m_streetLayer.Blit(m_frontLayer, 0, 0); }

Bitmap StagePainter::Finish(float saturation, float contrast)
{
    m_skyLayer.Blit(m_streetLayer, 0, 0);
    const Bitmap& wide = m_skyLayer;
    Bitmap out(kWidth, kHeight);
    PaintInPieces(kHeight, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const Rgba8* src = wide.Row(y);
            Rgba8* dst = out.Row(y);
            std::copy_n(src, kWidth, dst);
            // Left of the fold the picture is what lies past its right edge, fading
            // into its own left columns: continuous with the right edge by construction.
            for (int x = 0; x < kFoldBand; ++x) {
                // A smoothstep over 48 columns: column 0 is almost wholly source column 1500, the
                // neighbour of 1499, and column 47 is almost wholly its own.
                const float t = (static_cast<float>(x) + 0.5f) / static_cast<float>(kFoldBand);
                const float k = t * t * (3.0f - 2.0f * t);
                const Rgba8& a = src[x + kWidth];
                const Rgba8& b = src[x];
                dst[x] = {ToByte(a.r + (b.r - a.r) * k), ToByte(a.g + (b.g - a.g) * k),
                          ToByte(a.b + (b.b - a.b) * k), ToByte(a.a + (b.a - a.a) * k)};
            }
            // Toward its own grey, and toward the middle.
            for (int x = 0; x < kWidth; ++x) {
                Rgba8& p = dst[x];
                const float grey = 0.299f * p.r + 0.587f * p.g + 0.114f * p.b;
                // With saturation 0.85 and contrast 0.9, (200, 100, 50) has grey 124.2 and base
                // 124.6; distances from grey shrink by 0.765, giving (183, 106, 68).
                const float base = 128.0f + (grey - 128.0f) * contrast;
                const float k = saturation * contrast;
                p = {ToByte(base + (p.r - grey) * k), ToByte(base + (p.g - grey) * k),
                     ToByte(base + (p.b - grey) * k), p.a};
            }
        }
    });
    return out;
}

} // namespace content::art
