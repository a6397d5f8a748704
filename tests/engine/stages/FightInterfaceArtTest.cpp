// The fader panels, the intro banners, the round numbers and the hit sparks.

#include "content/art/FightArt.h"

#include <gtest/gtest.h>

#include <set>

using namespace content::art;

namespace {

int Alpha(const engine::Sprite& s, int x, int y)
{
    const auto& px = s.texture->pixels();
    return px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(s.texture->width()) +
               static_cast<std::size_t>(x)) *
                  4 +
              3];
}

// How much of a fader panel covers its point (x, y), canvas units from its
// top-left: the body, painted smaller, where it is, the edge over it.
int PanelCover(const FaderPanelPictures& panel, bool top, int x, int y)
{
    const float shrink = 1.0f / panel.body->pixelsPerUnit;
    const int body = Alpha(*panel.body, static_cast<int>(static_cast<float>(x) / shrink),
                           static_cast<int>(static_cast<float>(y) / shrink));
    const int edgeTop = top ? static_cast<int>(kFaderPanelSize.y - kFaderEdgeHeight) : 0;
    if (y < edgeTop || y >= edgeTop + static_cast<int>(kFaderEdgeHeight))
        return body;
    // Straight alpha: the edge over the body.
    const int edge = Alpha(*panel.edge, x, y - edgeTop);
    return edge + body * (255 - edge) / 255;
}

TEST(FaderPanelTest, TwoPanelsWiderThanTheWidestScreenThatCloseItWhenTheyMeet)
{
    const FaderPanelPictures top = FaderPanel(true);
    const FaderPanelPictures bottom = FaderPanel(false);
    ASSERT_TRUE(top.body && top.edge && bottom.body && bottom.edge);
    EXPECT_NE(top.body.get(), bottom.body.get());
    for (const auto& s : {top, bottom}) {
        EXPECT_GE(s.body->worldSize().x, 1680.0f) << "a 21:9 screen is 1680 units wide";
        EXPECT_FLOAT_EQ(s.body->worldSize().x, kFaderPanelSize.x);
        EXPECT_FLOAT_EQ(s.body->worldSize().y, kFaderPanelSize.y);
        // The soft body is painted smaller; the sharp edge is not.
        EXPECT_LT(s.body->pixelSize().x, kFaderPanelSize.x);
        EXPECT_FLOAT_EQ(s.edge->pixelsPerUnit, 1.0f);
        EXPECT_FLOAT_EQ(s.edge->worldSize().x, kFaderPanelSize.x);
        EXPECT_FLOAT_EQ(s.edge->worldSize().y, kFaderEdgeHeight);
    }
    // Each scales from the screen edge it closes from; its edge sits at the far side.
    EXPECT_FLOAT_EQ(top.body->pivot.y, 1.0f);
    EXPECT_FLOAT_EQ(top.edge->pivot.y, 0.0f);
    EXPECT_FLOAT_EQ(bottom.body->pivot.y, 0.0f);
    EXPECT_FLOAT_EQ(bottom.edge->pivot.y, 1.0f);
    EXPECT_EQ(FaderPanel(true).body.get(), top.body.get());

    // Closed, the top panel covers screen rows 0..380 and the bottom one rows
    // 340..720: between them every pixel of the screen is covered.
    const int height = static_cast<int>(kFaderPanelSize.y);
    const int overlapStart = 720 - height;
    int uncovered = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < static_cast<int>(kFaderPanelSize.x); x += 2) {
            const int a = y < height ? PanelCover(top, true, x, y) : 0;
            const int b = y >= overlapStart ? PanelCover(bottom, false, x, y - overlapStart) : 0;
            uncovered += a + b < 250 ? 1 : 0;
        }
    EXPECT_EQ(uncovered, 0);
    // Opened halfway, neither panel has a hole in it.
    EXPECT_EQ(PanelCover(top, true, 640, 0), 255);
    EXPECT_EQ(PanelCover(bottom, false, 640, height - 1), 255);
    // Past the seam the body leaves the edge alone: no stretched copy of the
    // zig-zag shows beside the sharp one.
    for (int x = 0; x < static_cast<int>(kFaderPanelSize.x); x += 4) {
        EXPECT_EQ(Alpha(*top.body, x / 4, top.body->texture->height() - 1), 0);
        EXPECT_EQ(Alpha(*bottom.body, x / 4, 0), 0);
    }
}

TEST(BannerTest, BannersAndNumbersExistAtOnePixelACanvasUnit)
{
    const auto fight = FightBanner();
    const auto round = RoundBanner();
    ASSERT_TRUE(fight && round);
    EXPECT_EQ(FightBanner().get(), fight.get());
    std::set<const engine::Sprite*> numbers;
    for (int i = 0; i < 3; ++i) {
        const auto n = RoundNumber(i);
        ASSERT_TRUE(n);
        EXPECT_FLOAT_EQ(n->pixelsPerUnit, 1.0f);
        numbers.insert(n.get());
        // The number fits the round banner's height, beside it.
        EXPECT_LE(n->worldSize().y, round->worldSize().y);
    }
    EXPECT_EQ(numbers.size(), 3u) << "1, 2 and 3 are three pictures";
    EXPECT_EQ(RoundNumber(7).get(), RoundNumber(2).get());
    for (const auto& s : {fight, round}) {
        EXPECT_FLOAT_EQ(s->pixelsPerUnit, 1.0f);
        EXPECT_FLOAT_EQ(s->pivot.x, 0.5f);
        // The intro slides a banner in from 1240 units right of the centre and
        // out to 1240 left: narrower than 720, it is off a 1680-unit screen at both.
        EXPECT_LE(s->worldSize().x, 720.0f);
        EXPECT_GT(s->worldSize().x, 400.0f);
    }
    // The number resting beside the round banner stays on it and off its word's middle.
    EXPECT_LT(kRoundNumberX + 0.5f * RoundNumber(0)->worldSize().x, 0.5f * round->worldSize().x + 100.0f);
}

TEST(HitSparkTest, FramesOfTheRightCountSizeAndColour)
{
    for (const bool hero : {true, false}) {
        const auto frames = HitSparkFrames(hero);
        ASSERT_GE(frames.size(), 4u);
        ASSERT_LE(frames.size(), 6u);
        std::set<const engine::Texture*> distinct;
        for (const auto& f : frames) {
            ASSERT_TRUE(f && f->texture);
            EXPECT_NEAR(f->worldSize().x, 0.8f, 0.1f);
            EXPECT_NEAR(f->worldSize().y, 0.8f, 0.1f);
            EXPECT_FLOAT_EQ(f->pivot.x, 0.5f);
            EXPECT_FLOAT_EQ(f->pivot.y, 0.5f);
            distinct.insert(f->texture.get());
        }
        EXPECT_EQ(distinct.size(), frames.size());
        EXPECT_EQ(HitSparkFrames(hero)[0].get(), frames[0].get()) << "drawn once";

        // The burst's colour, weighted by how solid it is: yellow for the hero, red-orange for the bosses.
        double r = 0, g = 0, b = 0;
        const auto& px = frames[1]->texture->pixels();
        for (std::size_t i = 0; i < px.size(); i += 4) {
            const double a = px[i + 3] / 255.0;
            r += px[i] * a;
            g += px[i + 1] * a;
            b += px[i + 2] * a;
        }
        EXPECT_GT(r, b * 1.3);
        if (hero)
            EXPECT_GT(g, r * 0.85) << "white-yellow";
        else
            EXPECT_LT(g, r * 0.75) << "red-orange";
    }
}

} // namespace
