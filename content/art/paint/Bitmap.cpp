#include "content/art/paint/Bitmap.h"

#include "content/art/paint/Blend.h"
#include "content/art/paint/PaintJobs.h"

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

void Bitmap::Fill(const Color& c) { std::fill(m_pixels.begin(), m_pixels.end(), ToRgba8(c)); }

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
    // An opaque pixel laid over anything, or any pixel over a transparent one,
    // comes out as it was (bytes to units and back are exact): copied.
    const bool over = mode == BlendMode::Normal && opacity == 1.0f;
    const auto rows = [&](int first, int end) {
        for (int row = first; row < end; ++row) {
            const Rgba8* in = src.Row(s.y + row) + s.x;
            Rgba8* out = Row(y + row) + x;
            for (int i = 0; i < s.w; ++i) {
                const Rgba8 p = in[i];
                if (p.a == 0)
                    continue;
                if (over && (p.a == 255 || out[i].a == 0)) {
                    out[i] = p;
                    continue;
                }
                detail::BlendPixel(out[i], detail::ByteToUnit(p.r), detail::ByteToUnit(p.g),
                                   detail::ByteToUnit(p.b), detail::ByteToUnit(p.a) * opacity, mode);
            }
        }
    };
    // Rows blend independently: a big blit (a whole layer) is shared out in
    // bands, unless it reads rows it has already written (a bitmap onto itself).
    if (&src != this &&
        static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h) * 4 >= detail::kValuesWorthSharing)
        PaintInPieces(s.h, rows);
    else
        rows(0, s.h);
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
    const std::size_t rowLen = static_cast<std::size_t>(m_width);
    Rgba8* pixels = m_pixels.data();
    float* values = plane.data();
    const auto premultiply = [=](int firstRow, int endRow) {
        const std::size_t end = static_cast<std::size_t>(endRow) * rowLen;
        for (std::size_t i = static_cast<std::size_t>(firstRow) * rowLen; i < end; ++i) {
            const Rgba8 p = pixels[i];
            const float a = detail::ByteToUnit(p.a);
            values[i * 4 + 0] = detail::ByteToUnit(p.r) * a;
            values[i * 4 + 1] = detail::ByteToUnit(p.g) * a;
            values[i * 4 + 2] = detail::ByteToUnit(p.b) * a;
            values[i * 4 + 3] = a;
        }
    };
    const auto straighten = [=](int firstRow, int endRow) {
        const std::size_t end = static_cast<std::size_t>(endRow) * rowLen;
        for (std::size_t i = static_cast<std::size_t>(firstRow) * rowLen; i < end; ++i) {
            const float a = values[i * 4 + 3];
            if (a <= 0.5f / 255.0f) {
                pixels[i] = {};
                continue;
            }
            const float inv = 1.0f / a;
            pixels[i] = {detail::UnitToByte(values[i * 4 + 0] * inv),
                         detail::UnitToByte(values[i * 4 + 1] * inv),
                         detail::UnitToByte(values[i * 4 + 2] * inv), detail::UnitToByte(a)};
        }
    };
    // A big picture is shared out in bands of rows (the blur shares itself).
    const bool share = plane.size() >= detail::kValuesWorthSharing;
    if (share)
        PaintInPieces(m_height, premultiply);
    else
        premultiply(0, m_height);
    detail::BoxBlurPlane(plane.data(), m_width, m_height, 4, radius, passes);
    if (share)
        PaintInPieces(m_height, straighten);
    else
        straighten(0, m_height);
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

// Across: a running sum over each of `rows` rows at once (one chain of sums
// a row, so the chains overlap instead of each waiting on its last add).
// `lines` holds, per row, the row with `radius` zeros before it and
// radius + 1 after, so the sums need no edge tests.
template <int C, int Rows>
void BlurAcross(float* const* rows, float* const* lines, int width, int radius, float inv)
{
    const std::size_t rowLen = static_cast<std::size_t>(width) * C;
    for (int r = 0; r < Rows; ++r)
        std::copy_n(rows[r], rowLen, lines[r] + static_cast<std::size_t>(radius) * C);
    float sum[Rows][C] = {};
    for (int x = 0; x < 2 * radius; ++x)
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < C; ++c)
                sum[r][c] += lines[r][static_cast<std::size_t>(x) * C + c];
    for (int x = 0; x < width; ++x) {
        const std::size_t enter = static_cast<std::size_t>(x + 2 * radius) * C;
        const std::size_t leave = static_cast<std::size_t>(x) * C;
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < C; ++c) {
                sum[r][c] += lines[r][enter + c];
                rows[r][leave + c] = sum[r][c] * inv;
                sum[r][c] -= lines[r][leave + c];
            }
    }
}

