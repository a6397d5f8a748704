// The SDL back end's pictures, read back from SDL's software renderer.

#include "engine/platform/Application.h"
#include "engine/render/CutoutPart.h"
#include "engine/render/FillShape.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/backend/SdlBackendFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// A texture of one colour, or two: the left half `left`, the right half `right`.
std::shared_ptr<Texture> MakeTexture(int w, int h, glm::u8vec4 left, glm::u8vec4 right)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::u8vec4 c = x < w / 2 ? left : right;
            for (int k = 0; k < 4; ++k)
                px[static_cast<std::size_t>((y * w + x) * 4 + k)] = c[k];
        }
    return std::make_shared<Texture>(w, h, std::move(px), "test");
}

const glm::u8vec4 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255};

class SdlRenderTest : public sftest::SdlBackendTest
{
protected:
    SpriteRenderer* MakeSprite(std::shared_ptr<Texture> t, float ppu, glm::vec2 at, int order = 0)
    {
        auto* r = GameObject::New("sprite")->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromTexture(std::move(t), {0.5f, 0.5f}, ppu);
        r->sortingOrder = order;
        r->transform().SetPosition({at, 0});
        return r;
    }
};

TEST_F(SdlRenderTest, SpritesTintsAndTextLandWhereTheyShould)
{
    // 180 pixels show 2 world units: 90 pixels a unit, the origin at the view's centre (160, 90).
    MakeCamera({0, 0}, 1.0f, {0, 0, 1, 1});
    MakeSprite(MakeTexture(10, 10, kRed, kGreen), 10.0f, {-1.0f, 0.0f}); // x 25..115, y 45..135
    // The same sprite facing left (scale x -1): its red half lands on the right.
    SpriteRenderer* mirrored = MakeSprite(MakeTexture(10, 10, kRed, kGreen), 10.0f, {1.0f, 0.0f});
    mirrored->transform().SetLocalScale({-1, 1, 0});
    // And one turned a quarter anticlockwise: its red half ends at the bottom.
    SpriteRenderer* turned = MakeSprite(MakeTexture(10, 10, kRed, kGreen), 10.0f, {0.0f, 0.0f});
    turned->transform().SetLocalEulerAngles({0, 0, 90});
    // A white quad on the canvas tinted half-transparent red over the blue background.
    auto* canvas = GameObject::New("canvas")->AddComponent<sftest::ItemsDrawable>();
    auto white = Sprite::FromTexture(MakeTexture(4, 4, kWhite, kWhite));
    canvas->items.push_back(
        CanvasQuad({520, 40}, {760, 120}, {1, 0, 0, 0.5f}, white.get())); // px 130..190, 150..170
    // A text in white.
    TextBlock text;
    text.runs = {{"HIT", glm::vec4(1.0f)}};
    text.fontSize = 80; // 20 pixels high at this window size
    text.alignment = TextAnchor::MiddleCenter;
    DrawItem label = CanvasQuad({440, 560}, {840, 700}, glm::vec4(1.0f)); // px 110..210, 5..40
    label.kind = DrawItem::Kind::Text;
    label.text = &text;
    canvas->items.push_back(label);

    const Screenshot& shot = Draw();
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 180);
    EXPECT_TRUE(Near(shot.Pixel(40, 90), {255, 0, 0}));
    EXPECT_TRUE(Near(shot.Pixel(100, 90), {0, 255, 0}));
    EXPECT_TRUE(Near(shot.Pixel(40, 50), {255, 0, 0})); // near its top edge
    EXPECT_TRUE(Near(shot.Pixel(70, 40), {0, 0, 255})); // above the sprite
    EXPECT_TRUE(Near(shot.Pixel(20, 90), {0, 0, 255})); // left of it
    EXPECT_TRUE(Near(shot.Pixel(220, 90), {0, 255, 0}));
    EXPECT_TRUE(Near(shot.Pixel(280, 90), {255, 0, 0}));
    EXPECT_TRUE(Near(shot.Pixel(160, 115), {255, 0, 0}));
    EXPECT_TRUE(Near(shot.Pixel(160, 65), {0, 255, 0}));
    EXPECT_TRUE(Near(shot.Pixel(160, 160), {128, 0, 127}, 3));
    EXPECT_TRUE(Near(shot.Pixel(125, 160), {0, 0, 255}));

    auto whiteish = [](glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const int inBox = Count(shot, {110, 5, 210, 40}, whiteish);
    EXPECT_GT(inBox, 150) << "the text is drawn";
    EXPECT_LT(inBox, 100 * 35 / 2) << "and it is letters, not a block";
    EXPECT_EQ(Count(shot, {0, 0, 100, 40}, whiteish) + Count(shot, {220, 0, 320, 40}, whiteish), 0)
        << "centred in its box";
}

