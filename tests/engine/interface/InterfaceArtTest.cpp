// The interface pictures' contract: every picture comes at the size its
// header states, is drawn once and handed out again, and the pictures with a
// job beyond looks (the blood overlay, the cooldown cover, the pickup) do it.
//
// STREETFIGHT_ART_PROOF=1 also writes every picture on one sheet to the
// build folder (interface-sheet.ppm), over a grey checker, for a human to look at.

#include "content/art/InterfaceArt.h"
#include "content/art/paint/Bitmap.h"
#include "content/art/paint/Canvas.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace content::art;

namespace {

// One row of the table that the tests over all pictures run through: how to get a picture and what
// size it must be shown at.
struct Picture
{
    // Appears in failure messages and is also the key by which kSoft and fullBleed pick out
    // pictures, so a renamed row has to be renamed there too.
    std::string name;
    // Holds the call instead of a finished sprite, so a test decides when the picture is drawn and
    // can ask for it twice.
    std::function<InterfaceSprite()> make;
    // The size as shown, in canvas units. For a picture painted smaller, the texture has fewer
    // pixels than this.
    glm::vec2 size;
};

// Every picture of the header with the size its comment gives, written out
// here rather than read from the header's constants, so that a changed
// constant shows up as a broken contract.
std::vector<Picture> AllPictures()
{
    // Functions without parameters are stored directly, and those with one are wrapped in a lambda
    // that fixes the argument. No two rows may yield the same sprite, since one of the tests
    // demands a separate picture for each row.
    std::vector<Picture> p = {
        {"attack button", [] { return ControlButtonBack(ControlButton::Attack); }, {180, 180}},
        {"jump button", [] { return ControlButtonBack(ControlButton::Jump); }, {110, 110}},
        {"skill 1 button", [] { return ControlButtonBack(ControlButton::Skill1); }, {110, 110}},
        {"skill 2 button", [] { return ControlButtonBack(ControlButton::Skill2); }, {110, 110}},
        {"skill 3 button", [] { return ControlButtonBack(ControlButton::Skill3); }, {110, 110}},
        {"attack icon", [] { return ControlIcon(ControlButton::Attack); }, {120, 120}},
        {"jump icon", [] { return ControlIcon(ControlButton::Jump); }, {76, 76}},
        {"burst icon", [] { return ControlIcon(ControlButton::Skill1); }, {76, 76}},
        {"wave icon", [] { return ControlIcon(ControlButton::Skill2); }, {76, 76}},
        {"flame icon", [] { return ControlIcon(ControlButton::Skill3); }, {76, 76}},
        {"cooldown cover", CooldownCover, {110, 110}},
        {"joystick base", JoystickBase, {220, 220}},
        {"joystick knob", JoystickKnob, {100, 100}},
        {"pause button", PauseButton, {76, 76}},
        {"bar group left", [] { return BarGroupFrame(true); }, {470, 120}},
        {"bar group right", [] { return BarGroupFrame(false); }, {470, 120}},
        {"hp back", [] { return BarBack(BarKind::Hp); }, {326, 26}},
        {"hp fill", [] { return BarFill(BarKind::Hp); }, {326, 26}},
        {"mp back", [] { return BarBack(BarKind::Mp); }, {270, 16}},
        {"mp fill", [] { return BarFill(BarKind::Mp); }, {270, 16}},
        {"timer plate", TimerPlate, {150, 100}},
        {"combo plate", ComboPlate, {280, 110}},
        {"supply pickup", SupplyPickup, {64, 72}},
        {"supply arrow right", [] { return SupplyArrow(true); }, {84, 84}},
        {"supply arrow left", [] { return SupplyArrow(false); }, {84, 84}},
        {"player arrow right", [] { return PlayerPointerArrow(true); }, {84, 84}},
        {"player arrow left", [] { return PlayerPointerArrow(false); }, {84, 84}},
        {"blood overlay", BloodOverlay, {1280, 720}},
        {"window", WindowPanel, {600, 460}},
        {"dialog", DialogPanel, {520, 300}},
        {"primary button", [] { return WideButton(ButtonStyle::Primary); }, {260, 70}},
        {"secondary button", [] { return WideButton(ButtonStyle::Secondary); }, {260, 70}},
        {"danger button", [] { return WideButton(ButtonStyle::Danger); }, {260, 70}},
        {"go button", [] { return WideButton(ButtonStyle::Go); }, {260, 70}},
        {"small primary button", [] { return SmallButton(ButtonStyle::Primary); }, {170, 60}},
        {"small secondary button", [] { return SmallButton(ButtonStyle::Secondary); }, {170, 60}},
        {"small danger button", [] { return SmallButton(ButtonStyle::Danger); }, {170, 60}},
        {"small go button", [] { return SmallButton(ButtonStyle::Go); }, {170, 60}},
        {"close button", CloseButton, {64, 64}},
        {"back button", BackButton, {80, 80}},
        {"toggle off", [] { return ToggleBox(false); }, {52, 52}},
        {"toggle on", [] { return ToggleBox(true); }, {52, 52}},
        {"toggle check", ToggleCheck, {52, 52}},
        {"sound on", [] { return SoundIcon(true); }, {88, 88}},
        {"sound off", [] { return SoundIcon(false); }, {88, 88}},
        {"music on", [] { return MusicIcon(true); }, {88, 88}},
        {"music off", [] { return MusicIcon(false); }, {88, 88}},
        {"win title", [] { return ResultTitle(true); }, {560, 150}},
        {"lose title", [] { return ResultTitle(false); }, {560, 150}},
        {"grade backdrop", GradeBackdrop, {200, 200}},
        {"clock icon", [] { return ResultIcon(ResultLine::Time); }, {52, 52}},
        {"heart icon", [] { return ResultIcon(ResultLine::Hp); }, {52, 52}},
        {"fist icon", [] { return ResultIcon(ResultLine::Combo); }, {52, 52}},
        {"coin line icon", [] { return ResultIcon(ResultLine::Coins); }, {52, 52}},
        {"result line", ResultLinePlate, {400, 60}},
        {"title logo", TitleLogo, {980, 260}},
        {"menu background", MenuBackground, {1280, 720}},
        {"boss card", BossCardFrame, {180, 240}},
        {"lock", LockOverlay, {150, 150}},
        {"price badge", PriceBadge, {140, 46}},
        {"free badge", FreeBadge, {140, 46}},
        {"selection glow", SelectionGlow, {240, 300}},
        {"coin", CoinIcon, {48, 48}},
        {"coin plate", CoinPlate, {230, 64}},
        {"other games panel", OtherGamesPanel, {330, 270}},
        {"other game icon", OtherGameIconFrame, {60, 60}},
        {"loading background", LoadingBackground, {1280, 720}},
        {"loading frame", LoadingBarFrame, {820, 44}},
        {"loading fill", LoadingBarFill, {800, 24}},
        {"tip plate", TipPlate, {960, 80}},
        {"lobby entry", LobbyEntryPlate, {560, 110}},
        {"player back 0", [] { return PlayerIconBack(0); }, {90, 90}},
        {"player back 1", [] { return PlayerIconBack(1); }, {90, 90}},
        {"ready", ReadyTick, {60, 60}},
        {"not ready", WaitingMark, {60, 60}},
        {"round none", [] { return RoundMark(RoundMarkState::None); }, {44, 44}},
        {"round won", [] { return RoundMark(RoundMarkState::Won); }, {44, 44}},
        {"round lost", [] { return RoundMark(RoundMarkState::Lost); }, {44, 44}},
        {"round won banner", [] { return RoundOutcomeBanner(true); }, {520, 120}},
        {"round lost banner", [] { return RoundOutcomeBanner(false); }, {520, 120}},
        {"status bar", StatusBar, {1280, 64}},
        {"tool bar", ToolBar, {1280, 140}},
        {"slider track", SliderTrack, {240, 24}},
        {"slider fill", SliderFill, {228, 12}},
        {"slider knob", SliderKnob, {44, 44}},
        {"control ring", ControlRing, {256, 256}},
    };
    // The grades follow kGradeCount, so a further grade gets its row without an edit here. g is
    // captured by value because the lambda is called after the loop has ended.
    for (int g = 0; g < kGradeCount; ++g)
        p.push_back({"grade " + std::to_string(g), [g] { return GradeMark(g); }, {150, 150}});
    return p;
}

// The sprite's pixels as a bitmap.
Bitmap PixelsOf(const engine::Sprite& s)
{
    // The sprite must have a texture; only the size test checks for that before it reads pixels.
    const engine::Texture& t = *s.texture;
    Bitmap b(t.width(), t.height());
    const auto& px = t.pixels();
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            // Four bytes per pixel, row after row without padding: in a texture 110 wide, pixel
            // (55, 8) starts at (8 * 110 + 55) * 4 = 3740. The cast comes first so that the whole
            // product is computed as size_t.
            const std::size_t i = (static_cast<std::size_t>(y) * t.width() + x) * 4;
            b.At(x, y) = {px[i], px[i + 1], px[i + 2], px[i + 3]};
        }
    return b;
}

