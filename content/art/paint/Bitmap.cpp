#include "content/art/paint/Bitmap.h"

#include "content/art/paint/Blend.h"

#include <cassert>
#include <fstream>

namespace content::art {

Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height, fill)
{
}

Rgba8& Bitmap::At(int x, int y)
{
    assert(x >= 0 && y >= 0 && x < m_width && y < m_height);
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

const Rgba8& Bitmap::At(int x, int y) const
{
    assert(x >= 0 && y >= 0 && x < m_width && y < m_height);
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

std::span<const std::uint8_t> Bitmap::bytes() const
{
    static_assert(sizeof(Rgba8) == 4);
    return {reinterpret_cast<const std::uint8_t*>(m_pixels.data()), m_pixels.size() * 4};
}

void Bitmap::Fill(const Color& c)
{
    std::fill(m_pixels.begin(), m_pixels.end(), ToRgba8(c));
}

Bitmap Bitmap::Crop(const IRect& r) const
{
    const IRect c = r.Intersect(bounds());
    Bitmap out(c.w, c.h);
    out.Copy(*this, c, 0, 0);
    return out;
}

namespace {

// Clips a copy of `from` (in src) placed at (x, y) to both bitmaps. Returns the
// source rectangle; x and y move with it.
IRect ClipTransfer(const IRect& srcBounds, const IRect& dstBounds, IRect from, int& x, int& y)
{
    // A source clipped at its top-left lands further right and down.
    const IRect inside = from.Intersect(srcBounds);
    x += inside.x - from.x;
    y += inside.y - from.y;
    from = inside;
    if (from.empty())
        return {};
    IRect dst{x, y, from.w, from.h};
    const IRect clipped = dst.Intersect(dstBounds);
    if (clipped.empty())
        return {};
    from.x += clipped.x - x;
    from.y += clipped.y - y;
    from.w = clipped.w;
    from.h = clipped.h;
    x = clipped.x;
    y = clipped.y;
    return from;
}

} // namespace

void Bitmap::Blit(const Bitmap& src, const IRect& from, int x, int y, BlendMode mode, float opacity)
{
    const IRect s = ClipTransfer(src.bounds(), bounds(), from, x, y);
    if (s.empty() || opacity <= 0.0f)
        return;
    for (int row = 0; row < s.h; ++row) {
        const Rgba8* in = src.Row(s.y + row) + s.x;
        Rgba8* out = Row(y + row) + x;
        for (int i = 0; i < s.w; ++i) {
            const Rgba8 p = in[i];
            if (p.a == 0)
                continue;
            detail::BlendPixel(out[i], detail::ByteToUnit(p.r), detail::ByteToUnit(p.g),
                               detail::ByteToUnit(p.b), detail::ByteToUnit(p.a) * opacity, mode);
        }
    }
}

void Bitmap::Copy(const Bitmap& src, const IRect& from, int x, int y)
{
    const IRect s = ClipTransfer(src.bounds(), bounds(), from, x, y);
    for (int row = 0; row < s.h; ++row)
        std::copy_n(src.Row(s.y + row) + s.x, s.w, Row(y + row) + x);
}

void Bitmap::FlipHorizontal()
{
    for (int y = 0; y < m_height; ++y)
        std::reverse(Row(y), Row(y) + m_width);
}

void Bitmap::FlipVertical()
{
    for (int y = 0; y < m_height / 2; ++y)
        std::swap_ranges(Row(y), Row(y) + m_width, Row(m_height - 1 - y));
}

void Bitmap::BoxBlur(int radius, int passes)
{
    if (radius <= 0 || passes <= 0 || empty())
        return;
    // Blurred premultiplied, so transparent pixels do not darken the edges.
    std::vector<float> plane(m_pixels.size() * 4);
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        const Rgba8 p = m_pixels[i];
        const float a = detail::ByteToUnit(p.a);
        plane[i * 4 + 0] = detail::ByteToUnit(p.r) * a;
        plane[i * 4 + 1] = detail::ByteToUnit(p.g) * a;
        plane[i * 4 + 2] = detail::ByteToUnit(p.b) * a;
        plane[i * 4 + 3] = a;
    }
    detail::BoxBlurPlane(plane.data(), m_width, m_height, 4, radius, passes);
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        const float a = plane[i * 4 + 3];
        if (a <= 0.5f / 255.0f) {
            m_pixels[i] = {};
            continue;
        }
        const float inv = 1.0f / a;
        m_pixels[i] = {detail::UnitToByte(plane[i * 4 + 0] * inv), detail::UnitToByte(plane[i * 4 + 1] * inv),
                       detail::UnitToByte(plane[i * 4 + 2] * inv), detail::UnitToByte(a)};
    }
}

