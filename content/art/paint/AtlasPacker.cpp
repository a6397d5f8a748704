/*
 * Places pictures on skyline-packed pages, then copies their pixels into bitmaps trimmed to the
 * space used. PackAtlas sorts indices by size and offers each picture to the open pages in order,
 * opening a new page when none accepts it. Insert asks FitAt for a row at each skyline segment,
 * takes the best, then rewrites the skyline. Segments stay sorted by x and touch end to end, which
 * both methods rely on. Pixels move only after all placements, when page sizes are final.
 */
#include "content/art/paint/AtlasPacker.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace content::art {

AtlasPacker::AtlasPacker(int width, int height, int padding)
    : m_width(width), m_height(height), m_padding(std::max(0, padding))
{
    // Every box reserves padding on its right and bottom; the page's own left and top margins come from here.
    m_skyline.push_back({m_padding, m_padding, std::max(0, m_width - m_padding)});
}

// The box's left edge sits at segment i, and it rests on the largest y among the segments it
// spans. Over rows 2 and 20 it lands at 20, and the gap above that is lost. Rows start at the
// padding, which is never negative, so -1 cannot be a real row.
int AtlasPacker::FitAt(std::size_t i, int w, int h) const
{
    const int x = m_skyline[i].x;
    if (x + w > m_width)
        return -1;
    int y = m_skyline[i].y;
    int remaining = w;
    for (std::size_t j = i; remaining > 0; ++j) {
        if (j >= m_skyline.size())
            return -1;
        y = std::max(y, m_skyline[j].y);
        if (y + h > m_height)
            return -1;
        remaining -= m_skyline[j].w;
    }
    return y;
}

std::optional<IRect> AtlasPacker::Insert(int w, int h)
{
    // An empty picture takes no space and always succeeds, even on a full page.
    if (w <= 0 || h <= 0)
        return IRect{m_padding, m_padding, std::max(0, w), std::max(0, h)};
    const int pw = w + m_padding;
    const int ph = h + m_padding;
    std::size_t best = m_skyline.size();
    int bestY = 0;
    int bestTop = 0;
    int bestWidth = 0;
    for (std::size_t i = 0; i < m_skyline.size(); ++i) {
        const int y = FitAt(i, pw, ph);
        if (y < 0)
            continue;
        const int top = y + ph;
        // The strict comparisons leave the leftmost candidate in place on a full tie.
        if (best == m_skyline.size() || top < bestTop || (top == bestTop && m_skyline[i].w < bestWidth)) {
            best = i;
            bestY = y;
            bestTop = top;
            bestWidth = m_skyline[i].w;
        }
    }
    if (best == m_skyline.size())
        return std::nullopt;

    const int x = m_skyline[best].x;
    m_skyline.insert(m_skyline.begin() + static_cast<std::ptrdiff_t>(best), Segment{x, bestY + ph, pw});
    // Segments now under the new one shrink or go.
    for (std::size_t i = best + 1; i < m_skyline.size();) {
        const Segment& prev = m_skyline[i - 1];
        Segment& s = m_skyline[i];
        // With padding 2 on a 2048 page, a first 10 x 10 picture adds {2, 14, 12}. The old {2, 2,
        // 2046} overlaps it by 12 and becomes {14, 2, 2034}.
        const int overlap = prev.x + prev.w - s.x;
        if (overlap <= 0)
            break;
        s.x += overlap;
        s.w -= overlap;
        if (s.w > 0)
            break;
        m_skyline.erase(m_skyline.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (std::size_t i = 1; i < m_skyline.size();) {
        // FitAt tries only segment starts and ties compare widths, so level neighbours must count
        // as one segment.
        if (m_skyline[i - 1].y == m_skyline[i].y) {
            m_skyline[i - 1].w += m_skyline[i].w;
            m_skyline.erase(m_skyline.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    m_usedWidth = std::max(m_usedWidth, x + pw);
    m_usedHeight = std::max(m_usedHeight, bestY + ph);
    return IRect{x, bestY, w, h};
}

namespace {

int NextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

} // namespace

Atlas PackAtlas(std::span<const Bitmap* const> pictures, const AtlasOptions& options)
{
    const int pad = std::max(0, options.padding);
    // Tallest first packs a skyline tightest; ties keep input order so packing is repeatable.
    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Bitmap& pa = *pictures[a];
        const Bitmap& pb = *pictures[b];
        return pa.height() != pb.height() ? pa.height() > pb.height() : pa.width() > pb.width();
    });

    std::vector<AtlasPacker> packers;
    Atlas atlas;
    atlas.regions.resize(pictures.size());
    for (const std::size_t i : order) {
        assert(pictures[i] != nullptr);
        const int w = pictures[i]->width();
        const int h = pictures[i]->height();
        std::optional<IRect> placed;
        std::size_t page = 0;
        for (; page < packers.size() && !placed; ++page)
            placed = packers[page].Insert(w, h);
        if (placed) {
            // The loop steps page once more after a successful insert.
            --page;
        } else {
            // Padding is needed on both sides: with padding 2, a 2044 wide picture just fits a
            // 2048 page, while 2045 gets a page 2049 wide. Later pictures may still fill what is
            // left there.
            const bool oversize = w + 2 * pad > options.pageWidth || h + 2 * pad > options.pageHeight;
            packers.emplace_back(oversize ? std::max(options.pageWidth, w + 2 * pad) : options.pageWidth,
                                 oversize ? std::max(options.pageHeight, h + 2 * pad) : options.pageHeight,
                                 pad);
            page = packers.size() - 1;
            placed = packers.back().Insert(w, h);
            assert(placed);
        }
        atlas.regions[i] = {static_cast<int>(page), *placed};
    }

    for (const AtlasPacker& p : packers) {
        // A page holding only empty pictures has used nothing, yet still gets one pixel.
        int w = std::max(1, p.usedWidth());
        int h = std::max(1, p.usedHeight());
        if (options.powerOfTwo) {
            w = NextPowerOfTwo(w);
            h = NextPowerOfTwo(h);
        }
        atlas.pages.emplace_back(w, h);
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const AtlasRegion& r = atlas.regions[i];
        // Copy also carries over the colour of fully transparent pixels, which Blit would skip.
        atlas.pages[static_cast<std::size_t>(r.page)].Copy(*pictures[i], pictures[i]->bounds(), r.rect.x,
                                                           r.rect.y);
    }
    return atlas;
}

} // namespace content::art