TEST_F(SdlRenderTest, OutlinedTextHasItsOutlineColourAroundTheLetters)
{
    MakeCamera({0, 0}, 1.0f, {0, 0, 0, 1});
    auto* canvas = GameObject::New("canvas")->AddComponent<sftest::ItemsDrawable>();
    TextBlock text;
    text.runs = {{"AB", glm::vec4(1.0f)}, {"CD", glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)}};
    text.fontSize = 100;
    text.outlineColor = {1, 0, 0, 1};
    text.outlineWidth = 8;
    DrawItem label = CanvasQuad({0, 0}, {1280, 720}, glm::vec4(1.0f));
    label.kind = DrawItem::Kind::Text;
    label.text = &text;
    canvas->items.push_back(label);
    const Screenshot& shot = Draw();
    const glm::ivec4 all{0, 0, 320, 180};
    EXPECT_GT(Count(shot, all, [](glm::u8vec4 p) { return p.r > 200 && p.g < 60 && p.b < 60; }), 40);
    EXPECT_GT(Count(shot, all, [](glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; }), 40);
    EXPECT_GT(Count(shot, all, [](glm::u8vec4 p) { return p.g > 200 && p.r < 60; }),
              40); // the second run's colour
    // Upper-left alignment: nothing in the lower half of the view.
    EXPECT_EQ(Count(shot, {0, 90, 320, 180}, [](glm::u8vec4 p) { return p.r > 40 || p.g > 40; }), 0);
}

TEST_F(SdlRenderTest, RadialCoverCoversItsShareOfTheButton)
{
    // A 100 x 100 pixel square (400 canvas units at a quarter pixel each).
    MakeCamera({0, 0}, 1.0f, {0, 0, 0, 1});
    auto* canvas = GameObject::New("canvas")->AddComponent<sftest::ItemsDrawable>();
    const glm::ivec4 square{110, 40, 210, 140};
    auto white = [](glm::u8vec4 p) { return p.r > 127; };
    for (float amount : {0.0f, 0.25f, 0.3f, 1.0f}) {
        DrawItem cover = CanvasQuad({440, 160}, {840, 560}, glm::vec4(1.0f));
        cover.fill = FillMethod::Radial360;
        cover.fillOrigin = 2;
        cover.fillAmount = amount;
        canvas->items = {cover};
        const Screenshot& shot = Draw();
        const float share = static_cast<float>(Count(shot, square, white)) / 10000.0f;
        const float expected = FillShape::Of(FillMethod::Radial360, amount, 2, true).Area();
        EXPECT_NEAR(share, expected, 0.012f) << amount;
        EXPECT_EQ(Count(shot, {0, 0, 320, 40}, white) + Count(shot, {0, 140, 320, 180}, white), 0) << amount;
        if (amount == 0.25f) {
            EXPECT_TRUE(white(shot.Pixel(185, 65))) << "clockwise from the top: the top-right quarter";
            EXPECT_FALSE(white(shot.Pixel(135, 65)));
            EXPECT_FALSE(white(shot.Pixel(185, 115)));
        }
    }
    EXPECT_NEAR(FillShape::Of(FillMethod::Radial360, 0.3f, 2, true).Area(), 0.2906f, 1e-3f);
}

TEST_F(SdlRenderTest, BarsFillFromTheirOriginAndClipRectanglesClip)
{
    MakeCamera({0, 0}, 1.0f, {0, 0, 0, 1});
    auto* canvas = GameObject::New("canvas")->AddComponent<sftest::ItemsDrawable>();
    auto white = [](glm::u8vec4 p) { return p.r > 127; };
    struct Case
    {
        FillMethod method;
        int origin;
        glm::ivec4 filled; // in the 100 x 100 square at (110, 40)
    };
    for (const Case& c : {Case{FillMethod::Horizontal, 0, {110, 40, 140, 140}},
                          Case{FillMethod::Horizontal, 1, {180, 40, 210, 140}},
                          Case{FillMethod::Vertical, 0, {110, 110, 210, 140}},
                          Case{FillMethod::Vertical, 1, {110, 40, 210, 70}}}) {
        DrawItem bar = CanvasQuad({440, 160}, {840, 560}, glm::vec4(1.0f));
        bar.fill = c.method;
        bar.fillOrigin = c.origin;
        bar.fillAmount = 0.3f;
        canvas->items = {bar};
        const Screenshot& shot = Draw();
        const glm::ivec4 f = c.filled;
        const int area = (f.z - f.x) * (f.w - f.y);
        EXPECT_GE(Count(shot, f, white), area - 110) << static_cast<int>(c.method) << c.origin;
        EXPECT_LE(Count(shot, {0, 0, 320, 180}, white), area + 110) << static_cast<int>(c.method) << c.origin;
    }

    // Clipped to the left half of the canvas, a full-view quad covers the left half only.
    DrawItem clipped = CanvasQuad({0, 0}, {1280, 720}, glm::vec4(1.0f));
    clipped.clip = true;
    clipped.clipRect = {0, 0, 640, 720};
    canvas->items = {clipped};
    const Screenshot& shot = Draw();
    EXPECT_EQ(Count(shot, {0, 0, 160, 180}, white), 160 * 180);
    EXPECT_EQ(Count(shot, {160, 0, 320, 180}, white), 0);
}

