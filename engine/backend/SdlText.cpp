/*
 * Lays out blocks of coloured text runs, draws them through cached white textures and measures
 * them. Draw and Measure both pick a pixel size, get a font of that size from Font and run Layout,
 * which leaves its pieces and lines in scratch members that the next Layout overwrites. Draw then
 * turns each piece into a texture through Rendered and tints it, while Measure only reads the line
 * widths. Fonts and textures are stamped with the frame counter when used, and EndFrame advances
 * that counter and drops what has gone stale.
 */
#include "engine/backend/SdlText.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine {
namespace {

constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
constexpr const char* kRegularFile = "DejaVuSans.ttf";
// Text not drawn for this many frames is let go; fonts of a size not used for longer are closed.
constexpr std::uint64_t kTextUnusedFrames = 120;
constexpr std::uint64_t kFontUnusedFrames = 600;
// Each open size holds its own FreeType face and shaping tables (about 0.2 MB):
// text that grows or shrinks (the intro's banner, the tips) opens a size a
// frame, so beyond this many the least recently used are closed.
constexpr std::size_t kMaxOpenFonts = 16;
// Draw shows nothing above this size, while Measure clamps to it and scales the result back up.
constexpr int kMaxPixelSize = 512;

// Tries the search paths in order and moves on when a file is missing, empty or cannot be read
// whole. An empty result means no path worked.
std::vector<unsigned char> ReadFontFile(const char* fileName)
{
    for (const std::string& path : SdlText::FontSearchPaths(fileName)) {
        // Opened at its end, so that tellg gives the size; the seek back to 0 before reading is
        // therefore needed.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in)
            continue;
        // Read at its size: a vector grown as it reads holds up to twice the file.
        const std::streamoff size = in.tellg();
        if (size <= 0)
            continue;
        std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
        in.seekg(0);
        if (in.read(reinterpret_cast<char*>(bytes.data()), size))
            return bytes;
    }
    return {};
}

// Clamping first keeps the cast in range for tints above 1: 0.5 gives 127.5, rounded to 128, and
// 1.7 gives 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Two different texts may share a hash, so Rendered compares the stored text and key before it
// trusts an entry.
std::uint64_t TextHash(std::string_view text, int px, bool bold, int outline)
{
    std::uint64_t h = std::hash<std::string_view>{}(text);
    for (std::uint64_t v : {static_cast<std::uint64_t>(px), static_cast<std::uint64_t>(bold ? 1 : 0),
                            static_cast<std::uint64_t>(outline)})
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

} // namespace

std::vector<std::string> SdlText::FontSearchPaths(const char* fileName)
{
    std::vector<std::string> paths;
    // SDL's base path ends in a separator, so names are appended directly. The string belongs to
    // the caller and has to be freed.
    if (char* base = SDL_GetBasePath()) {
        paths.push_back(std::string(base) + fileName);
        paths.push_back(std::string(base) + "fonts/" + fileName);
        SDL_free(base);
    }
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                            "/usr/share/fonts/TTF/", "/usr/local/share/fonts/", "/usr/share/fonts/truetype/"})
        paths.push_back(std::string(dir) + fileName);
    return paths;
}

SdlText::SdlText(SDL_Renderer* renderer) : m_renderer(renderer)
{
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("Texts cannot be drawn: the font library did not start (") +
                        TTF_GetError() + ")");
        // The face stays empty here, so hasFont is false: Draw returns at once and Measure falls
        // back to its estimate.
        return;
    }
    m_ttfStarted = true;
    // The interface is bold throughout: the regular face is read when a text first asks for it.
    m_boldFace = ReadFontFile(kBoldFile);
    // With only the regular file present, its bytes take the bold face's place and m_regularFace
    // stays empty, which makes Font use them for both styles.
    if (m_boldFace.empty()) {
        m_boldFace = ReadFontFile(kRegularFile);
        m_regularRead = true; // nothing apart to read
    }
    if (m_boldFace.empty())
        Debug::LogError(
            "The interface font (DejaVu Sans Bold, DejaVuSans-Bold.ttf) was not found in the system's "
            "font folders or beside the game; texts will not show. Install fonts-dejavu-core.");
}

// Textures and fonts are released here rather than by the members' own destructors, which run
// after this body: a font must be closed before TTF_Quit.
SdlText::~SdlText()
{
    m_texts.clear();
    m_fonts.clear();
    if (m_ttfStarted)
        TTF_Quit();
}

