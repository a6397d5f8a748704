// What images and texts put in the draw list: fills, the radial cooldown
// cover, native size, and rich-text colour runs.

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using GraphicsTest = sftest::UiTest;

// Looks up what one interface element put in the draw list, matching on its draw key, and gives
// null when the element drew nothing. The tests set up images and texts on a canvas, collect the
// list with Draw, and compare the item's corners, fill, colour and text with values worked out by
// hand. Corner 0 is the lower left and corner 2 the upper right, in canvas units. Image geometry
// is also checked straight from MakeImageItem, and the rich-text parser on its own, without a
// canvas.
const DrawItem* ItemOf(const DrawList& list, const Drawable& d)
{
    for (const DrawItem& i : list.items())
        if (i.stableKey == d.drawKey())
            return &i;
    return nullptr;
}

TEST_F(GraphicsTest, FillsReachTheDrawList)
{
    GameObject* canvas = MakeCanvas();
    Image* hp = MakeImage("hp_bar", canvas, {200, 680}, {300, 24});
    hp->SetColor({0.85f, 0.1f, 0.1f, 1});
    // 350 of 500 health is a fill of 0.7.
    hp->SetFillAmount(350.0f / 500.0f);
    Image* mask = MakeImage("mask", canvas, {1100, 100}, {120, 120});
    mask->SetRadialFill();
    mask->SetColor({0, 0, 0, 0.6f});
    mask->SetFillAmount(0.25f);

    const DrawList& list = Draw();
    const DrawItem* bar = ItemOf(list, *hp);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->fill, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.7f);
    EXPECT_EQ(bar->fillOrigin, 0);
    // The bar is 300 x 24 about (200, 680), so its lower-left corner is (200 - 150, 680 - 12). The
    // corners describe the whole bar; the fill travels beside them as an amount and does not
    // shorten them.
    EXPECT_EQ(bar->corners[0], glm::vec2(50, 668));
    EXPECT_EQ(bar->color, glm::vec4(0.85f, 0.1f, 0.1f, 1));
    const DrawItem* cover = ItemOf(list, *mask);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->fill, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(cover->fillAmount, 0.25f);
    EXPECT_EQ(cover->fillOrigin, 2); // from the top
    EXPECT_TRUE(cover->fillClockwise);
    EXPECT_FLOAT_EQ(cover->color.a, 0.6f);

    // Full: a plain quad. Empty or transparent: nothing. Amounts are clamped.
    mask->SetFillAmount(1.5f);
    EXPECT_EQ(ItemOf(Draw(), *mask)->fill, FillMethod::None);
    mask->SetFillAmount(0);
    EXPECT_EQ(ItemOf(Draw(), *mask), nullptr);
    // Filled again first, so that the zero opacity is the sole reason for the image to be left
    // out.
    mask->SetFillAmount(1);
    mask->SetAlpha(0);
    EXPECT_EQ(ItemOf(Draw(), *mask), nullptr);
}

TEST_F(GraphicsTest, NativeSizeAndAspect)
{
    GameObject* canvas = MakeCanvas();
    // Four bytes a pixel, all 255. The 2:1 shape is what the checks below depend on.
    auto tex = std::make_shared<Texture>(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255), "title");
    Image* title = MakeImage("title", canvas, {640, 600}, {10, 10});
    title->sprite = Sprite::FromTexture(tex);
    title->SetNativeSize();
    EXPECT_EQ(title->rectTransform().size(), glm::vec2(64, 32));
    // A 200 x 200 box shows the 2:1 picture 200 x 100, centred.
    title->rectTransform().sizeDelta = {200, 200};
    title->preserveAspect = true;
    const DrawItem item = title->MakeImageItem();
    // The centre is (640, 600). A picture 200 wide and 100 high around it spans 540 to 740 across
    // and 550 to 650 up.
    EXPECT_EQ(item.corners[0], glm::vec2(540, 550));
    EXPECT_EQ(item.corners[2], glm::vec2(740, 650));
    EXPECT_EQ(item.sprite, title->sprite.get());
    // Covering the box instead, it grows to 400 x 200 about the centre: cropped, not stretched.
    title->preserveAspect = false;
    // The fitting mode is switched off above, so that covering alone decides the size. The height
    // fills the box at 200 and the width follows at 400, from 440 to 840.
    title->coverRect = true;
    const DrawItem cover = title->MakeImageItem();
    EXPECT_EQ(cover.corners[0], glm::vec2(440, 500));
    EXPECT_EQ(cover.corners[2], glm::vec2(840, 700));
}