// Reads a single pixel without copying the picture. x and y count texture pixels and must lie
// inside the texture; they are not clamped. For a picture painted smaller than shown, canvas
// points have to go through ShownPixelAt instead.
Rgba8 PixelAt(const engine::Sprite& s, int x, int y)
{
    const engine::Texture& t = *s.texture;
    const std::size_t i = (static_cast<std::size_t>(y) * t.width() + x) * 4;
    return {t.pixels()[i], t.pixels()[i + 1], t.pixels()[i + 2], t.pixels()[i + 3]};
}

// The pixel under a canvas point of the picture as shown, for pictures painted smaller.
Rgba8 ShownPixelAt(const engine::Sprite& s, int x, int y)
{
    // The painted pixels per canvas unit: 1 for a picture at full size. If a picture is painted at
    // half size, this is 0.5 and the canvas point (1277, 360) reads pixel (638, 180), as the casts
    // cut off the fraction.
    const float density = s.pixelsPerUnit / kInterfacePixelsPerUnit;
    return PixelAt(s, static_cast<int>(static_cast<float>(x) * density),
                   static_cast<int>(static_cast<float>(y) * density));
}

// All pictures side by side in rows, over a checker that shows their transparency.
void WriteSheet(const std::vector<Picture>& pictures, const std::string& path)
{
    // Room for two pictures of 1280 in one row: 12 + 1280 + 12 + 1280 + 12 = 2596.
    constexpr int kWidth = 2600;
    constexpr int kGap = 12;
    struct Placed
    {
        Bitmap pixels;
        int x, y;
    };
    // The pictures are laid out first and copied afterwards, because the height of the sheet is
    // known only once the last row has been filled.
    std::vector<Placed> placed;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const Picture& p : pictures) {
        Bitmap b = PixelsOf(*p.make());
        // Starts a new row when the picture and the gap to its right no longer fit. The row below
        // begins under the tallest picture of the finished one, so rows never overlap.
        if (x + b.width() + kGap > kWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        // b is moved from here, so its size must be read from the stored copy in the lines that
        // follow.
        placed.push_back({std::move(b), x, y});
        x += placed.back().pixels.width() + kGap;
        rowHeight = std::max(rowHeight, placed.back().pixels.height());
    }
    // y is the top of the last row, which has not been added to the height yet, so its tallest
    // picture and a closing gap are added here.
    Bitmap sheet(kWidth, y + rowHeight + kGap);
    for (int py = 0; py < sheet.height(); ++py)
        for (int px = 0; px < sheet.width(); ++px) {
            // Squares of 16 pixels, light where column and row number add up to an even number.
            // Both greys are opaque, since a PPM file has no alpha channel to keep transparency
            // in.
            const bool light = ((px / 16) + (py / 16)) % 2 == 0;
            sheet.At(px, py) = light ? Rgba8{92, 96, 108, 255} : Rgba8{70, 74, 84, 255};
        }
    for (const Placed& p : placed)
        sheet.Blit(p.pixels, p.x, p.y);
    sheet.WritePpm(path);
}