// Returns the open font for a size, style and outline, opening it on first use. The map owns it,
// and the stamp below keeps CloseLeastUsedFont from closing it during the current frame. The
// outline is part of the key because it is a setting of the font itself, so plain and outlined
// text each need their own.
TTF_Font* SdlText::Font(const FontKey& key)
{
    if (!hasFont())
        return nullptr;
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        if (!key.bold && !m_regularRead) {
            m_regularFace = ReadFontFile(kRegularFile);
            m_regularRead = true;
        }
        const std::vector<unsigned char>& face =
            key.bold || m_regularFace.empty() ? m_boldFace : m_regularFace;
        CloseLeastUsedFont();
        // SDL reads these bytes in place, so the face vectors must not change or go away while a
        // font opened from them is open.
        SDL_RWops* rw = SDL_RWFromConstMem(face.data(), static_cast<int>(face.size()));
        FontEntry e;
        // The 1 hands the stream to SDL_ttf, which closes it with the font, or at once if opening
        // fails.
        e.font.reset(TTF_OpenFontRW(rw, 1, key.px));
        if (!e.font) {
            Debug::LogError(std::string("The interface font could not be opened: ") + TTF_GetError());
            m_fontBroken = true; // said once; open fonts keep reading the faces, so they stay
            return nullptr;
        }
        if (key.outline > 0)
            TTF_SetFontOutline(e.font.get(), key.outline);
        it = m_fonts.emplace(key, std::move(e)).first;
    }
    it->second.lastUsed = m_frame;
    return it->second.font.get();
}

// Closes at most one font, and none if all were used this frame, so the number open can pass the
// limit for a while. At frame 50, with fonts last used in 50, 49 and 48, the one from 48 goes.
void SdlText::CloseLeastUsedFont()
{
    if (m_fonts.size() < kMaxOpenFonts)
        return;
    // Fonts used this frame stay: their pointers are in use.
    auto oldest = m_fonts.end();
    for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it)
        if (it->second.lastUsed < m_frame &&
            (oldest == m_fonts.end() || it->second.lastUsed < oldest->second.lastUsed))
            oldest = it;
    if (oldest != m_fonts.end())
        m_fonts.erase(oldest);
}

float SdlText::Width(TTF_Font* font, std::string_view text)
{
    if (text.empty())
        return 0.0f;
    // A view has no terminating zero and SDL_ttf wants a C string, hence the copy. Rendered uses
    // the same scratch string.
    m_scratch.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, m_scratch.c_str(), &w, &h) != 0)
        return 0.0f;
    return static_cast<float>(w);
}

// The view points into the block's own string, so it is good only while the block is alive and
// unchanged.
std::string_view SdlText::PieceText(const TextBlock& text, const Piece& p) const
{
    const std::string& s = text.runs[static_cast<std::size_t>(p.run)].text;
    return std::string_view(s).substr(p.begin, p.end - p.begin);
}

// Moves the segments onto the last line and empties the list, which flushWord relies on. For "ab
// cd" in one run, [0,2), [2,3) and [3,5) merge into one piece [0,5). m_x adds up the separate
// widths and serves only the wrapping test.
void SdlText::AddSegments(std::vector<Segment>& segs)
{
    Line& line = m_lines.back();
    for (const Segment& s : segs) {
        const std::string& runText = m_block->runs[static_cast<std::size_t>(s.run)].text;
        m_x += Width(m_font, std::string_view(runText).substr(s.begin, s.end - s.begin));
        // Neighbouring stretches of one run become one piece: one texture, kerning kept.
        if (line.count > 0) {
            Piece& last = m_pieces.back();
            if (last.run == s.run && last.end == s.begin) {
                last.end = s.end;
                continue;
            }
        }
        // Position and width stay zero until the last loop of Layout, when merging is over.
        m_pieces.push_back({s.run, s.begin, s.end, 0.0f, 0.0f});
        ++line.count;
    }
    segs.clear();
}