TEST_F(SdlRenderTest, FiguresInFrontCoverFiguresBehindWholly)
{
    MakeCamera({0, 0}, 1.0f, {0, 0, 1, 1});
    // Two one-part figures overlapping: the green part has the higher part order, but
    // its figure stands behind (order 0); the red figure (order 1) wins every pixel.
    auto figure = [&](const char* name, int order, int partOrder, glm::u8vec4 c) {
        GameObject* body = GameObject::New(name);
        body->AddComponent<SpriteRenderer>()->sortingOrder = order;
        auto* part = GameObject::New("part", &body->transform())->AddComponent<CutoutPart>();
        part->sprite = Sprite::FromTexture(MakeTexture(2, 2, c, c), {0.5f, 0.5f}, 2.0f);
        part->partOrder = partOrder;
        return body;
    };
    figure("front", 1, 0, kRed);
    GameObject* back = figure("back", 0, 50, kGreen);
    back->transform().SetPosition({0.5f, 0, 0});
    const Screenshot& shot = Draw();
    // Front: x 115..205; back: x 160..250.
    EXPECT_TRUE(Near(shot.Pixel(185, 90), {255, 0, 0})); // the overlap
    EXPECT_TRUE(Near(shot.Pixel(230, 90), {0, 255, 0})); // the back figure beside it
}

TEST_F(SdlRenderTest, ChangedTexturesAreUploadedAgain)
{
    MakeCamera({0, 0}, 1.0f, {0, 0, 0, 1});
    auto tex = MakeTexture(4, 4, kRed, kRed);
    MakeSprite(tex, 2.0f, {0, 0});
    EXPECT_TRUE(Near(Draw().Pixel(160, 90), {255, 0, 0}));
    EXPECT_EQ(backend->textures().uploads(), 1);
    Draw();
    EXPECT_EQ(backend->textures().uploads(), 1) << "an unchanged texture stays on the renderer";
    std::vector<std::uint8_t> green(64);
    for (std::size_t i = 0; i < green.size(); i += 4) {
        green[i + 1] = 255;
        green[i + 3] = 255;
    }
    tex->SetPixels(green);
    EXPECT_TRUE(Near(Draw().Pixel(160, 90), {0, 255, 0}));
    EXPECT_EQ(backend->textures().uploads(), 2);
}

// Mirrored pictures are drawn from mirrored copies of their textures: a part
// of an atlas keeps to its own part, upside down too; an opaque picture faded
// still lets the background through.
TEST_F(SdlRenderTest, MirroredAtlasPartsAndFadedOpaquePicturesDrawRight)
{
    MakeCamera({0, 0}, 1.0f, {0, 0, 1, 1});
    // A 20 x 10 atlas: red and green halves on the left, white on the right.
    auto atlas = MakeTexture(20, 10, kRed, kWhite);
    std::vector<std::uint8_t> px = atlas->pixels();
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x)
            px[static_cast<std::size_t>((y * 20 + x) * 4 + 0)] = 0, px[static_cast<std::size_t>(
                                                                        (y * 20 + x) * 4 + 1)] = 255;
    // Its top three rows are white across: a picture upside down shows them at its bottom.
    for (int x = 0; x < 3 * 20; ++x)
        for (int k = 0; k < 4; ++k)
            px[static_cast<std::size_t>(x * 4 + k)] = 255;
    atlas->SetPixels(px);
    auto part = [&](glm::vec2 at, glm::vec3 scale) {
        SpriteRenderer* r = MakeSprite(atlas, 10.0f, at);
        r->sprite = std::make_shared<Sprite>(*r->sprite);
        r->sprite->rect = {0, 0, 10, 10};
        r->transform().SetLocalScale(scale);
        return r;
    };
    part({-1.0f, 0.0f}, {-1, 1, 0}); // x 25..115: green left, red right
    part({1.0f, 0.0f}, {1, -1, 0});  // x 205..295: red left, green right, the white row at its bottom
    SpriteRenderer* faded = MakeSprite(MakeTexture(4, 4, kRed, kRed), 20.0f, {0.0f, 0.8f});
    faded->color = {1, 1, 1, 0.5f}; // x 151..169, y 9..27

    const Screenshot& shot = Draw();
    EXPECT_TRUE(Near(shot.Pixel(40, 90), {0, 255, 0}));
    EXPECT_TRUE(Near(shot.Pixel(100, 90), {255, 0, 0}));
    EXPECT_TRUE(Near(shot.Pixel(100, 55), {255, 255, 255})) << "the top rows, still at the top";
    EXPECT_TRUE(Near(shot.Pixel(220, 90), {255, 0, 0}));
    EXPECT_TRUE(Near(shot.Pixel(280, 90), {0, 255, 0}));
    EXPECT_TRUE(Near(shot.Pixel(220, 125), {255, 255, 255})) << "the top rows, at the bottom";
    EXPECT_TRUE(Near(shot.Pixel(220, 50), {255, 0, 0}));
    EXPECT_TRUE(Near(shot.Pixel(160, 18), {128, 0, 127}, 3)) << "half red over the blue";
}

