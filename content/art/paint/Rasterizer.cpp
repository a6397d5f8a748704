#include "content/art/paint/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace content::art {
namespace {

// Signed-area accumulation: every edge adds, to the cells it passes through,
// the share of each cell's area that lies to its right within that row, signed
// by its direction. A running sum along the row then gives each pixel its
// winding, fractional where an edge crosses it: exact area coverage. Rows are
// done one at a time from a list of the edges that reach them.

struct Edge
{
    float x0; // at y0
    float y0;
    float y1; // y0 < y1
    float dxdy;
    float dir; // +1 downward, -1 upward
};

// Running sums leave crumbs of rounding (1e-8 where nothing is, 0.99999994
// where all is); far below a colour step, so snapped to the exact values.
float Snap(float v) { return v < 1e-4f ? 0.0f : (v > 1.0f - 1e-4f ? 1.0f : v); }

void AddEdge(std::vector<Edge>& edges, glm::vec2 a, glm::vec2 b)
{
    if (a.y == b.y)
        return;
    float dir = 1.0f;
    if (a.y > b.y) {
        std::swap(a, b);
        dir = -1.0f;
    }
    edges.push_back({a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y), dir});
}

// Adds an edge clipped to [0, width] across: what lies left of the mask runs
// down its left side instead (it still winds every pixel of those rows), what
// lies right of it runs down the spare cell past the right edge. Pieces keep
// the edge's own direction.
void AddClippedEdge(std::vector<Edge>& edges, float width, glm::vec2 a, glm::vec2 b)
{
    if (a.y == b.y)
        return;
    if (a.x >= 0.0f && a.x <= width && b.x >= 0.0f && b.x <= width) {
        AddEdge(edges, a, b);
        return;
    }
    // Where the edge crosses the two sides, in order along it.
    float cuts[4] = {0.0f, 1.0f, 1.0f, 1.0f};
    int n = 1;
    if (a.x != b.x) {
        for (const float side : {0.0f, width}) {
            const float t = (side - a.x) / (b.x - a.x);
            if (t > 0.0f && t < 1.0f)
                cuts[n++] = t;
        }
        if (n == 3 && cuts[2] < cuts[1])
            std::swap(cuts[1], cuts[2]);
    }
    cuts[n] = 1.0f;
    for (int i = 0; i < n; ++i) {
        glm::vec2 p = a + (b - a) * cuts[i];
        glm::vec2 q = a + (b - a) * cuts[i + 1];
        const float mid = 0.5f * (p.x + q.x);
        if (mid < 0.0f || mid > width) {
            p.x = q.x = std::clamp(mid, 0.0f, width);
        } else {
            p.x = std::clamp(p.x, 0.0f, width);
            q.x = std::clamp(q.x, 0.0f, width);
        }
        AddEdge(edges, p, q);
    }
}

// One row's accumulation cells, with the spans that edges touched, so that
// the running sum only works where something changes. The cells are all zero
// between rows (Resolve clears what it used), so they are kept from one fill
// to the next.
class RowCells
{
public:
    void Reset(int width)
    {
        if (m_cells.size() < static_cast<std::size_t>(width) + 2)
            m_cells.resize(static_cast<std::size_t>(width) + 2, 0.0f);
        m_touched.clear();
    }

    // A row's piece of an edge, spanning [xl, xr] across with its middle at
    // xm, covering height d (signed).
    void Cross(float xl, float xr, float xm, float d)
    {
        float* cells = m_cells.data();
        const float lf = std::floor(xl);
        const int li = static_cast<int>(lf);
        const int ri = static_cast<int>(std::ceil(xr));
        if (ri <= li + 1) {
            // Within one pixel: the part right of the edge's middle.
            const float frac = xm - lf;
            cells[li] += d * (1.0f - frac);
            cells[li + 1] += d * frac;
            m_touched.push_back({li, li + 2});
            return;
        }
        // Across several pixels: the area right of the edge grows as a ramp (a
        // parabola in the first and last cells).
        const float s = 1.0f / (xr - xl);
        const float l = xl - lf;
        const float a0 = 0.5f * s * (1.0f - l) * (1.0f - l);
        const float r = xr - static_cast<float>(ri) + 1.0f;
        const float am = 0.5f * s * r * r;
        cells[li] += d * a0;
        if (ri == li + 2) {
            cells[li + 1] += d * (1.0f - a0 - am);
        } else {
            const float a1 = s * (1.5f - l);
            cells[li + 1] += d * (a1 - a0);
            for (int x = li + 2; x < ri - 1; ++x)
                cells[x] += d * s;
            const float a2 = a1 + static_cast<float>(ri - li - 3) * s;
            cells[ri - 1] += d * (1.0f - a2 - am);
        }
        cells[ri] += d * am;
        m_touched.push_back({li, ri + 1});
    }

