// The street pictures: their size and pivot in the world, that two of them
// side by side meet without a seam, that each is the same while held and let
// go with its last holder, and that the three lights really differ.

#include "content/art/FightArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace content::art;

namespace {

struct Pixels
{
    int width = 0;
    int height = 0;
    const std::uint8_t* data = nullptr;

    explicit Pixels(const engine::Sprite& s)
        : width(s.texture->width()), height(s.texture->height()), data(s.texture->pixels().data())
    {
    }
    const std::uint8_t* At(int x, int y) const
    {
        return data +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   4;
    }
    // Mean difference of two columns, per channel, 0..255.
    double ColumnDifference(int a, int b) const
    {
        double sum = 0.0;
        for (int y = 0; y < height; ++y)
            for (int k = 0; k < 3; ++k)
                sum += std::abs(static_cast<int>(At(a, y)[k]) - static_cast<int>(At(b, y)[k]));
        return sum / (3.0 * height);
    }
    // Mean of a channel over a band of rows.
    double Mean(int channel, int y0, int y1) const
    {
        double sum = 0.0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width; x += 3)
                sum += At(x, y)[channel];
        return sum / ((y1 - y0) * ((width + 2) / 3));
    }
};

// The three streets, held for the whole test run so that each is painted once.
std::array<std::shared_ptr<engine::Sprite>, kStagePictureCount>& Streets()
{
    static std::array<std::shared_ptr<engine::Sprite>, kStagePictureCount> held = [] {
        std::array<std::shared_ptr<engine::Sprite>, kStagePictureCount> s;
        for (int i = 0; i < kStagePictureCount; ++i)
            s[static_cast<std::size_t>(i)] = StagePicture(i);
        return s;
    }();
    return held;
}

const engine::Sprite& Street(int i) { return *Streets()[static_cast<std::size_t>(i)]; }

class StagePicturesTest : public ::testing::TestWithParam<int>
{
};

TEST_P(StagePicturesTest, HasTheStageSizeAndPivotAndIsOpaque)
{
    const auto sprite = Streets()[static_cast<std::size_t>(GetParam())];
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_NEAR(sprite->worldSize().x, kStagePictureWidth, 1e-3f);
    EXPECT_NEAR(sprite->worldSize().y, kStagePictureHeight, 1e-3f);
    EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->pivot.y, 0.5f);
    // Sharp enough for the close camera: well over 100 pixels a world unit.
    EXPECT_GE(sprite->pixelsPerUnit, 120.0f);

    const Pixels p(*sprite);
    int holes = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            holes += p.At(x, y)[3] != 255 ? 1 : 0;
    EXPECT_EQ(holes, 0) << "the map manager's pieces show nothing behind the picture";
}

TEST_P(StagePicturesTest, TwoPiecesSideBySideMeetWithoutASeam)
{
    const Pixels p(Street(GetParam()));
    // Where one piece's right edge meets the next one's left edge the step
    // should be no bigger than between any two neighbouring columns inside.
    std::vector<double> inside;
    for (int x = 8; x + 1 < p.width - 8; x += 7)
        inside.push_back(p.ColumnDifference(x, x + 1));
    std::sort(inside.begin(), inside.end());
    const double typical = inside[inside.size() / 2];
    const double seam = p.ColumnDifference(p.width - 1, 0);
    EXPECT_LE(seam, std::max(2.0, 1.5 * typical)) << "typical step between columns " << typical;
    // And the edge columns themselves hold the same street, not a cut.
    EXPECT_LT(seam, 6.0);
}

TEST_P(StagePicturesTest, IsTheSameWhileHeld)
{
    const auto again = StagePicture(GetParam());
    EXPECT_EQ(again.get(), &Street(GetParam()));
    EXPECT_EQ(again->texture.get(), Street(GetParam()).texture.get());
}

INSTANTIATE_TEST_SUITE_P(EveryLight, StagePicturesTest, ::testing::Range(0, kStagePictureCount));

TEST(StageLightsTest, DayDuskAndNightLookTheirHours)
{
    ASSERT_EQ(kStagePictureCount, 3);
    const Pixels day(Street(0));
    const Pixels dusk(Street(1));
    const Pixels night(Street(2));
    EXPECT_NE(&Street(0), &Street(2));
    // The street (walls down to the front pavement) is darkest at night.
    const int wallTop = static_cast<int>((3.4f - 2.0f) * 125.0f);
    const int foot = day.height;
    auto brightness = [&](const Pixels& p) {
        return 0.3 * p.Mean(0, wallTop, foot) + 0.59 * p.Mean(1, wallTop, foot) +
               0.11 * p.Mean(2, wallTop, foot);
    };
    EXPECT_GT(brightness(day), brightness(dusk));
    EXPECT_GT(brightness(dusk), brightness(night) * 1.25);
    // Dusk is warm: more red than blue over the street; the day is not.
    EXPECT_GT(dusk.Mean(0, wallTop, foot), dusk.Mean(2, wallTop, foot) * 1.15);
    EXPECT_LT(day.Mean(0, wallTop, foot), day.Mean(2, wallTop, foot) * 1.15);
}

TEST(StageLightsTest, AnIndexOutOfRangeShowsTheDayStreet)
{
    EXPECT_EQ(StagePicture(-1).get(), StagePicture(0).get());
    EXPECT_EQ(StagePicture(kStagePictureCount).get(), StagePicture(0).get());
}

TEST(StageLightsTest, AStreetIsLetGoWithItsLastHolder)
{
    // A fight keeps only the street it shows: once nothing holds a street, its
    // pixels go, and asking again makes a new (unpainted) picture.
    std::shared_ptr<engine::Sprite>& held = Streets()[1];
    const std::weak_ptr<engine::Sprite> seen = held;
    std::shared_ptr<engine::Sprite> last = std::move(held);
    EXPECT_EQ(StagePicture(1).get(), last.get()) << "still held by one holder";
    last.reset();
    EXPECT_TRUE(seen.expired());
    held = StagePicture(1);
    EXPECT_FALSE(held->texture->drawn());
}

} // namespace
