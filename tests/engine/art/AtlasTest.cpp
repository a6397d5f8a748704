// The atlas packer: no overlaps, padding kept, pixels copied, pages dense.

#include "content/art/paint/AtlasPacker.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace content::art;

namespace {

// Pictures of assorted sizes, each filled with a colour of its own.
std::vector<Bitmap> Assorted(int count, int maxSide, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> side(1, maxSide);
    std::vector<Bitmap> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(side(rng), side(rng),
                         Rgba8{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 77, 255});
    return out;
}

std::vector<const Bitmap*> Pointers(const std::vector<Bitmap>& pictures)
{
    std::vector<const Bitmap*> out;
    for (const Bitmap& b : pictures)
        out.push_back(&b);
    return out;
}

TEST(AtlasTest, RegionsNeverOverlapKeepPaddingAndHoldTheirPictures)
{
    const std::vector<Bitmap> pictures = Assorted(300, 90, 7);
    AtlasOptions options;
    options.pageWidth = 512;
    options.pageHeight = 512;
    options.padding = 3;
    const Atlas atlas = PackAtlas(Pointers(pictures), options);
    ASSERT_EQ(atlas.regions.size(), pictures.size());
    ASSERT_GT(atlas.pages.size(), 1u) << "the set is bigger than one page";

    long long used = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const AtlasRegion& r = atlas.regions[i];
        ASSERT_GE(r.page, 0);
        ASSERT_LT(r.page, static_cast<int>(atlas.pages.size()));
        const Bitmap& page = atlas.pages[static_cast<std::size_t>(r.page)];
        EXPECT_LE(page.width(), options.pageWidth);
        EXPECT_LE(page.height(), options.pageHeight);
        EXPECT_EQ(r.rect.w, pictures[i].width());
        EXPECT_EQ(r.rect.h, pictures[i].height());
        // Padding from the page edges.
        EXPECT_GE(r.rect.x, options.padding);
        EXPECT_GE(r.rect.y, options.padding);
        EXPECT_LE(r.rect.right() + options.padding, page.width());
        EXPECT_LE(r.rect.bottom() + options.padding, page.height());
        EXPECT_TRUE(page.Crop(r.rect) == pictures[i]) << "picture " << i;
        used += static_cast<long long>(r.rect.w) * r.rect.h;
        // Padding between regions: one grown by the padding still does not touch another.
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            const AtlasRegion& other = atlas.regions[j];
            ASSERT_FALSE(other.page == r.page && r.rect.Grown(options.padding).Overlaps(other.rect))
                << i << " and " << j;
        }
    }
    // The padding itself stays transparent: every opaque pixel belongs to a region.
    long long opaque = 0;
    for (const Bitmap& page : atlas.pages)
        opaque += static_cast<long long>(page.TotalAlpha());
    EXPECT_EQ(opaque, used);

    // Full pages are dense: all but the last carry well over half their area.
    for (std::size_t p = 0; p + 1 < atlas.pages.size(); ++p) {
        long long area = 0;
        for (const AtlasRegion& r : atlas.regions)
            if (r.page == static_cast<int>(p))
                area += static_cast<long long>(r.rect.w + options.padding) * (r.rect.h + options.padding);
        EXPECT_GT(static_cast<double>(area), 0.8 * options.pageWidth * options.pageHeight) << "page " << p;
    }

    // The same input packs the same way.
    const Atlas again = PackAtlas(Pointers(pictures), options);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(again.regions[i].page, atlas.regions[i].page);
        EXPECT_EQ(again.regions[i].rect, atlas.regions[i].rect);
    }
}

TEST(AtlasTest, OddCasesStillPack)
{
    // Nothing in, nothing out.
    EXPECT_TRUE(PackAtlas(std::vector<const Bitmap*>{}).pages.empty());

    // A picture bigger than a page gets a page as big as it needs.
    const Bitmap big(300, 40, {1, 1, 1, 255});
    const Bitmap small(10, 10, {2, 2, 2, 255});
    AtlasOptions options;
    options.pageWidth = 128;
    options.pageHeight = 128;
    options.padding = 2;
    const Atlas atlas = PackAtlas(std::vector<const Bitmap*>{&small, &big}, options);
    const Bitmap& bigPage = atlas.pages[static_cast<std::size_t>(atlas.regions[1].page)];
    EXPECT_EQ(bigPage.width(), 304);
    EXPECT_TRUE(bigPage.Crop(atlas.regions[1].rect) == big);
    const Bitmap& smallPage = atlas.pages[static_cast<std::size_t>(atlas.regions[0].page)];
    EXPECT_TRUE(smallPage.Crop(atlas.regions[0].rect) == small);

    // Rounded up to powers of two on request.
    options.powerOfTwo = true;
    const Atlas pot = PackAtlas(std::vector<const Bitmap*>{&small}, options);
    ASSERT_EQ(pot.pages.size(), 1u);
    EXPECT_EQ(pot.pages[0].width(), 16);
    EXPECT_EQ(pot.pages[0].height(), 16);
}

} // namespace
