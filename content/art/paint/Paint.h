#pragma once
// What a shape is filled with: one colour, or a linear or radial gradient of
// colour stops (clamped past the ends). Gradients blend their stops
// premultiplied, so a stop fading to transparent does not go grey.

#include "content/art/paint/Color.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace content::art {

struct GradientStop
{
    float t = 0.0f; // 0..1 along the gradient
    Color color;
};

class Paint
{
public:
    // A plain colour; implicit so a Color can be passed wherever a Paint goes.
    Paint(const Color& c) : m_color(c) {}

    // From `from` (t = 0) to `to` (t = 1).
    static Paint Linear(glm::vec2 from, glm::vec2 to, const std::vector<GradientStop>& stops);
    static Paint Linear(glm::vec2 from, glm::vec2 to, const Color& a, const Color& b);
    // From the centre (t = 0) out to the ellipse of `radii` (t = 1).
    static Paint Radial(glm::vec2 centre, glm::vec2 radii, const std::vector<GradientStop>& stops);
    static Paint Radial(glm::vec2 centre, float radius, const Color& inner, const Color& outer);

    bool solid() const { return m_kind == Kind::Solid; }
    const Color& color() const { return m_color; }
    // The colour at a point (pixel centres sit at i + 0.5).
    Color At(glm::vec2 p) const
    {
        if (m_kind == Kind::Solid)
            return m_color;
        const float t =
            m_kind == Kind::Linear ? glm::dot(p - m_origin, m_axis) : glm::length((p - m_origin) * m_axis);
        return m_ramp[Entry(t)];
    }

    // The ramp entries of `count` pixel centres of row y from pixel x on, for
    // RampAt: the fast way to shade a row with a gradient (not a plain colour).
    void ShadeRow(int x, int y, int count, std::uint8_t* out) const;
    const Color& RampAt(std::uint8_t entry) const { return m_ramp[entry]; }

private:
    enum class Kind
    {
        Solid,
        Linear,
        Radial,
    };
    static constexpr int kSteps = 256;

    Paint(Kind kind, const std::vector<GradientStop>& stops);
    static std::size_t Entry(float t)
    {
        const float clamped = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return static_cast<std::size_t>(clamped * static_cast<float>(kSteps - 1) + 0.5f);
    }

    Kind m_kind = Kind::Solid;
    Color m_color;
    glm::vec2 m_origin{0.0f};
    glm::vec2 m_axis{0.0f}; // linear: direction over length squared; radial: 1 / radii
    std::vector<Color> m_ramp;
};

} // namespace content::art