// Down, for one row of output: the window's sum gains the row entering it,
// gives the output, loses the row leaving it; the row is kept first, as it
// was, for when it leaves. One pass over memory for all four steps.
template <bool Enters, bool Leaves>
void BlurDownRow(float* __restrict sums, const float* __restrict enter, float* __restrict out,
                 float* __restrict kept, const float* __restrict leave, std::size_t n, float inv)
{
    for (std::size_t i = 0; i < n; ++i) {
        if constexpr (Enters)
            sums[i] += enter[i];
        kept[i] = out[i];
        out[i] = sums[i] * inv;
        if constexpr (Leaves)
            sums[i] -= leave[i];
    }
}

template <int C>
void BoxBlurPlaneOf(float* data, int width, int height, int radius, int passes)
{
    const std::size_t rowLen = static_cast<std::size_t>(width) * C;
    const float inv = 1.0f / static_cast<float>(2 * radius + 1);
    // Rows are blurred across independently, and columns down: a big plane is
    // shared out in bands of rows, then of columns, with the same sums in the
    // same order as on one thread.
    const bool share = rowLen * static_cast<std::size_t>(height) >= kValuesWorthSharing;
    const auto across = [&](int firstRow, int endRow) {
        // Single-channel rows are summed four at a time (see BlurAcross).
        constexpr int kRows = C == 1 ? 4 : 1;
        const std::size_t lineLen = static_cast<std::size_t>(width + 2 * radius + 1) * C;
        std::vector<float> lineStore(lineLen * kRows, 0.0f);
        float* lines[kRows];
        for (int r = 0; r < kRows; ++r)
            lines[r] = lineStore.data() + lineLen * static_cast<std::size_t>(r);
        int y = firstRow;
        for (; y + kRows <= endRow; y += kRows) {
            float* rows[kRows];
            for (int r = 0; r < kRows; ++r)
                rows[r] = data + static_cast<std::size_t>(y + r) * rowLen;
            BlurAcross<C, kRows>(rows, lines, width, radius, inv);
        }
        for (; y < endRow; ++y) {
            float* row = data + static_cast<std::size_t>(y) * rowLen;
            BlurAcross<C, 1>(&row, lines, width, radius, inv);
        }
    };
    // Down: running sums of whole rows (of the band's columns), which keeps
    // memory access in order. A row is overwritten before it leaves the
    // window, so the window's rows are kept, as they were, in a ring.
    const auto down = [&](int firstValue, int endValue) {
        const std::size_t n = static_cast<std::size_t>(endValue - firstValue);
        const int ringRows = radius + 1;
        std::vector<float> ring(n * static_cast<std::size_t>(ringRows));
        std::vector<float> sums(n, 0.0f);
        float* column = data + firstValue;
        for (int r = 0; r < radius && r < height; ++r) {
            const float* row = column + static_cast<std::size_t>(r) * rowLen;
            for (std::size_t i = 0; i < n; ++i)
                sums[i] += row[i];
        }
        for (int y = 0; y < height; ++y) {
            const bool enters = y + radius < height;
            const bool leaves = y - radius >= 0;
            const float* enter = enters ? column + static_cast<std::size_t>(y + radius) * rowLen : nullptr;
            float* out = column + static_cast<std::size_t>(y) * rowLen;
            float* kept = ring.data() + static_cast<std::size_t>(y % ringRows) * n;
            const float* leave =
                leaves ? ring.data() + static_cast<std::size_t>((y - radius) % ringRows) * n : nullptr;
            if (enters && leaves)
                BlurDownRow<true, true>(sums.data(), enter, out, kept, leave, n, inv);
            else if (enters)
                BlurDownRow<true, false>(sums.data(), enter, out, kept, leave, n, inv);
            else if (leaves)
                BlurDownRow<false, true>(sums.data(), enter, out, kept, leave, n, inv);
            else
                BlurDownRow<false, false>(sums.data(), enter, out, kept, leave, n, inv);
        }
    };
    for (int pass = 0; pass < passes; ++pass) {
        if (share) {
            PaintInPieces(height, across);
            PaintInPieces(static_cast<int>(rowLen), down);
        } else {
            across(0, height);
            down(0, static_cast<int>(rowLen));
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