TEST_F(SdlRenderTest, MeasuresTextWithTheRealFont)
{
    ASSERT_TRUE(backend->text().hasFont()) << "DejaVu Sans Bold is needed (fonts-dejavu-core)";
    TextBlock t;
    t.fontSize = 20;
    t.runs = {{"iiii", glm::vec4(1.0f)}};
    const glm::vec2 narrow = backend->MeasureText(t, 0);
    t.runs = {{"MMMM", glm::vec4(1.0f)}};
    const glm::vec2 wide = backend->MeasureText(t, 0);
    EXPECT_GT(wide.x, narrow.x * 2.0f) << "proportional letters, not a fixed estimate";
    t.runs = {{"MM", glm::vec4(1.0f)}, {"MM", glm::vec4(1, 0, 0, 1)}};
    EXPECT_NEAR(backend->MeasureText(t, 0).x, wide.x, 2.0f) << "colour runs do not change the width";

    t.runs = {{"one\ntwo", glm::vec4(1.0f)}};
    const glm::vec2 two = backend->MeasureText(t, 0);
    EXPECT_NEAR(two.y, 2.0f * wide.y, 0.5f);
    t.runs = {{"a few words that will not fit on one short line", glm::vec4(1.0f)}};
    t.wrap = true;
    const glm::vec2 wrapped = backend->MeasureText(t, 150);
    EXPECT_LE(wrapped.x, 150.0f);
    EXPECT_GE(wrapped.y, 3.0f * wide.y - 0.5f);
    t.wrap = false;
    EXPECT_GT(backend->MeasureText(t, 150).x, 300.0f) << "without wrapping the line runs on";
    EXPECT_NEAR(backend->MeasureText(t, 150).y, wide.y, 0.5f);
}

TEST_F(SdlRenderTest, TextThatChangesSizeEveryFrameKeepsFewFontsOpen)
{
    ASSERT_TRUE(backend->text().hasFont()) << "DejaVu Sans Bold is needed (fonts-dejavu-core)";
    TextBlock t;
    t.runs = {{"FIGHT!", glm::vec4(1.0f)}};
    t.fontSize = 20;
    const glm::vec2 first = backend->MeasureText(t, 0);
    // A banner growing a pixel a frame opens a size a frame.
    for (int px = 21; px < 80; ++px) {
        t.fontSize = static_cast<float>(px);
        backend->MeasureText(t, 0);
        Frames(1);
    }
    EXPECT_LE(backend->text().openFonts(), 16u);
    t.fontSize = 20;
    EXPECT_EQ(backend->MeasureText(t, 0), first) << "a size closed and opened again measures the same";
    // Sizes used within one frame all stay open while it lasts.
    for (int px = 30; px < 50; ++px) {
        t.fontSize = static_cast<float>(px);
        backend->MeasureText(t, 0);
    }
    EXPECT_GE(backend->text().openFonts(), 20u);
}

// A window taller than 4:3: the view is the widest 4:3 rectangle, between bars.
class LetterboxTest : public sftest::SdlBackendTest
{
protected:
    LetterboxTest() : SdlBackendTest({400, 600}) {}
};

