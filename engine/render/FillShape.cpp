#include "engine/render/FillShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

FillShape Rect(glm::vec2 lo, glm::vec2 hi)
{
    FillShape s;
    s.points[0] = {lo.x, lo.y};
    s.points[1] = {hi.x, lo.y};
    s.points[2] = {hi.x, hi.y};
    s.points[3] = {lo.x, hi.y};
    s.count = 4;
    s.rectangle = true;
    return s;
}

// Where a ray from the centre at `degrees` (clockwise from straight up) leaves the unit square.
glm::vec2 Edge(float degrees)
{
    const float r = glm::radians(degrees);
    const glm::vec2 d{std::sin(r), std::cos(r)};
    const float reach = std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * (0.5f / reach);
}

FillShape Radial(float amount, int origin, bool clockwise)
{
    // Start angles, clockwise from the top, of the origins bottom, right, top, left.
    static constexpr float kStart[4] = {180.0f, 90.0f, 0.0f, 270.0f};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.0f;
    const float dir = clockwise ? 1.0f : -1.0f;

    FillShape s;
    s.points[0] = {0.5f, 0.5f};
    s.points[1] = Edge(start);
    s.count = 2;
    // The square's corners lie at 45 + 90k degrees; every corner the sweep passes is a fan point.
    for (int k = 0; k < 4; ++k) {
        // Distance along the sweep from the start to the k-th corner met in the sweep's direction.
        const float first = std::fmod(dir * (45.0f - start) + 720.0f, 90.0f);
        const float along = first + 90.0f * static_cast<float>(k);
        if (along >= sweep)
            break;
        s.points[static_cast<std::size_t>(s.count++)] = Edge(start + dir * along);
    }
    s.points[static_cast<std::size_t>(s.count++)] = Edge(start + dir * sweep);
    return s;
}

} // namespace

FillShape FillShape::Of(FillMethod method, float amount, int origin, bool clockwise)
{
    if (method == FillMethod::None)
        return Rect({0, 0}, {1, 1});
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0.0f)
        return {};
    switch (method) {
    case FillMethod::Horizontal:
        return origin == 1 ? Rect({1 - a, 0}, {1, 1}) : Rect({0, 0}, {a, 1});
    case FillMethod::Vertical:
        return origin == 1 ? Rect({0, 1 - a}, {1, 1}) : Rect({0, 0}, {1, a});
    case FillMethod::Radial360:
        return a >= 1.0f ? Rect({0, 0}, {1, 1}) : Radial(a, origin, clockwise);
    case FillMethod::None:
        break;
    }
    return Rect({0, 0}, {1, 1});
}

float FillShape::Area() const
{
    float twice = 0;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 a = points[static_cast<std::size_t>(i)];
        const glm::vec2 b = points[static_cast<std::size_t>((i + 1) % count)];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

glm::vec2 QuadPoint(const std::array<glm::vec2, 4>& c, glm::vec2 st)
{
    const glm::vec2 bottom = glm::mix(c[0], c[1], st.x);
    const glm::vec2 top = glm::mix(c[3], c[2], st.x);
    return glm::mix(bottom, top, st.y);
}

} // namespace engine