// Painted at a fraction of their size and drawn stretched.
const std::vector<std::string> kSoft = {"blood overlay", "menu background", "loading background"};

} // namespace

TEST(InterfaceArtTest, EveryPictureHasTheSizeItsHeaderStates)
{
    for (const Picture& p : AllPictures()) {
        const InterfaceSprite s = p.make();
        // An assertion that ends the test, because all the checks after it dereference the sprite
        // and its texture.
        ASSERT_TRUE(s && s->texture) << p.name;
        EXPECT_EQ(ShownSize(*s), p.size) << p.name;
        EXPECT_EQ(s->texture->width(), static_cast<int>(s->pixelSize().x)) << p.name;
        // Only the soft pictures are painted smaller, and then to whole pixels.
        const bool soft = std::find(kSoft.begin(), kSoft.end(), p.name) != kSoft.end();
        // Works in both directions: a picture in kSoft must be painted at another size than shown,
        // and a picture outside it must match exactly. A new soft picture therefore fails here
        // until its name is added to kSoft.
        EXPECT_EQ(s->pixelSize() != p.size, soft) << p.name;
        // Scales the painted size back to canvas units, which must leave no fraction. A picture
        // painted 640 wide at half the usual density gives 640 * 2 = 1280.
        EXPECT_EQ(glm::fract(s->pixelSize() * (kInterfacePixelsPerUnit / s->pixelsPerUnit)), glm::vec2(0.0f))
            << p.name;
        // Something is drawn, and not just a filled rectangle's corners.
        const glm::vec2 px = s->pixelSize();
        // The threshold grows with the painted area: a picture of 110 x 110 must exceed 0.05 *
        // 12100 = 605.
        EXPECT_GT(PixelsOf(*s).TotalAlpha(), 0.05 * px.x * px.y) << p.name;
    }
    // The variable only has to exist; its value is not looked at, so setting it to 0 writes the
    // sheet too. The path is relative, so the file lands in the working directory.
    if (std::getenv("STREETFIGHT_ART_PROOF"))
        WriteSheet(AllPictures(), "interface-sheet.ppm");
}