TEST_F(LetterboxTest, TheViewFillsWindowsFromFourByThreeToTwentyOneByNineAndSitsBetweenBarsOtherwise)
{
    EXPECT_EQ(backend->ScreenSize(), glm::ivec2(400, 300));
    const SDL_Rect v = window->viewRect();
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 150);
    // Window points map to the view's pixels (bottom-left origin) and to canvas
    // units: 720 high, and as wide as the view's shape (960 at 4:3).
    EXPECT_EQ(window->WindowToScreen({0, 150 + 300}), glm::vec2(0, 0));
    EXPECT_EQ(window->WindowToCanvas({400, 150}), glm::vec2(960, 720));
    EXPECT_EQ(window->WindowToCanvas({200, 300}), glm::vec2(480, 360));

    // A quad over the whole canvas fills exactly the view; the bars stay black.
    MakeCamera({0, 0}, 1.0f, {0, 0, 0, 1});
    auto* canvas = GameObject::New("canvas")->AddComponent<sftest::ItemsDrawable>();
    canvas->items = {CanvasQuad({0, 0}, {960, 720}, glm::vec4(1.0f))};
    const Screenshot& shot = Draw();
    ASSERT_EQ(shot.width, 400) << "the picture is the whole window, bars and all";
    ASSERT_EQ(shot.height, 600);
    EXPECT_EQ(Count(shot, {0, 150, 400, 450}, [](glm::u8vec4 p) { return p.r > 250; }), 400 * 300);
    const auto black = [](glm::u8vec4 p) { return p.r == 0 && p.g == 0 && p.b == 0; };
    EXPECT_EQ(Count(shot, {0, 0, 400, 150}, black), 400 * 150);
    EXPECT_EQ(Count(shot, {0, 450, 400, 600}, black), 400 * 150);

    struct Case
    {
        int w, h;
        SDL_Rect view;
    };
    for (const Case& c : {Case{1280, 720, {0, 0, 1280, 720}},     // 16:9
                          Case{1600, 1200, {0, 0, 1600, 1200}},   // 4:3, the narrowest that fills
                          Case{2520, 1080, {0, 0, 2520, 1080}},   // 21:9, the widest that fills
                          Case{2400, 1080, {0, 0, 2400, 1080}},   // 20:9
                          Case{3000, 1000, {333, 0, 2333, 1000}}, // wider than 21:9: bars at the sides
                          Case{1000, 1000, {0, 125, 1000, 750}},  // narrower than 4:3: bars above and below
                          Case{300, 600, {0, 187, 300, 225}}, Case{0, 10, {0, 0, 0, 0}}}) {
        const SDL_Rect r = LetterboxView(c.w, c.h);
        EXPECT_EQ(r.x, c.view.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.view.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.w, c.view.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.view.h) << c.w << "x" << c.h;
    }
}

TEST_F(SdlRenderTest, EventsReachHandlersF11TogglesFullScreenAndClosingQuits)
{
    int seen = 0;
    const EventToken token = window->AddEventHandler([&](const SDL_Event& e) {
        if (e.type == SDL_USEREVENT)
            ++seen;
    });
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
    Frames(1);
    EXPECT_EQ(seen, 1);
    window->RemoveEventHandler(token);
    SDL_PushEvent(&e);
    Frames(1);
    EXPECT_EQ(seen, 1);

    // F11 toggles full screen, and the key still reaches the handlers.
    int keys = 0;
    window->AddEventHandler([&](const SDL_Event& k) { keys += k.type == SDL_KEYDOWN ? 1 : 0; });
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&f11);
    Frames(1);
    EXPECT_TRUE(window->fullscreen());
    SDL_PushEvent(&f11);
    Frames(1);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(keys, 2);

    // The app going behind another, or the window losing the focus, and back.
    const auto push = [&](Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event a{};
        a.type = type;
        a.window.event = windowEvent;
        SDL_PushEvent(&a);
        Frames(1);
    };
    push(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_TRUE(Application::isInBackground());
    push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(Application::isInBackground());
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(Application::isInBackground());
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(Application::isInBackground());

    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    Frames(1);
    EXPECT_TRUE(Application::isQuitRequested());
}

} // namespace