    // Sums the row through the fill rule into `out` (the row's width) and
    // clears the cells; hands `run(first, last)` each range that may be
    // non-zero, left to right: the stretches between spans where nothing is
    // wound (inside a ring, between two shapes) are left out.
    template <typename Run>
    void Resolve(FillRule rule, float* out, int width, Run&& run)
    {
        if (m_touched.empty())
            return;
        // A row has a handful of spans, mostly in order already: an insertion sort.
        for (std::size_t i = 1; i < m_touched.size(); ++i) {
            const std::pair<int, int> t = m_touched[i];
            std::size_t j = i;
            for (; j > 0 && t < m_touched[j - 1]; --j)
                m_touched[j] = m_touched[j - 1];
            m_touched[j] = t;
        }
        int first = std::min(m_touched.front().first, width);
        int x = first;
        float acc = 0.0f;
        float* cells = m_cells.data();
        const auto cover = [rule](float a) {
            const float w = std::abs(a);
            if (rule == FillRule::NonZero)
                return Snap(w);
            // A triangle wave: odd windings inside, even ones out.
            const float f = w - 2.0f * std::floor(0.5f * w);
            return Snap(f > 1.0f ? 2.0f - f : f);
        };
        for (std::size_t i = 0; i < m_touched.size();) {
            int start = m_touched[i].first;
            int end = m_touched[i].second;
            for (++i; i < m_touched.size() && m_touched[i].first <= end; ++i)
                end = std::max(end, m_touched[i].second);
            // Between touched spans the winding does not change.
            start = std::min(start, width);
            if (x < start) {
                const float between = cover(acc);
                if (between == 0.0f) {
                    if (x > first)
                        run(first, x);
                    first = start;
                } else {
                    std::fill(out + x, out + start, between);
                }
            }
            const int stop = std::min(end, width);
            for (x = start; x < stop; ++x) {
                acc += cells[x];
                out[x] = cover(acc);
            }
            std::fill(cells + start, cells + end, 0.0f);
            x = stop;
        }
        m_touched.clear();
        // Past the last edge a closed outline has wound back to zero.
        if (x > first)
            run(first, x);
    }

private:
    std::vector<float> m_cells;
    std::vector<std::pair<int, int>> m_touched;
};

// What a fill works in, kept per thread from one fill to the next so that
// filling allocates nothing once the buffers have grown.
struct Scratch
{
    std::vector<Edge> edges;
    RowCells cells;
    std::vector<float> out;
    std::vector<const Edge*> active;
    bool busy = false;
};

// The pixels a path can touch, inside the clip; empty for a path with no
// points or with points that are not numbers.
IRect PathBox(const Path& path, const IRect& clip)
{
    const BoundsF b = path.Bounds();
    if (b.empty || !std::isfinite(b.min.x + b.min.y + b.max.x + b.max.y))
        return {};
    const IRect far = clip.Grown(1);
    const float x0 =
        std::clamp(std::floor(b.min.x), static_cast<float>(far.x), static_cast<float>(far.right()));
    const float y0 =
        std::clamp(std::floor(b.min.y), static_cast<float>(far.y), static_cast<float>(far.bottom()));
    const float x1 =
        std::clamp(std::ceil(b.max.x), static_cast<float>(far.x), static_cast<float>(far.right()));
    const float y1 =
        std::clamp(std::ceil(b.max.y), static_cast<float>(far.y), static_cast<float>(far.bottom()));
    const int ix = static_cast<int>(x0);
    const int iy = static_cast<int>(y0);
    return IRect{ix, iy, static_cast<int>(x1) - ix, static_cast<int>(y1) - iy}.Intersect(clip);
}

} // namespace

void RasterizeRows(const Path& path, FillRule rule, const IRect& clip, const CoverageRow& row)
{
    const IRect box = PathBox(path, clip);
    if (box.empty())
        return;

    // A row callback that fills again gets buffers of its own.
    thread_local Scratch kept;
    Scratch own;
    Scratch& scratch = kept.busy ? own : kept;
    scratch.busy = true;
    struct Release
    {
        Scratch& s;
        ~Release() { s.busy = false; }
    } release{scratch};

    // Edges in the box's own coordinates.
    std::vector<Edge>& edges = scratch.edges;
    edges.clear();
    edges.reserve(path.PointCount() + 8);
    const glm::vec2 origin{static_cast<float>(box.x), static_cast<float>(box.y)};
    const float width = static_cast<float>(box.w);
    for (const Contour& c : path.contours()) {
        const std::size_t n = c.points.size();
        if (n < 3)
            continue;
        for (std::size_t i = 0; i < n; ++i)
            AddClippedEdge(edges, width, c.points[i] - origin, c.points[(i + 1) % n] - origin);
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    RowCells& cells = scratch.cells;
    cells.Reset(box.w);
    if (scratch.out.size() < static_cast<std::size_t>(box.w))
        scratch.out.resize(static_cast<std::size_t>(box.w));
    float* out = scratch.out.data();
    std::vector<const Edge*>& active = scratch.active;
    active.clear();
    std::size_t next = 0;
    for (int y = 0; y < box.h; ++y) {
        const float top = static_cast<float>(y);
        const float bottom = top + 1.0f;
        while (next < edges.size() && edges[next].y0 < bottom)
            active.push_back(&edges[next++]);
        std::erase_if(active, [&](const Edge* e) { return e->y1 <= top; });
        if (active.empty()) {
            if (next == edges.size())
                break;
            continue;
        }
        for (const Edge* e : active) {
            const float y0 = std::max(top, e->y0);
            const float y1 = std::min(bottom, e->y1);
            if (y1 <= y0)
                continue;
            // Interpolation may round a hair past a side the edge was cut to.
            const float xa = std::clamp(e->x0 + (y0 - e->y0) * e->dxdy, 0.0f, width);
            const float xb = std::clamp(e->x0 + (y1 - e->y0) * e->dxdy, 0.0f, width);
            cells.Cross(std::min(xa, xb), std::max(xa, xb), 0.5f * (xa + xb), (y1 - y0) * e->dir);
        }
        cells.Resolve(rule, out, box.w,
                      [&](int first, int last) { row(box.y + y, box.x + first, out + first, last - first); });
    }
}

Mask Rasterize(const Path& path, FillRule rule, const IRect& clip)
{
    const IRect box = PathBox(path, clip);
    Mask mask(box);
    RasterizeRows(path, rule, clip, [&](int y, int x, const float* cover, int count) {
        std::copy_n(cover, count, mask.Row(y) + (x - box.x));
    });
    return mask;
}

} // namespace content::art