// Collects bytes into a pending word and the pending space before it, and places both when the
// word ends. A word may span several runs, so a change of colour inside it is no place to break. A
// width of zero or less turns wrapping off.
void SdlText::Layout(const TextBlock& text, TTF_Font* font, float maxWidth)
{
    m_block = &text;
    m_font = font;
    m_pieces.clear();
    m_lines.clear();
    m_word.clear();
    m_space.clear();
    // There is a line from the start, so an empty text still counts as one line high.
    m_lines.push_back({0, 0, 0.0f});
    m_x = 0;
    const bool wrap = text.wrap && maxWidth > 0;

    auto segWidth = [&](const std::vector<Segment>& segs) {
        float w = 0;
        for (const Segment& s : segs)
            w += Width(font, std::string_view(text.runs[static_cast<std::size_t>(s.run)].text)
                                 .substr(s.begin, s.end - s.begin));
        return w;
    };
    auto newLine = [&] {
        m_lines.push_back({m_pieces.size(), 0, 0.0f});
        m_x = 0;
    };
    auto flushWord = [&] {
        if (m_word.empty())
            return;
        // With a limit of 100, 60 used and a space of 5, a word of 35 fits exactly and one of 40
        // goes to the next line. The count test leaves a word wider than the limit alone on its
        // line, overflowing, instead of adding empty lines before it.
        if (wrap && m_lines.back().count > 0 && m_x + segWidth(m_space) + segWidth(m_word) > maxWidth) {
            newLine();
            m_space.clear(); // the space a line was broken at is not drawn
        }
        AddSegments(m_space);
        AddSegments(m_word);
    };
    auto extend = [](std::vector<Segment>& v, int run, std::uint32_t i) {
        if (!v.empty() && v.back().run == run && v.back().end == i)
            v.back().end = i + 1;
        else
            v.push_back({run, i, i + 1});
    };

    for (std::size_t r = 0; r < text.runs.size(); ++r) {
        const std::string& s = text.runs[r].text;
        const int run = static_cast<int>(r);
        for (std::uint32_t i = 0; i < s.size(); ++i) {
            // Going byte by byte is fine for UTF-8: the bytes of a multi-byte character are never
            // equal to a space, tab or newline, so no character is split.
            const char c = s[i];
            if (c == '\n') {
                flushWord();
                m_space.clear(); // spaces at the end of a line take no room
                newLine();
            } else if (c == ' ' || c == '\t') {
                // With no word pending this does nothing, so several spaces in a row gather into
                // one gap.
                flushWord();
                extend(m_space, run, i);
            } else {
                extend(m_word, run, i);
            }
        }
    }
    flushWord();

    // Exact widths of the merged pieces, and where each starts on its line.
    for (Line& line : m_lines) {
        float x = 0;
        for (std::size_t i = line.first; i < line.first + line.count; ++i) {
            Piece& p = m_pieces[i];
            p.x = x;
            p.width = Width(font, PieceText(text, p));
            x += p.width;
        }
        line.width = x;
    }
}