// A picture drawn scaled or tinted is stretched and tinted once into a copy
// of its size on screen and copied from then on: an opaque one, tinted and
// partly off the screen, shows exactly what the renderer's own stretch
// showed; a see-through one blended without the tinting blitter is within a
// colour step or two of it.
TEST_F(SdlRenderTest, ScaledPicturesKeptScaledLookAsTheRendererDrawsThem)
{
    ASSERT_NE(backend->scaled(), nullptr);
    MakeCamera({0, 0}, 1.0f, {0, 0, 0.4f, 1});
    // A busy picture: every texel its own colour, so that any change of sampling shows.
    auto busy = [](int w, int h, std::uint8_t alpha) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
                p[1] = static_cast<std::uint8_t>(x * 5 + y * 53);
                p[2] = static_cast<std::uint8_t>((x ^ y) * 29);
                p[3] = alpha;
            }
        return std::make_shared<Texture>(w, h, std::move(px), "busy");
    };
    // 64 x 48 texels at 37 per unit: 155 x 116 pixels, reaching past the left edge.
    MakeSprite(busy(64, 48, 255), 37.0f, {-1.3f, 0.07f})->color = {0.9f, 0.7f, 1.0f, 1.0f};
    // 30 x 20 texels at 13 per unit: x 137 to 345, y 39 to 177.
    SpriteRenderer* tinted = MakeSprite(busy(30, 20, 160), 13.0f, {0.9f, -0.2f}, 1);
    tinted->color = {1.0f, 0.6f, 0.3f, 0.8f};

    const Screenshot first = Draw(); // drawn by the renderer's stretch
    EXPECT_EQ(backend->scaled()->made(), 0);
    for (int i = 0; i < 3; ++i) {
        const Screenshot again = Draw();
        int opaqueWorst = 0, worst = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x)
                for (int k = 0; k < 3; ++k) {
                    const int d = std::abs(again.Pixel(x, y)[k] - first.Pixel(x, y)[k]);
                    worst = std::max(worst, d);
                    if (x < 130)
                        opaqueWorst = std::max(opaqueWorst, d);
                }
        EXPECT_EQ(opaqueWorst, 0) << "frame " << i + 2;
        EXPECT_LE(worst, 2) << "frame " << i + 2;
    }
    EXPECT_EQ(backend->scaled()->made(), 2) << "each picture stretched once";
    EXPECT_LE(backend->scaled()->pixels(), 3 * 320 * 180);
}

TEST_F(SdlRenderTest, PicturesFarLargerThanTheViewAreStretchedFromThePartThatShows)
{
    ASSERT_NE(backend->scaled(), nullptr);
    // Stripes a texel wide, red across and green down: on screen each texel is
    // 30 pixels, so a part put a pixel or two out of place shows as a wrong shade.
    constexpr int kW = 64, kH = 48;
    auto stripe = [](int i) { return (i % 2) * 255; };
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kW * kH * 4));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = &px[static_cast<std::size_t>((y * kW + x) * 4)];
            p[0] = static_cast<std::uint8_t>(stripe(x));
            p[1] = static_cast<std::uint8_t>(stripe(y));
            p[3] = 255;
        }
    // What a filter reads at texel coordinate t of stripes n texels long.
    auto filtered = [&](float t, int n) {
        t = std::clamp(t, 0.0f, static_cast<float>(n - 1));
        const int i = std::min(static_cast<int>(t), n - 2);
        const float f = t - static_cast<float>(i);
        return static_cast<float>(stripe(i)) * (1.0f - f) + static_cast<float>(stripe(i + 1)) * f;
    };
    MakeSprite(std::make_shared<Texture>(kW, kH, std::move(px), "stripes"), 37.0f, {0, 0});
    struct Case
    {
        glm::vec2 camera;
        float halfHeight;
    };
    // The picture 1,946 x 1,459 pixels over a 320 x 180 view, seen at its left edge,
    // its top-right corner and its middle.
    Camera* cam = MakeCamera({0, 0}, 1.0f, {0, 0, 1, 1});
    for (const Case c : {Case{{-0.8f, 0.0f}, 0.08f}, Case{{0.8f, 0.6f}, 0.08f}, Case{{0.1f, -0.1f}, 0.08f}}) {
        cam->transform().SetPosition({c.camera, -10});
        cam->orthographicSize = c.halfHeight;
        Draw();
        const Screenshot& shot = Draw();
        const float ppu = 180.0f / (2.0f * c.halfHeight);
        const glm::vec2 origin{160.0f + (-kW / 74.0f - c.camera.x) * ppu,
                               90.0f - (kH / 74.0f - c.camera.y) * ppu};
        int worst = 0;
        for (int y = 0; y < 180; y += 3)
            for (int x = 0; x < 320; x += 3) {
                // The texel a pixel's centre falls on.
                const float u = (static_cast<float>(x) + 0.5f - origin.x) / ppu * 37.0f - 0.5f;
                const float v = (static_cast<float>(y) + 0.5f - origin.y) / ppu * 37.0f - 0.5f;
                const glm::u8vec4 p = shot.Pixel(x, y);
                if (p.b > 0)
                    continue; // the blue clear colour beside the picture
                worst = std::max({worst, std::abs(p.r - static_cast<int>(std::lround(filtered(u, kW)))),
                                  std::abs(p.g - static_cast<int>(std::lround(filtered(v, kH))))});
            }
        EXPECT_LE(worst, 12) << c.camera.x << "," << c.camera.y;
        EXPECT_EQ(backend->scaled()->made(), 0) << "too large to keep";
    }
}

