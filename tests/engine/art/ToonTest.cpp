// The two tones and a highlight: where each tone lands on a shape.

#include "content/art/paint/ToonStyle.h"

#include <gtest/gtest.h>

#include <string>

using namespace content::art;

namespace {

void ExpectTone(const Bitmap& b, int x, int y, const Color& tone, const std::string& what)
{
    const Rgba8 want = ToRgba8(tone);
    const Rgba8 got = b.At(x, y);
    EXPECT_NEAR(got.r, want.r, 2) << what;
    EXPECT_NEAR(got.g, want.g, 2) << what;
    EXPECT_NEAR(got.b, want.b, 2) << what;
    EXPECT_EQ(got.a, 255) << what;
}

TEST(ToonTest, CapsuleLitFromAboveGetsOutlineBaseShadowAndHighlight)
{
    // A limb 40 px thick along y = 50: outline 6 % of 40 = 2.4 px; the shadow
    // side is what the limb would leave uncovered if moved 12 px toward the light.
    Bitmap b(200, 100);
    Canvas canvas(b);
    const ToonStyle style{.base = Hex(0x3C78D8FF), .light = {0, -1}};
    DrawToon(canvas, Shape::Capsule({40, 50}, {160, 50}, 20), style);

    EXPECT_FLOAT_EQ(ToonOutlineWidth(Shape::Capsule({40, 50}, {160, 50}, 20), style), 2.4f);
    ExpectTone(b, 100, 28, ToonOutline(style), "outline above");
    ExpectTone(b, 100, 71, ToonOutline(style), "outline below");
    ExpectTone(b, 18, 50, ToonOutline(style), "outline round the end");
    EXPECT_EQ(b.At(100, 26).a, 0) << "nothing past the outline";
    ExpectTone(b, 100, 50, style.base, "base in the middle");
    ExpectTone(b, 100, 64, ToonShadow(style), "shadow on the side away from the light");
    ExpectTone(b, 100, 40, Mix(style.base, ToonHighlight(style), style.highlight),
               "highlight on the lit flank");

    // The defaults: shadow darker, highlight lighter, outline darkest.
    EXPECT_LT(Luminance(ToonShadow(style)), Luminance(style.base));
    EXPECT_GT(Luminance(ToonHighlight(style)), Luminance(style.base));
    EXPECT_LT(Luminance(ToonOutline(style)), Luminance(ToonShadow(style)));
}

TEST(ToonTest, AnyOutlineGetsTheSameTreatment)
{
    // A 60 x 60 square as a free polygon, a given outline width, light from the left.
    Bitmap b(100, 100);
    Canvas canvas(b);
    const std::array<glm::vec2, 4> square{glm::vec2{20, 20}, {80, 20}, {80, 80}, {20, 80}};
    const ToonStyle style{.base = Hex(0xD4232EFF), .light = {-1, 0}, .outlineWidth = 4.0f};
    DrawToon(canvas, Shape::Polygon(square), style);

    ExpectTone(b, 17, 50, ToonOutline(style), "outline left");
    ExpectTone(b, 82, 50, ToonOutline(style), "outline right");
    ExpectTone(b, 50, 17, ToonOutline(style), "outline top");
    EXPECT_EQ(b.At(14, 50).a, 0);
    ExpectTone(b, 40, 50, style.base, "base");
    ExpectTone(b, 75, 50, ToonShadow(style), "shadow on the right");
    // A rim of light just inside the lit (left) edge.
    ExpectTone(b, 27, 50, Mix(style.base, ToonHighlight(style), style.highlight), "rim light");
}

} // namespace
