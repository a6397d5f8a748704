#pragma once
// What a frame draws: a list of items, sorted, handed to the back end.
//
// Items live in one of two spaces. World items (sprites) are in world units
// and go through the main camera; they sort by sorting layer ("BackGround",
// "Default", "ForeGround"), then sorting order, then a stable key (the order
// their drawables were registered in). Canvas items (the interface) are in
// canvas units — 720 to the view's height, as wide as the screen's shape
// (engine/render/ScreenShape.h) — and
// are drawn above every world item, sorted by their canvas's sort order
// (layer), then order (the interface uses its hierarchy order), then the key.
// Items that share a key (one drawable's several items: a cutout figure's
// parts, a widget's frame and label) keep together and sort by their
// sub-order, then by the order they were added in.

#include "engine/core/Recycler.h"
#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The interface's reference resolution: the canvas is kCanvasHeight high on
// every screen and kCanvasWidth wide on a 16:9 one.
inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

enum class DrawSpace : std::uint8_t
{
    World,
    Canvas,
};

enum class SortingLayer : int
{
    BackGround = 0,
    Default = 1,
    ForeGround = 2,
};

const char* SortingLayerName(SortingLayer layer);
// "BackGround", "Default", "ForeGround"; anything else is Default.
SortingLayer SortingLayerFromName(std::string_view name);

// How an image shows part of itself (progress bars, cooldown covers).
enum class FillMethod : std::uint8_t
{
    None,
    Horizontal, // from the left (origin 0) or the right (origin 1)
    Vertical,   // from the bottom (origin 0) or the top (origin 1)
    Radial360,  // a pie from the top (origin 2), clockwise unless told otherwise
};

enum class TextAnchor : std::uint8_t
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A stretch of text in one colour.
struct TextRun
{
    std::string text;
    glm::vec4 color{1.0f};
};

// A laid-out-by-the-back-end block of text, owned by the component that shows it.
// Recycled memory: floating damage numbers come and go all through a fight.
using TextRuns = std::vector<TextRun, RecyclingAllocator<TextRun>>;

struct TextBlock
{
    TextRuns runs;
    float fontSize = 24.0f; // canvas units; in the world, hundredths of a world unit
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    bool bold = true;
    glm::vec4 outlineColor{0, 0, 0, 0}; // alpha 0: no outline
    float outlineWidth = 0.0f;          // in the font size's units
};

struct DrawItem
{
    enum class Kind : std::uint8_t
    {
        Quad,
        Text,
    };

    Kind kind = Kind::Quad;
    DrawSpace space = DrawSpace::World;
    int layer = static_cast<int>(SortingLayer::Default);
    int order = 0;
    std::uint64_t stableKey = 0;
    int subOrder = 0; // among the items of one key (a figure's part order)

    // The quad (or the text's box): bottom-left, bottom-right, top-right,
    // top-left, in the item's space. A mirrored object gives mirrored corners.
    std::array<glm::vec2, 4> corners{};
    const Sprite* sprite = nullptr; // null: a solid colour
    glm::vec4 color{1.0f};          // tints the sprite; multiplies a text's run colours

    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    const TextBlock* text = nullptr; // for Kind::Text

    // Optional clip rectangle in the item's space (x0, y0, x1, y1).
    bool clip = false;
    glm::vec4 clipRect{0.0f};
};

class DrawList
{
public:
    DrawList() = default;
    // A copy is of the items (a back end keeping the last frame's list); the
    // sort's working buffers stay with each list.
    DrawList(const DrawList& o) : m_items(o.m_items), m_build(o.m_build) {}
    DrawList& operator=(const DrawList& o)
    {
        m_items = o.m_items;
        m_build = o.m_build;
        return *this;
    }
    DrawList(DrawList&&) = default;
    DrawList& operator=(DrawList&&) = default;

    void Clear()
    {
        m_items.clear();
        m_build = NextBuild();
    }
    void Add(const DrawItem& item) { m_items.push_back(item); }
    // Room for this many items, so that a busy frame does not grow the list
    // (nor the sort's buffers, which follow its room).
    void Reserve(std::size_t items) { m_items.reserve(items); }
    // World items first, then canvas items; each by layer, order, key, sub-order.
    void Sort();
    const std::vector<DrawItem>& items() const { return m_items; }
    std::size_t size() const { return m_items.size(); }
    // Unique to each list and each time it is cleared for a new build: work
    // done once per list drawn (the interface's layout) keys on it.
    std::uint64_t build() const { return m_build; }

private:
    static std::uint64_t NextBuild();

    struct SortKey
    {
        DrawSpace space;
        int layer;
        int order;
        std::uint64_t stableKey;
        int subOrder;
        std::uint32_t added; // the place the item was added at
        auto operator<=>(const SortKey&) const = default;
    };

    std::vector<DrawItem> m_items;
    // Kept from frame to frame, so that sorting allocates nothing.
    std::vector<SortKey> m_keys;
    std::vector<DrawItem> m_sorted;
    std::uint64_t m_build = NextBuild();
};

} // namespace engine
