#include "content/art/paint/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace content::art {
namespace {

constexpr int kSubRows = 16;

struct Edge
{
    float x0;
    float y0;
    float y1;
    float dxdy;
    int dir;
};

struct Crossing
{
    float x;
    int dir;
};

// Adds a covered run [xa, xb) of one sub-row, in the row's own coordinates.
// Whole pixels go into `delta` (summed across at the end), the two partly
// covered end pixels straight into `cover`.
void AddSpan(float xa, float xb, float weight, int width, float* cover, float* delta)
{
    xa = std::clamp(xa, 0.0f, static_cast<float>(width));
    xb = std::clamp(xb, 0.0f, static_cast<float>(width));
    if (xb <= xa)
        return;
    const int ia = static_cast<int>(xa);
    const int ib = static_cast<int>(xb);
    if (ia == ib) {
        cover[ia] += (xb - xa) * weight;
        return;
    }
    cover[ia] += (static_cast<float>(ia + 1) - xa) * weight;
    delta[ia + 1] += weight;
    delta[ib] -= weight;
    cover[ib] += (xb - static_cast<float>(ib)) * weight;
}

} // namespace

Mask Rasterize(const Path& path, FillRule rule, const IRect& clip)
{
    std::vector<Edge> edges;
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    bool any = false;
    for (const Contour& c : path.contours()) {
        const std::size_t n = c.points.size();
        if (n < 3)
            continue;
        for (std::size_t i = 0; i < n; ++i) {
            glm::vec2 a = c.points[i];
            glm::vec2 b = c.points[(i + 1) % n];
            if (!any) {
                minX = maxX = a.x;
                minY = maxY = a.y;
                any = true;
            }
            minX = std::min(minX, a.x);
            maxX = std::max(maxX, a.x);
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, a.y);
            if (a.y == b.y || !std::isfinite(a.x + a.y + b.x + b.y))
                continue;
            int dir = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            edges.push_back({a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y), dir});
        }
    }
    if (edges.empty())
        return {};
    const int bx0 = static_cast<int>(std::floor(minX));
    const int by0 = static_cast<int>(std::floor(minY));
    const int bx1 = static_cast<int>(std::ceil(maxX));
    const int by1 = static_cast<int>(std::ceil(maxY));
    const IRect box = IRect{bx0, by0, bx1 - bx0, by1 - by0}.Intersect(clip);
    Mask mask(box);
    if (box.empty())
        return mask;

    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    std::vector<float> cover(static_cast<std::size_t>(box.w) + 2, 0.0f);
    std::vector<float> delta(static_cast<std::size_t>(box.w) + 2, 0.0f);
    std::vector<std::size_t> active;
    std::vector<Crossing> crossings;
    std::size_t next = 0;
    const float weight = 1.0f / kSubRows;
    const float ox = static_cast<float>(box.x);

    for (int y = box.y; y < box.bottom(); ++y) {
        const float top = static_cast<float>(y);
        const float bottom = top + 1.0f;
        while (next < edges.size() && edges[next].y0 < bottom)
            active.push_back(next++);
        std::erase_if(active, [&](std::size_t i) { return edges[i].y1 <= top; });
        if (active.empty())
            continue;

        for (int s = 0; s < kSubRows; ++s) {
            const float sy = top + (static_cast<float>(s) + 0.5f) * weight;
            crossings.clear();
            for (const std::size_t i : active) {
                const Edge& e = edges[i];
                if (sy >= e.y0 && sy < e.y1)
                    crossings.push_back({e.x0 + (sy - e.y0) * e.dxdy - ox, e.dir});
            }
            // Nearly sorted from one sub-row to the next and usually short: insertion sort.
            for (std::size_t i = 1; i < crossings.size(); ++i) {
                const Crossing c = crossings[i];
                std::size_t j = i;
                for (; j > 0 && crossings[j - 1].x > c.x; --j)
                    crossings[j] = crossings[j - 1];
                crossings[j] = c;
            }
            int winding = 0;
            float spanStart = 0.0f;
            for (const Crossing& c : crossings) {
                const bool wasInside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                winding += c.dir;
                const bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (!wasInside && inside)
                    spanStart = c.x;
                else if (wasInside && !inside)
                    AddSpan(spanStart, c.x, weight, box.w, cover.data(), delta.data());
            }
        }

        float* out = mask.Row(y);
        float run = 0.0f;
        for (int x = 0; x < box.w; ++x) {
            run += delta[x];
            out[x] = std::clamp(cover[x] + run, 0.0f, 1.0f);
        }
        std::fill(cover.begin(), cover.end(), 0.0f);
        std::fill(delta.begin(), delta.end(), 0.0f);
    }
    return mask;
}

} // namespace content::art