// Returns the cached texture of a text, or renders it, in white so that the colour modulation at
// drawing gives any colour. The pointer is good until the entry is replaced or erased. On failure
// nothing is stored, so the next draw tries again.
const SdlText::TextEntry* SdlText::Rendered(std::string_view text, const FontKey& key)
{
    const std::uint64_t hash = TextHash(text, key.px, key.bold, key.outline);
    auto it = m_texts.find(hash);
    if (it != m_texts.end() && it->second.key == key && it->second.text == text) {
        it->second.lastUsed = m_frame;
        return &it->second;
    }
    TTF_Font* font = Font(key);
    if (!font)
        return nullptr;
    m_scratch.assign(text);
    sdl::SurfacePtr surface(TTF_RenderUTF8_Blended(font, m_scratch.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface)
        return nullptr;
    TextEntry e;
    e.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
    if (!e.texture)
        return nullptr;
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    e.text.assign(text);
    e.key = key;
    e.width = surface->w;
    e.height = surface->h;
    e.lastUsed = m_frame;
    TextEntry& stored = m_texts[hash];
    stored = std::move(e); // a hash collision simply replaces the other text
    return &stored;
}

void SdlText::Draw(const TextBlock& text, const SDL_FRect& box, float scale, const glm::vec4& tint)
{
    if (!hasFont() || text.runs.empty())
        return;
    const int px = static_cast<int>(std::lround(text.fontSize * scale));
    if (px < 2 || px > kMaxPixelSize)
        return;
    const bool outlined = text.outlineColor.a > 0.0f && text.outlineWidth > 0.0f;
    // A thin outline still gets one pixel: a width of 0.3 at scale 1 would round to 0.
    const int outline = outlined ? std::max(1, static_cast<int>(std::lround(text.outlineWidth * scale))) : 0;
    const FontKey plain{px, text.bold, 0};
    TTF_Font* font = Font(plain);
    if (!font)
        return;
    // The font is already at screen size, so its widths compare directly with the box's pixels.
    Layout(text, font, text.wrap ? box.w : 0.0f);

    const float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    const float height = lineSkip * static_cast<float>(m_lines.size());
    const int anchor = static_cast<int>(text.alignment);
    // An alignment of 5 gives column 2 and row 1: right, middle.
    const int column = anchor % 3; // left, centre, right
    const int row = anchor / 3;    // upper, middle, lower
    float y = box.y;
    // A block taller than its box makes this negative and spills equally above and below.
    if (row == 1)
        y += (box.h - height) * 0.5f;
    else if (row == 2)
        y += box.h - height;

    // Outlines first, so a neighbouring piece's outline never covers a letter.
    for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
        const FontKey key = pass == 0 ? FontKey{px, text.bold, outline} : plain;
        // An outlined rendering is larger by the outline on its left and top, so it is moved back
        // by that much to sit under the plain letters.
        const float shift = pass == 0 ? static_cast<float>(outline) : 0.0f;
        float lineY = y;
        for (const Line& line : m_lines) {
            float x = box.x;
            if (column == 1)
                x += (box.w - line.width) * 0.5f;
            else if (column == 2)
                x += box.w - line.width;
            for (std::size_t i = line.first; i < line.first + line.count; ++i) {
                const Piece& p = m_pieces[i];
                const glm::vec4& runColor = text.runs[static_cast<std::size_t>(p.run)].color;
                // The outline's opacity also takes the run's, so a run that fades out takes its
                // outline with it.
                const glm::vec4 c = pass == 0 ? glm::vec4(glm::vec3(text.outlineColor) * glm::vec3(tint),
                                                          text.outlineColor.a * runColor.a * tint.a)
                                              : runColor * tint;
                // Tested before Rendered, so invisible text costs no texture.
                if (c.a <= 0.0f)
                    continue;
                const TextEntry* e = Rendered(PieceText(text, p), key);
                if (!e)
                    continue;
                // Set before every copy, because pieces with the same text share one texture
                // whatever their colours.
                SDL_SetTextureColorMod(e->texture.get(), Channel(c.r), Channel(c.g), Channel(c.b));
                SDL_SetTextureAlphaMod(e->texture.get(), Channel(c.a));
                // Whole pixels keep the letters crisp.
                const SDL_FRect dst{std::round(x + p.x - shift), std::round(lineY - shift),
                                    static_cast<float>(e->width), static_cast<float>(e->height)};
                SDL_RenderCopyF(m_renderer, e->texture.get(), nullptr, &dst);
            }
            lineY += lineSkip;
        }
    }
}

// Lays out at a whole pixel size and scales back to the block's units. A size of 1024 is measured
// at 512 with toUnits 2, so the wrapping width is halved and the result doubled.
glm::vec2 SdlText::Measure(const TextBlock& text, float maxWidth)
{
    const float size = std::max(text.fontSize, 1.0f);
    TTF_Font* font = Font({std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPixelSize), text.bold, 0});
    if (!font) {
        // No font: the same estimate the null back end gives.
        const float charWidth = size * 0.5f;
        float longest = 0, current = 0;
        int lines = 1;
        // Counts bytes and does not wrap: at size 20, "ab" above "cde" gives a width of 30 and a
        // height of 48.
        for (const TextRun& run : text.runs)
            for (char c : run.text) {
                if (c == '\n') {
                    longest = std::max(longest, current);
                    current = 0;
                    ++lines;
                    continue;
                }
                current += charWidth;
            }
        return {std::max(longest, current), static_cast<float>(lines) * size * 1.2f};
    }
    const float px = static_cast<float>(std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPixelSize));
    const float toUnits = size / px;
    Layout(text, font, text.wrap ? maxWidth / toUnits : 0.0f);
    float longest = 0;
    for (const Line& l : m_lines)
        longest = std::max(longest, l.width);
    const float height = static_cast<float>(TTF_FontLineSkip(font)) * static_cast<float>(m_lines.size());
    return glm::vec2(longest, height) * toUnits;
}

// Belongs after the frame's drawing, since advancing the counter lets fonts used until now be
// closed. The sweep runs every 60 frames, so an unused text goes 120 to 179 frames after its last
// draw.
void SdlText::EndFrame()
{
    ++m_frame;
    if (m_frame % 60 != 0)
        return;
    std::erase_if(m_texts,
                  [this](const auto& kv) { return m_frame - kv.second.lastUsed >= kTextUnusedFrames; });
    // An outline font can go while its textures are still drawn: a hit in Rendered does not ask
    // for the font, and a texture does not need it.
    std::erase_if(m_fonts,
                  [this](const auto& kv) { return m_frame - kv.second.lastUsed >= kFontUnusedFrames; });
}

} // namespace engine
