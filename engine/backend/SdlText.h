#pragma once
// Text on the renderer through SDL2_ttf, in DejaVu Sans Bold (and DejaVu Sans
// for text that is not bold), found in the system's font folders or beside
// the executable. Blocks are laid out here: runs of colour, line breaks,
// wrapping at word boundaries, nine alignments, an outline. Each stretch of
// one colour is rendered once in white and kept as a texture keyed by its
// content, pixel size and style, tinted when drawn, and let go when unused.

#include "engine/backend/SdlHandles.h"
#include "engine/render/DrawList.h"

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlText
{
public:
    explicit SdlText(SDL_Renderer* renderer);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    bool hasFont() const { return !m_boldFace.empty() && !m_fontBroken; }
    // Draws a block in a box of renderer pixels; `scale` is pixels per unit of
    // the block's font size, `tint` multiplies every colour.
    void Draw(const TextBlock& text, const SDL_FRect& box, float scale, const glm::vec4& tint);
    // The longest line's width and the block's height, in the block's own units.
    glm::vec2 Measure(const TextBlock& text, float maxWidth);
    // Once a frame: lets go of text and fonts that are no longer drawn.
    void EndFrame();

    std::size_t cachedTexts() const { return m_texts.size(); }
    std::size_t openFonts() const { return m_fonts.size(); }
    // Where the interface font is looked for, first match wins.
    static std::vector<std::string> FontSearchPaths(const char* fileName);

private:
    struct FontKey
    {
        int px;
        bool bold;
        int outline;
        auto operator<=>(const FontKey&) const = default;
    };
    struct FontEntry
    {
        sdl::FontPtr font;
        std::uint64_t lastUsed = 0;
    };
    struct TextEntry
    {
        std::string text;
        FontKey key{};
        sdl::TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    // A stretch of one run's text on one line.
    struct Piece
    {
        int run;
        std::uint32_t begin, end;
        float x;
        float width;
    };
    struct Line
    {
        std::size_t first, count;
        float width;
    };
    struct Segment
    {
        int run;
        std::uint32_t begin, end;
    };

    TTF_Font* Font(const FontKey& key);
    // Makes room for one more open font (see kMaxOpenFonts).
    void CloseLeastUsedFont();
    const TextEntry* Rendered(std::string_view text, const FontKey& key);
    float Width(TTF_Font* font, std::string_view text);
    void Layout(const TextBlock& text, TTF_Font* font, float maxWidth);
    void AddSegments(std::vector<Segment>& segs);
    std::string_view PieceText(const TextBlock& text, const Piece& p) const;

    SDL_Renderer* m_renderer;
    bool m_ttfStarted = false;
    bool m_fontBroken = false;
    std::vector<unsigned char> m_boldFace;
    std::vector<unsigned char> m_regularFace; // read on first use; empty: the bold one serves
    bool m_regularRead = false;
    std::map<FontKey, FontEntry> m_fonts;
    std::unordered_map<std::uint64_t, TextEntry> m_texts;
    std::uint64_t m_frame = 0;

    // Scratch, reused every frame.
    const TextBlock* m_block = nullptr;
    TTF_Font* m_font = nullptr;
    std::vector<Piece> m_pieces;
    std::vector<Line> m_lines;
    std::vector<Segment> m_word;
    std::vector<Segment> m_space;
    std::string m_scratch;
    float m_x = 0;
};

} // namespace engine