// The largest opacity along the picture's outermost pixels.
int EdgeAlpha(const engine::Sprite& s)
{
    const int w = s.texture->width();
    const int h = s.texture->height();
    int most = 0;
    // The top and bottom rows come first, then the left and right columns. The corners are read
    // twice, which does not matter for a maximum. int{...} gives std::max the single type its list
    // needs.
    for (int x = 0; x < w; ++x)
        most = std::max({most, int{PixelAt(s, x, 0).a}, int{PixelAt(s, x, h - 1).a}});
    for (int y = 0; y < h; ++y)
        most = std::max({most, int{PixelAt(s, 0, y).a}, int{PixelAt(s, w - 1, y).a}});
    return most;
}

TEST(InterfaceArtTest, FreeStandingPicturesAreNotCutAtTheirEdges)
{
    // These fill their rectangles on purpose.
    const std::vector<std::string> fullBleed = {"blood overlay",
                                                "menu background",
                                                "loading background",
                                                "status bar",
                                                "tool bar",
                                                "hp back",
                                                "mp back",
                                                "lock"};
    // A name in fullBleed excuses a picture only if it matches the table's spelling exactly. For
    // all the others the limit of 64 out of 255 allows about a quarter of full opacity at the
    // border.
    for (const Picture& p : AllPictures()) {
        if (std::find(fullBleed.begin(), fullBleed.end(), p.name) != fullBleed.end())
            continue;
        // A soft shadow may just reach the edge; a drawn shape may not.
        EXPECT_LT(EdgeAlpha(*p.make()), 64) << p.name;
    }
}

TEST(InterfaceArtTest, EachPictureIsDrawnOnceAndHandedOutAgain)
{
    const std::vector<Picture> pictures = AllPictures();
    // Only addresses are kept, and first is gone after each turn. The comparison below thus relies
    // on the pictures staying alive between calls; the address of a freed one could turn up again
    // for a different picture.
    std::vector<const engine::Sprite*> seen;
    for (const Picture& p : pictures) {
        const InterfaceSprite first = p.make();
        EXPECT_EQ(first.get(), p.make().get()) << p.name;
        seen.push_back(first.get());
    }
    // Variants are pictures of their own, never one shared by mistake.
    std::sort(seen.begin(), seen.end());
    // adjacent_find compares neighbours only, so the addresses must be sorted before equal ones
    // can be found.
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    // Out-of-range grades take the nearest picture.
    EXPECT_EQ(GradeMark(-1).get(), GradeMark(0).get());
    // 9 lies past the end as long as there are at most nine grades. With ten it would be the last
    // grade itself, and with more this check would fail.
    EXPECT_EQ(GradeMark(9).get(), GradeMark(kGradeCount - 1).get());
}

// Supplies the engine for the test that creates a game object; the other tests here work on the
// sprites directly and do without one.
class InterfaceArtEngineTest : public sftest::EngineTest
{
};

TEST_F(InterfaceArtEngineTest, PicturesTakeTheirNativeSizeInCanvasUnits)
{
    auto* image = engine::GameObject::New("Title")->AddComponent<engine::Image>();
    // The blood overlay matters most in this list: its texture is smaller than its shown size, so
    // a native size taken from the pixel count alone would come out too small.
    for (const InterfaceSprite& s : {ResultTitle(true), SoundIcon(false), WindowPanel(), BloodOverlay()}) {
        // The sprite has to be set before SetNativeSize, which takes the size from it.
        image->sprite = s;
        image->SetNativeSize();
        EXPECT_EQ(image->rectTransform().size(), ShownSize(*s));
    }
    EXPECT_EQ(ShownSize(*BloodOverlay()), kFullScreenSize);
}

