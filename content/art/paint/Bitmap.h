#pragma once
// A picture in memory: width x height straight-alpha RGBA8 pixels, row by row
// from the top, ready to upload as a texture with ordinary alpha blending.
//
// Straight alpha is kept at rest because that is what the renderer uploads;
// operations that would go wrong on straight values (blending, blurring)
// premultiply on the fly and store straight again.

#include "content/art/paint/Color.h"
#include "content/art/paint/Rect.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace content::art {

// How a drawn colour meets what is already there.
//   Normal   "over": the usual alpha blend.
//   Add      light adds up (glows, sparks); alpha adds up too, both clamped at 1.
//   Multiply darkens what is below by the colour (grime, tint); over a
//            transparent pixel it behaves as Normal.
enum class BlendMode
{
    Normal,
    Add,
    Multiply,
};

class Bitmap
{
public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgba8 fill = {});

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    IRect bounds() const { return {0, 0, m_width, m_height}; }

    Rgba8& At(int x, int y);
    const Rgba8& At(int x, int y) const;
    Rgba8* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const Rgba8* Row(int y) const { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    // All pixels as bytes r, g, b, a, row by row, no padding: the texture upload.
    std::span<const std::uint8_t> bytes() const;

    void Fill(const Color& c);
    // A copy of the part inside `r` (clipped to the bitmap).
    Bitmap Crop(const IRect& r) const;
    // Draws the part `from` of src with its top-left at (x, y), blended.
    void Blit(const Bitmap& src, const IRect& from, int x, int y, BlendMode mode = BlendMode::Normal,
              float opacity = 1.0f);
    void Blit(const Bitmap& src, int x, int y, BlendMode mode = BlendMode::Normal, float opacity = 1.0f)
    {
        Blit(src, src.bounds(), x, y, mode, opacity);
    }
    // Replaces pixels with the part `from` of src, alpha included: no blending.
    void Copy(const Bitmap& src, const IRect& from, int x, int y);
    void FlipHorizontal();
    void FlipVertical();
    // A soft blur: `passes` box blurs of radius `radius` (3 passes is close to a
    // Gaussian). What would spread past the edges is lost.
    void BoxBlur(int radius, int passes = 3);
    // Sum of alpha over all pixels, 0..1 each: a measure of "how much is drawn".
    double TotalAlpha() const;

    // Debug output for a human to look at; not a shipping format.
    // PAM (P7, RGB_ALPHA) keeps alpha; PPM (P6) flattens over `background`.
    bool WritePam(const std::string& path) const;
    bool WritePpm(const std::string& path, const Color& background = {0.5f, 0.5f, 0.5f, 1.0f}) const;

    bool operator==(const Bitmap&) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Rgba8> m_pixels;
};

} // namespace content::art