// Once the renderer holds a picture, the texture lets go of its own pixels
// (unless it keeps them); mirrored copies are made by the renderer from its
// copy; and when the back end goes the same pixels come back to the texture.
TEST_F(SdlRenderTest, ShownTexturesLetGoOfTheirPixelsUntilTheBackEndGoes)
{
    MakeCamera({0, 0}, 1.0f, {0, 0, 1, 1});
    auto shown = MakeTexture(8, 4, kRed, kGreen);
    shown->SetPixels([] {
        std::vector<std::uint8_t> px(8 * 4 * 4);
        for (std::size_t i = 0; i < px.size(); ++i)
            px[i] =
                static_cast<std::uint8_t>(i % 4 == 3 ? 100 + i : (i < 64 ? 250 : 3 * i)); // half see-through
        return px;
    }());
    const std::vector<std::uint8_t> before = shown->pixels();
    auto kept = MakeTexture(8, 4, kGreen, kRed);
    kept->keepPixels = true;
    MakeSprite(shown, 8.0f, {-1.0f, 0.0f})->flipX = true; // x 25..115, mirrored
    MakeSprite(kept, 8.0f, {1.0f, 0.0f});                 // x 205..295
    // Opaque: turned into the window's format where its pixels lie.
    auto opaque = MakeTexture(8, 4, kRed, kGreen);
    opaque->SetPixels([] {
        std::vector<std::uint8_t> px(8 * 4 * 4);
        for (std::size_t i = 0; i < px.size(); ++i)
            px[i] =
                static_cast<std::uint8_t>(i % 4 == 3 ? 255 : (i % 4 == 0 ? 200 : (i % 4 == 1 ? 40 : 10 + i)));
        return px;
    }());
    const std::vector<std::uint8_t> opaqueBefore = opaque->pixels();
    MakeSprite(opaque, 8.0f, {0.0f, 0.0f}); // x 115..205
    const Screenshot first = Draw();
    EXPECT_TRUE(Near(first.Pixel(220, 90), {0, 255, 0}));
    EXPECT_TRUE(Near(first.Pixel(160, 90), {200, 40, 10 + 4 * (2 * 8 + 4) + 2}, 40)) << "red where red was";
    EXPECT_TRUE(shown->released());
    EXPECT_TRUE(opaque->released());
    EXPECT_FALSE(kept->released());
    EXPECT_EQ(kept->pixels().size(), 8u * 4u * 4u);
    EXPECT_EQ(Draw().rgba, first.rgba) << "drawn from the renderer's copies alone";

    engine().GetSystem<RenderSystem>()->SetBackend(std::make_unique<NullRenderBackend>());
    backend = nullptr;
    ASSERT_FALSE(shown->released());
    EXPECT_EQ(shown->pixels(), before);
    EXPECT_EQ(opaque->pixels(), opaqueBefore);
}

// The street's two pieces are one picture drawn twice a frame: while the
// camera zooms, each new size is stretched once for both, not once a piece.
TEST_F(SdlRenderTest, APictureDrawnTwiceAFrameIsStretchedOnceForBothWhileTheCameraZooms)
{
    ASSERT_NE(backend->scaled(), nullptr);
    Camera* cam = MakeCamera({0, 0}, 1.0f, {0, 0, 1, 1});
    auto street = MakeTexture(40, 30, kRed, kGreen);
    MakeSprite(street, 20.0f, {-1.0f, 0.0f});
    MakeSprite(street, 20.0f, {1.0f, 0.0f});
    Draw();
    EXPECT_EQ(backend->scaled()->made(), 0) << "drawn by the renderer's stretch";
    for (int i = 1; i <= 3; ++i) {
        cam->orthographicSize = 1.0f + 0.05f * static_cast<float>(i);
        const Screenshot& shot = Draw();
        EXPECT_EQ(backend->scaled()->made(), i);
        EXPECT_TRUE(Near(shot.Pixel(160 - 20, 90), {0, 255, 0})) << "the left piece's right half";
        EXPECT_TRUE(Near(shot.Pixel(160 + 20, 90), {255, 0, 0})) << "the right piece's left half";
    }
}