TEST(InterfaceArtTest, BloodOverlayIsClearInTheMiddleAndRedAtTheEdges)
{
    const InterfaceSprite blood = BloodOverlay();
    // Points in the middle area, given in canvas units and converted by ShownPixelAt, as the
    // overlay is painted smaller. The alpha must be exactly 0, so the overlay does not tint the
    // fight there at all.
    for (const glm::ivec2 p : {glm::ivec2{640, 360}, glm::ivec2{400, 250}, glm::ivec2{880, 470}})
        EXPECT_EQ(ShownPixelAt(*blood, p.x, p.y).a, 0) << p.x << "," << p.y;
    // The middle of each side and two opposite corners, each within a few units of the border. Red
    // must be more than double the stronger of green and blue, so a grey or white border would
    // fail even if it were opaque enough.
    for (const glm::ivec2 p : {glm::ivec2{2, 360}, glm::ivec2{1277, 360}, glm::ivec2{640, 2},
                               glm::ivec2{640, 717}, glm::ivec2{3, 3}, glm::ivec2{1276, 716}}) {
        const Rgba8 c = ShownPixelAt(*blood, p.x, p.y);
        EXPECT_GT(c.a, 200) << p.x << "," << p.y;
        EXPECT_GT(c.r, 2 * std::max(c.g, c.b)) << p.x << "," << p.y;
    }
}

TEST(InterfaceArtTest, CooldownCoverIsADarkTranslucentDisc)
{
    const InterfaceSprite cover = CooldownCover();
    // The cover is painted at full size, so canvas points and pixels are the same. (55, 55) is the
    // middle of 110 x 110, and (55, 8) lies 47 from it, still inside the radius of 55. The corner
    // points checked below are more than 70 away and so outside the disc.
    const Rgba8 centre = PixelAt(*cover, 55, 55);
    const Rgba8 rim = PixelAt(*cover, 55, 8);
    for (const Rgba8 c : {centre, rim}) {
        EXPECT_GT(c.a, 90);  // it dims the button...
        EXPECT_LT(c.a, 220); // ...and the icon shows through
        EXPECT_LT(std::max({c.r, c.g, c.b}), 40);
    }
    // Round: the corners are clear.
    EXPECT_EQ(PixelAt(*cover, 2, 2).a, 0);
    EXPECT_EQ(PixelAt(*cover, 107, 107).a, 0);
}

TEST(InterfaceArtTest, SupplyPickupStandsOnItsBottomCentre)
{
    const InterfaceSprite pickup = SupplyPickup();
    // Half the width and zero height, with y counted from the bottom: placing the pickup at a
    // point on the ground puts its lower edge there.
    EXPECT_EQ(pickup->pivot, glm::vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(pickup->pixelsPerUnit, 100.0f);
    // 64 pixels at 100 per unit are 0.64 units, which is within 0.05 of 0.6.
    EXPECT_NEAR(pickup->worldSize().x, 0.6f, 0.05f);
    // The cross is green.
    const Rgba8 c = PixelAt(*pickup, 32, 30);
    EXPECT_GT(c.g, c.r + 60);
    EXPECT_GT(c.g, c.b + 60);
}

TEST(InterfaceArtTest, RightBarGroupMirrorsTheLeft)
{
    const Bitmap left = PixelsOf(*BarGroupFrame(true));
    Bitmap right = PixelsOf(*BarGroupFrame(false));
    // Flipped in place, so right has to be a bitmap of its own. The comparison then covers every
    // pixel, not only the frame's outline.
    right.FlipHorizontal();
    EXPECT_EQ(left, right);
    // A mirrored rectangle keeps its width, and its right edge ends up as far from the right side
    // as its left edge was from the left. In a group 470 wide, a rectangle from 10 to 110 would
    // land at 360 to 460, and 460 = 470 - 10.
    const ArtRect mirrored = MirrorRect(kBarGroupPortrait, kBarGroupSize.x);
    EXPECT_FLOAT_EQ(mirrored.min.x + mirrored.size.x, kBarGroupSize.x - kBarGroupPortrait.min.x);
}

// How long the whole set takes to draw; a measurement, so it is disabled. In a Release build:
//   build/bin/test_engine_interface --gtest_also_run_disabled_tests --gtest_filter='*Timing*'
TEST(InterfaceArtTimingTest, DISABLED_PrintsTheDrawingTimeOfTheWholeSet)
{
    double total = 0;
    for (const Picture& p : AllPictures()) {
        // Only the first call for a picture draws it, as later calls hand out the same sprite. The
        // times mean something only if no other test has run earlier in the same process, which
        // the filter in the command above ensures.
        const auto start = std::chrono::steady_clock::now();
        (void)p.make();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        std::printf("%-24s %8.2f ms\n", p.name.c_str(), took.count());
        total += took.count();
    }
    std::printf("%-24s %8.2f ms\n", "the whole set", total);
}