double Bitmap::TotalAlpha() const
{
    double sum = 0.0;
    for (const Rgba8& p : m_pixels)
        sum += p.a;
    return sum / 255.0;
}

bool Bitmap::WritePam(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary);
    out << "P7\nWIDTH " << m_width << "\nHEIGHT " << m_height
        << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    const auto b = bytes();
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(out);
}

bool Bitmap::WritePpm(const std::string& path, const Color& background) const
{
    Bitmap flat(m_width, m_height, ToRgba8(WithAlpha(background, 1.0f)));
    flat.Blit(*this, 0, 0);
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << m_width << " " << m_height << "\n255\n";
    for (const Rgba8& p : flat.m_pixels) {
        const char rgb[3] = {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
        out.write(rgb, 3);
    }
    return static_cast<bool>(out);
}

namespace detail {
namespace {

template <int C>
void BoxBlurPlaneOf(float* data, int width, int height, int radius, int passes)
{
    const std::size_t rowLen = static_cast<std::size_t>(width) * C;
    const float inv = 1.0f / static_cast<float>(2 * radius + 1);
    // A row with `radius` zeros before it and radius + 1 after, so the running
    // sum needs no edge tests.
    std::vector<float> line(static_cast<std::size_t>(width + 2 * radius + 1) * C, 0.0f);
    const int ringRows = radius + 1;
    std::vector<float> ring(rowLen * static_cast<std::size_t>(ringRows));
    std::vector<float> sums(rowLen);
    for (int pass = 0; pass < passes; ++pass) {
        // Across: a running sum over each row.
        for (int y = 0; y < height; ++y) {
            float* row = data + y * rowLen;
            std::copy_n(row, rowLen, line.data() + static_cast<std::size_t>(radius) * C);
            float sum[C] = {};
            for (int x = 0; x < 2 * radius; ++x)
                for (int c = 0; c < C; ++c)
                    sum[c] += line[static_cast<std::size_t>(x) * C + c];
            for (int x = 0; x < width; ++x) {
                const float* enter = line.data() + static_cast<std::size_t>(x + 2 * radius) * C;
                const float* leave = line.data() + static_cast<std::size_t>(x) * C;
                for (int c = 0; c < C; ++c) {
                    sum[c] += enter[c];
                    row[x * C + c] = sum[c] * inv;
                    sum[c] -= leave[c];
                }
            }
        }
        // Down: running sums of whole rows, which keeps memory access in order. A
        // row is overwritten before it leaves the window, so the window's rows
        // are kept, as they were, in a ring.
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (int y = 0; y < radius && y < height; ++y) {
            const float* row = data + y * rowLen;
            for (std::size_t i = 0; i < rowLen; ++i)
                sums[i] += row[i];
        }
        for (int y = 0; y < height; ++y) {
            if (y + radius < height) {
                const float* add = data + (y + radius) * rowLen;
                for (std::size_t i = 0; i < rowLen; ++i)
                    sums[i] += add[i];
            }
            float* out = data + y * rowLen;
            float* kept = ring.data() + static_cast<std::size_t>(y % ringRows) * rowLen;
            std::copy_n(out, rowLen, kept);
            for (std::size_t i = 0; i < rowLen; ++i)
                out[i] = sums[i] * inv;
            if (y - radius >= 0) {
                const float* sub = ring.data() + static_cast<std::size_t>((y - radius) % ringRows) * rowLen;
                for (std::size_t i = 0; i < rowLen; ++i)
                    sums[i] -= sub[i];
            }
        }
    }
}

} // namespace

void BoxBlurPlane(float* data, int width, int height, int channels, int radius, int passes)
{
    assert(channels == 1 || channels == 4);
    if (channels == 1)
        BoxBlurPlaneOf<1>(data, width, height, radius, passes);
    else
        BoxBlurPlaneOf<4>(data, width, height, radius, passes);
}

} // namespace detail
} // namespace content::art
