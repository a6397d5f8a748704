// The share of a quad that each fill shows, and where it shows it.

#include "engine/render/FillShape.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// A pie over a square swept clockwise from the top covers, past each
// quarter, a right triangle's worth more: 1/8 * tan of the angle into it.
float SquarePieShare(float amount)
{
    const float degrees = amount * 360.0f;
    const float quarters = std::floor(degrees / 90.0f);
    float rest = degrees - quarters * 90.0f;
    // Within a quarter: up to 45 degrees a triangle out to the edge; past it, the corner's triangle plus
    // more.
    const auto triangle = [](float d) { return std::tan(glm::radians(d)) / 8.0f; };
    const float partial = rest <= 45.0f ? triangle(rest) : 0.25f - triangle(90.0f - rest);
    return quarters * 0.25f + partial;
}

TEST(FillShapeTest, RadialCoverSharesFollowTheSweep)
{
    for (float amount : {0.0f, 0.1f, 0.125f, 0.25f, 0.3f, 0.5f, 0.7f, 0.9f, 0.999f, 1.0f}) {
        const FillShape s = FillShape::Of(FillMethod::Radial360, amount, 2, true);
        EXPECT_NEAR(s.Area(), SquarePieShare(amount), 1e-5f) << amount;
    }
    EXPECT_TRUE(FillShape::Of(FillMethod::Radial360, 0.0f, 2, true).empty());
    // Four points, but a pie slice, not a rectangle.
    const FillShape slice = FillShape::Of(FillMethod::Radial360, 0.3f, 2, true);
    EXPECT_EQ(slice.count, 4);
    EXPECT_FALSE(slice.rectangle);
    EXPECT_TRUE(FillShape::Of(FillMethod::Radial360, 1.0f, 2, true).rectangle);
    EXPECT_NEAR(SquarePieShare(0.3f), 0.2906f, 1e-4f); // not 0.3: the square's corners stretch the pie
}

TEST(FillShapeTest, RadialStartsAtItsOriginAndTurnsItsWay)
{
    struct Case
    {
        int origin;
        bool clockwise;
        glm::vec2 inside;  // a point the first eighth covers
        glm::vec2 outside; // a point it does not
    };
    // 0.125 of a pie from the top clockwise covers the top half of the top-right quarter.
    for (const Case& c :
         {Case{2, true, {0.6f, 0.9f}, {0.4f, 0.9f}}, Case{2, false, {0.4f, 0.9f}, {0.6f, 0.9f}},
          Case{1, true, {0.9f, 0.4f}, {0.9f, 0.6f}}, Case{0, true, {0.4f, 0.1f}, {0.6f, 0.1f}},
          Case{3, true, {0.1f, 0.6f}, {0.1f, 0.4f}}}) {
        const FillShape s = FillShape::Of(FillMethod::Radial360, 0.125f, c.origin, c.clockwise);
        ASSERT_EQ(s.count, 3);
        // Inside the fan's one triangle: same side of each edge as the third point.
        auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 p) {
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        };
        auto inTriangle = [&](glm::vec2 p) {
            const float d1 = side(s.points[0], s.points[1], p), d2 = side(s.points[1], s.points[2], p),
                        d3 = side(s.points[2], s.points[0], p);
            return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
        };
        EXPECT_TRUE(inTriangle(c.inside)) << c.origin << c.clockwise;
        EXPECT_FALSE(inTriangle(c.outside)) << c.origin << c.clockwise;
    }
}

TEST(FillShapeTest, BarsCutTheQuadFromTheirOrigin)
{
    struct Case
    {
        FillMethod method;
        int origin;
        glm::vec2 lo, hi;
    };
    for (const Case& c : {Case{FillMethod::Horizontal, 0, {0, 0}, {0.3f, 1}},
                          Case{FillMethod::Horizontal, 1, {0.7f, 0}, {1, 1}},
                          Case{FillMethod::Vertical, 0, {0, 0}, {1, 0.3f}},
                          Case{FillMethod::Vertical, 1, {0, 0.7f}, {1, 1}}}) {
        const FillShape s = FillShape::Of(c.method, 0.3f, c.origin, true);
        ASSERT_TRUE(s.rectangle);
        EXPECT_NEAR(s.points[0].x, c.lo.x, 1e-6f);
        EXPECT_NEAR(s.points[0].y, c.lo.y, 1e-6f);
        EXPECT_NEAR(s.points[2].x, c.hi.x, 1e-6f);
        EXPECT_NEAR(s.points[2].y, c.hi.y, 1e-6f);
    }
    EXPECT_NEAR(FillShape::Of(FillMethod::None, 0.0f, 0, true).Area(), 1.0f, 1e-6f); // no fill: all of it
    EXPECT_TRUE(FillShape::Of(FillMethod::Horizontal, -0.5f, 0, true).empty());
    EXPECT_NEAR(FillShape::Of(FillMethod::Vertical, 1.5f, 0, true).Area(), 1.0f, 1e-6f);

    // Mapped onto a rotated quad, quad coordinates land between its corners.
    const std::array<glm::vec2, 4> corners{glm::vec2{0, 0}, {0, 2}, {-1, 2}, {-1, 0}};
    const glm::vec2 p = QuadPoint(corners, {0.5f, 0.25f});
    EXPECT_NEAR(p.x, -0.25f, 1e-6f);
    EXPECT_NEAR(p.y, 1.0f, 1e-6f);
}

} // namespace