// A picture at its own size is copied only where it shows: its clear border
// and the clear middle of a frame are left out, and nothing else is, upright
// or mirrored.
TEST_F(SdlRenderTest, PicturesAtTheirOwnSizeLeaveOutOnlyWhatIsClear)
{
    MakeCamera({0, 0}, 1.0f, {0, 0, 1, 1}); // 90 pixels a unit: 90 texels at 90 a unit are 1:1
    constexpr int kSize = 90;
    std::vector<std::uint8_t> px(kSize * kSize * 4, 0);
    auto set = [&](int x, int y, glm::u8vec4 c) {
        for (int k = 0; k < 4; ++k)
            px[static_cast<std::size_t>((y * kSize + x) * 4 + k)] = c[k];
    };
    for (int y = 5; y < 85; ++y)
        for (int x = 5; x < 85; ++x)
            if (x < 15 || x >= 75 || y < 15 || y >= 75)
                set(x, y, kRed);     // a red frame 10 texels wide inside a clear border
    set(60, 30, kGreen);             // a speck in the clear middle
    set(40, 50, {255, 255, 255, 8}); // all but clear
    auto picture = std::make_shared<Texture>(kSize, kSize, std::move(px), "frame");
    SpriteRenderer* r = MakeSprite(picture, 90.0f, {0, 0}); // x 115..205, y 45..135
    for (const bool mirrored : {false, true}) {
        r->flipX = mirrored;
        const Screenshot& shot = Draw();
        auto at = [&](int x, int y) { return shot.Pixel(115 + (mirrored ? kSize - 1 - x : x), 45 + y); };
        EXPECT_TRUE(Near(at(60, 30), {0, 255, 0}, 0)) << mirrored;
        EXPECT_TRUE(Near(at(40, 50), {8, 8, 255}, 1)) << mirrored;
        EXPECT_TRUE(Near(at(45, 45), {0, 0, 255}, 0)) << mirrored;
        for (const glm::ivec2 p :
             {glm::ivec2{5, 5}, glm::ivec2{84, 40}, glm::ivec2{40, 84}, glm::ivec2{14, 50}})
            EXPECT_TRUE(Near(at(p.x, p.y), {255, 0, 0}, 0)) << mirrored << " " << p.x << "," << p.y;
        EXPECT_TRUE(Near(at(2, 2), {0, 0, 255}, 0)) << mirrored;
        EXPECT_EQ(Count(shot, {0, 0, 320, 180}, [](glm::u8vec4 p) { return p.r > 250 && p.g == 0; }),
                  80 * 80 - 60 * 60)
            << mirrored;
    }
}

// A see-through picture drawn scaled while its opacity changes every frame
// (the blood overlay's pulse) is stretched once for the whole fade and drawn
// at each opacity exactly as the renderer's own stretch drew it; its
// clear middle and border are left out without losing its soft edges.
TEST_F(SdlRenderTest, AFadingScaledPictureIsStretchedOnceForTheWholeFade)
{
    ASSERT_NE(backend->scaled(), nullptr);
    MakeCamera({0, 0}, 1.0f, {0.2f, 0.3f, 0.4f, 1});
    constexpr int kW = 24, kH = 18;
    auto vignette = [&] {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(kW * kH * 4), 0);
        for (int y = 2; y < kH - 2; ++y)
            for (int x = 2; x < kW - 2; ++x) {
                const int edge = std::min({x - 2, kW - 3 - x, y - 2, kH - 3 - y});
                if (edge > 3)
                    continue; // the clear middle
                std::uint8_t* p = &px[static_cast<std::size_t>((y * kW + x) * 4)];
                p[0] = static_cast<std::uint8_t>(200 + x);
                p[1] = static_cast<std::uint8_t>(y * 9);
                p[2] = static_cast<std::uint8_t>(x * 7);
                p[3] = static_cast<std::uint8_t>(255 - edge * 60);
            }
        return std::make_shared<Texture>(kW, kH, std::move(px), "vignette");
    };
    const float alphas[] = {0.1f, 0.25f, 0.4f, 0.6f, 0.8f, 0.5f, 0.3f};
    // At 30 a unit the 24 x 18 texels are 81 x 61 pixels (the camera's 90 a unit).
    SpriteRenderer* r = MakeSprite(vignette(), 30.0f, {0.1f, 0.05f});
    std::vector<Screenshot> reference;
    for (const float a : alphas) {
        r->sprite = Sprite::FromTexture(vignette(), {0.5f, 0.5f}, 30.0f); // a new picture: stretched as it is
        r->color = {1, 1, 1, a};
        reference.push_back(Draw());
    }
    EXPECT_EQ(backend->scaled()->made(), 0);
    r->sprite = Sprite::FromTexture(vignette(), {0.5f, 0.5f}, 30.0f);
    auto worst = [](const Screenshot& a, const Screenshot& b) {
        int d = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x)
                for (int k = 0; k < 3; ++k)
                    d = std::max(d, std::abs(a.Pixel(x, y)[k] - b.Pixel(x, y)[k]));
        return d;
    };
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < std::size(alphas); ++i) {
            r->color = {1, 1, 1, alphas[i]};
            EXPECT_EQ(worst(Draw(), reference[i]), 0) << "pass " << pass << ", opacity " << alphas[i];
        }
    EXPECT_EQ(backend->scaled()->made(), 1) << "one stretch for the whole fade";
}