// One input string with the runs it should parse into, in reading order.
struct RichCase
{
    const char* text;
    TextRuns runs;
};

TEST(RichText, ColourTagsNestAndMalformedTagsShowAsWritten)
{
    const glm::vec4 white{1, 1, 1, 1};
    // C3 in hexadecimal is 195. The same gold is expected from the six-digit form of the tag,
    // which leaves opacity at 1.
    const glm::vec4 gold{1, 195 / 255.0f, 0, 1};
    const glm::vec4 red{1, 0, 0, 1};
    // Runs are split where the colour changes, not where a tag stands, so bold and italic tags
    // vanish and their text joins its surroundings in one run. One bad tag turns the whole string
    // back into literal text: in the last case the colour tag is properly closed, yet it is shown
    // too, because the bold tag inside it has no partner.
    const RichCase cases[] = {
        {"plain", {{"plain", white}}},
        {"Need <color=#FFC300FF>500</color> coins unlock the Boss?",
         {{"Need ", white}, {"500", gold}, {" coins unlock the Boss?", white}}},
        {"<color=#FF0000FF>a<color=#FFC300>b</color>c</color>d",
         {{"a", red}, {"b", gold}, {"c", red}, {"d", white}}},
        {"<color=red>x</color>", {{"x", red}}},
        {"<b>bold</b> and <i>it</i>", {{"bold and it", white}}},
        // malformed: shown as plain text
        {"<color=#GG0000FF>x</color>", {{"<color=#GG0000FF>x</color>", white}}},
        {"<color=#FF0000FF>never closed", {{"<color=#FF0000FF>never closed", white}}},
        {"stray</color> close", {{"stray</color> close", white}}},
        {"a < b > c <size=3>", {{"a < b > c <size=3>", white}}},
        {"<color=#FF0000FF>a<b>b</color>", {{"<color=#FF0000FF>a<b>b</color>", white}}},
    };
    for (const RichCase& c : cases) {
        SCOPED_TRACE(c.text);
        TextRuns runs;
        ParseRichText(c.text, white, runs);
        // An assertion rather than an expectation, because the loop below indexes both lists by
        // the same counter.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(runs[i].color[k], c.runs[i].color[k], 1e-6f);
        }
    }
    // Fading the text fades its coloured parts too.
    TextRuns runs;
    // The base opacity of 0.5 is multiplied into the tag's own opacity of 1, giving 0.5.
    ParseRichText("<color=#FFC300FF>500</color>", {1, 1, 1, 0.5f}, runs);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
}

TEST_F(GraphicsTest, TextItemPointsAtItsBlock)
{
    GameObject* canvas = MakeCanvas();
    auto* label = MakeElement("hp_text", canvas, {200, 650}, {200, 30})->AddComponent<Text>();
    label->SetText("350/<color=#FFC300FF>500</color>");
    label->fontSize = 22;
    label->alignment = TextAnchor::MiddleCenter;
    label->outlineColor = {0, 0, 0, 1};
    label->outlineWidth = 2;
    label->SetColor({1, 1, 1, 0.5f});

    const DrawItem* item = ItemOf(Draw(), *label);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawItem::Kind::Text);
    // The item refers to the label's own text block and holds no text of its own, so the label has
    // to outlive the use of the item.
    ASSERT_EQ(item->text, &label->block());
    ASSERT_EQ(item->text->runs.size(), 2u);
    EXPECT_EQ(item->text->runs[0].text, "350/");
    EXPECT_EQ(item->text->runs[0].color, glm::vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(item->text->runs[1].text, "500");
    // The label's opacity of 0.5 reaches the tagged run, and the outline below as well, whose own
    // colour was set fully opaque.
    EXPECT_FLOAT_EQ(item->text->runs[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(item->text->fontSize, 22);
    EXPECT_EQ(item->text->alignment, TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(item->text->outlineColor.a, 0.5f);
    // Centred on (200, 650) at 200 x 30, the label starts at (200 - 100, 650 - 15).
    EXPECT_EQ(item->corners[0], glm::vec2(100, 635));

    // The null back end measures 11 units a character at size 22.
    EXPECT_FLOAT_EQ(label->preferredSize().x, 7 * 11.0f);

    // Rich text off: the markup is the text.
    label->richText = false;
    // The block is read with no Draw in between, so block() itself has to take account of the
    // changed setting.
    ASSERT_EQ(label->block().runs.size(), 1u);
    EXPECT_EQ(label->block().runs[0].text, "350/<color=#FFC300FF>500</color>");
}

} // namespace
