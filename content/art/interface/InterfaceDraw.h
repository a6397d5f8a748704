#pragma once
// The interface's drawing kit, shared by the files of content/art/interface:
// the house palette, the panel, the glossy button, the bold lettering, the
// coin and the small icons every screen reuses. Coordinates are bitmap pixels
// (x right, y down); one pixel is one canvas unit.

#include "content/Math.h"
#include "content/art/paint/Canvas.h"

#include "engine/render/Sprite.h"

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string_view>

namespace content::art::ui {

using glm::vec2;
using SpritePtr = std::shared_ptr<engine::Sprite>;

// The palette.
inline constexpr Color kInk = Hex(0x121018FF);
inline constexpr Color kWhite = Hex(0xFFFFFFFF);
inline constexpr Color kGold = Hex(0xF4B41AFF);
inline constexpr Color kGoldLight = Hex(0xFFE7A0FF);
inline constexpr Color kGoldDark = Hex(0xA8670AFF);
inline constexpr Color kHpBright = Hex(0xFF4A3AFF);
inline constexpr Color kHpDark = Hex(0x8E0E16FF);
inline constexpr Color kMpBright = Hex(0x4FA8FFFF);
inline constexpr Color kMpDark = Hex(0x1433A6FF);
inline constexpr Color kGreen = Hex(0x34C759FF);
inline constexpr Color kOrange = Hex(0xF5961CFF);
inline constexpr Color kRed = Hex(0xE0392EFF);
inline constexpr Color kSteel = Hex(0x767E93FF);
inline constexpr Color kSkin = Hex(0xE9B38CFF);

// A finished picture as an interface sprite (one canvas unit a pixel).
SpritePtr Finish(const Bitmap& bitmap, const char* name, vec2 pivot = {0.5f, 0.5f});
// A soft picture (gradients, vignettes, blurs, glows) painted at 1/`shrink` of
// the size it is shown at: it carries 1/`shrink` of the density, so it keeps
// its size on screen and is drawn stretched, with linear filtering. Sharp
// pictures stay at full size.
SpritePtr FinishSoft(const Bitmap& bitmap, const char* name, int shrink, vec2 pivot = {0.5f, 0.5f});
// `full` made `factor` times smaller each way, each pixel the average of the
// ones it covers (by their opacity): for a soft picture whose sharp parts are
// painted first and softened after.
Bitmap Shrunk(const Bitmap& full, int factor);

// Lazily drawn sprites, one slot per variant: each is drawn on first use,
// once, even when several painting threads ask for it at the same time.
template <std::size_t N>
class SpriteCache
{
public:
    template <typename Draw>
    const SpritePtr& Get(std::size_t i, Draw&& draw)
    {
        const std::size_t k = i < N ? i : 0;
        std::call_once(m_once[k], [&] { m_slots[k] = draw(k); });
        return m_slots[k];
    }

private:
    std::array<std::once_flag, N> m_once;
    std::array<SpritePtr, N> m_slots;
};

// The dark translucent panel: a soft drop shadow, a body darkening downwards,
// a dark edge, a faint light rim inside it and, optionally, a lighter title
// band of `band` pixels at the top with a gold line under it.
struct PanelLook
{
    float radius = 18.0f;
    float opacity = 0.86f;
    float band = 0.0f;
    bool goldRim = false; // a thin gold edge inside the dark one
    int shadowBlur = 5;
};
void DrawPanel(Canvas& c, vec2 min, vec2 size, const PanelLook& look);

// A glossy, raised button face in `face` colour: a darker lip below, a dark
// outline, a top-lit gradient and a highlight band over the upper half.
void DrawGlossyBox(Canvas& c, vec2 min, vec2 size, float radius, const Color& face, float lip = 5.0f);
// The same for a round button: bezel, face and a gloss crescent at the top.
void DrawGlossyDisc(Canvas& c, vec2 centre, float radius, const Color& face);

// Bold capitals from the stroke font, in the house lettering: a soft shadow,
// a thick dark outline and a fill shaded from `top` to `bottom` with a hard
// shine line across the middle (the chrome look of arcade titles).
struct LetterLook
{
    Color top = kWhite;
    Color bottom = Hex(0xC9CCD6FF);
    Color outline = kInk;
    float pen = 0.2f;       // stroke width, of the height
    float outlineWidth = 5; // pixels beyond the stroke on each side
    float skew = 0.0f;      // italic lean, x per unit of height
    float xScale = 1.0f;    // letter width
    bool shine = true;
    float shadow = 0.5f; // drop shadow opacity; 0 leaves it out
};
// The lettering's centre lines, placed with its top-left at `topLeft`.
Path LetterPath(std::string_view text, vec2 topLeft, float height, const LetterLook& look);
float LetterWidth(std::string_view text, float height, const LetterLook& look);
void DrawLetters(Canvas& c, std::string_view text, vec2 topLeft, float height, const LetterLook& look);
// Centred on `centre` (both ways).
void DrawLettersCentred(Canvas& c, std::string_view text, vec2 centre, float height, const LetterLook& look);

// Small pictures reused across screens.
void DrawCoin(Canvas& c, vec2 centre, float radius);
void DrawHeart(Canvas& c, vec2 centre, float size, const Color& color);
void DrawFist(Canvas& c, vec2 centre, float size);
void DrawClock(Canvas& c, vec2 centre, float radius);
void DrawPadlock(Canvas& c, vec2 centre, float size);
void DrawTick(Canvas& c, vec2 centre, float size, const Color& color);
void DrawCross(Canvas& c, vec2 centre, float size, float arm, const Color& color);
// A chunky arrow pointing right, its tip at `tip`.
Path ArrowPath(vec2 tip, float length, float height);
// The head-and-shoulders sign of a player.
void DrawPlayerGlyph(Canvas& c, vec2 centre, float size, const Color& color);

} // namespace content::art::ui
