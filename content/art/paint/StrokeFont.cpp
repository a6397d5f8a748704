/*
 * Draws text as pen strokes decoded from a compact table. Each character is looked up, its string
 * is walked into polylines in pixel coordinates, and the path version turns those into open
 * contours. The pen moves on by the same amount for known and unknown characters alike, so the
 * width follows from the character count without reading the table.
 */
#include "content/art/paint/StrokeFont.h"

#include <array>
#include <cctype>

namespace content::art {
namespace {

constexpr float kGlyphWidth = 8.0f;
constexpr float kAdvance = 12.0f;
constexpr float kCapHeight = 12.0f;

// Strokes separated by '|', points "xy" in base 36 (y = 0 top, c = 12 baseline).
struct Glyph
{
    char c;
    const char* strokes;
};

constexpr std::array kGlyphs{
    Glyph{'A', "0c 03 30 50 83 8c|07 87"},
    Glyph{'B', "0c 00 50 72 74 56 06|56 78 7a 5c 0c"},
    Glyph{'C', "82 60 20 02 0a 2c 6c 8a"},
    Glyph{'D', "00 0c 5c 89 83 50 00"},
    Glyph{'E', "80 00 0c 8c|06 66"},
    Glyph{'F', "80 00 0c|06 66"},
    Glyph{'G', "82 60 20 02 0a 2c 6c 8a 87 57"},
    Glyph{'H', "00 0c|80 8c|06 86"},
    Glyph{'I', "20 60|40 4c|2c 6c"},
    Glyph{'J', "80 8a 6c 2c 0a"},
    Glyph{'K', "00 0c|80 06 8c"},
    Glyph{'L', "00 0c 8c"},
    Glyph{'M', "0c 00 46 80 8c"},
    Glyph{'N', "0c 00 8c 80"},
    Glyph{'O', "20 60 82 8a 6c 2c 0a 02 20"},
    Glyph{'P', "0c 00 60 82 84 66 06"},
    Glyph{'Q', "20 60 82 8a 6c 2c 0a 02 20|59 8c"},
    Glyph{'R', "0c 00 60 82 84 66 06|46 8c"},
    Glyph{'S', "82 60 20 02 04 26 66 88 8a 6c 2c 0a"},
    Glyph{'T', "00 80|40 4c"},
    Glyph{'U', "00 0a 2c 6c 8a 80"},
    Glyph{'V', "00 4c 80"},
    Glyph{'W', "00 2c 46 6c 80"},
    Glyph{'X', "00 8c|80 0c"},
    Glyph{'Y', "00 46 80|46 4c"},
    Glyph{'Z', "00 80 0c 8c"},
    Glyph{'0', "20 60 82 8a 6c 2c 0a 02 20|63 29"},
    Glyph{'1', "22 40 4c|2c 6c"},
    Glyph{'2', "02 20 60 82 84 0c 8c"},
    Glyph{'3', "02 20 60 82 84 66 36|66 88 8a 6c 2c 0a"},
    Glyph{'4', "60 08 88|60 6c"},
    Glyph{'5', "80 00 05 65 87 8a 6c 2c 0a"},
    Glyph{'6', "72 50 30 04 0a 2c 6c 8a 88 66 06"},
    Glyph{'7', "00 80 3c"},
    Glyph{'8', "20 60 82 84 66 26 04 02 20|26 08 0a 2c 6c 8a 88 66"},
    Glyph{'9', "86 26 04 02 20 60 82 8a 6c 1c"},
    Glyph{'-', "26 66"},
    Glyph{'.', "4b 4c"},
    Glyph{'!', "40 48|4b 4c"},
    Glyph{'?', "02 20 60 82 84 46 48|4b 4c"},
    Glyph{'\'', "40 43"},
    Glyph{':', "43 44|4b 4c"},
    Glyph{'+', "43 49|16 76"},
    Glyph{'/', "80 0c"},
};

// Takes only 0-9 and lower-case letters: '8' is 8 and 'c' is 'c' - 'a' + 10 = 12, the baseline.
float Digit(char d)
{
    return static_cast<float>(d >= 'a' ? d - 'a' + 10 : d - '0');
}

const char* StrokesOf(char c)
{
    // The cast matters because toupper is undefined for negative values, which a plain char may
    // hold.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.c == upper)
            return g.strokes;
    return nullptr;
}

} // namespace

std::vector<Polyline> StrokeText(std::string_view text, glm::vec2 topLeft, float height)
{
    const float scale = height / kCapHeight;
    std::vector<Polyline> lines;
    float pen = 0.0f;
    for (const char c : text) {
        if (const char* s = StrokesOf(c)) {
            Polyline line;
            for (; *s != '\0'; ++s) {
                if (*s == '|') {
                    lines.push_back(std::move(line));
                    // A moved-from vector may hold anything, so it is cleared before the next
                    // stroke begins.
                    line.clear();
                } else if (*s != ' ') {
                    // For 'L', "00 0c 8c", at height 24 the scale is 2 and the points are (0,0),
                    // (0,24) and (16,24) from topLeft; the next letter starts 24 pixels on.
                    const glm::vec2 grid{Digit(s[0]) + pen, Digit(s[1])};
                    line.push_back(topLeft + grid * scale);
                    // A point takes two characters: this skips the first and the loop's own step
                    // the second. The table must therefore hold complete pairs, or the loop would
                    // run past the terminator.
                    ++s;
                }
            }
            // The last stroke has no '|' after it, so it is stored here.
            lines.push_back(std::move(line));
        }
        pen += kAdvance;
    }
    return lines;
}

float StrokeTextWidth(std::string_view text, float height)
{
    // Needed before the subtraction below, where an unsigned size of 0 would wrap round to a huge
    // number.
    if (text.empty())
        return 0.0f;
    // The last letter adds its width but no gap: two letters at height 12 measure 12 + 8 = 20.
    return (static_cast<float>(text.size() - 1) * kAdvance + kGlyphWidth) * height / kCapHeight;
}

Path StrokeTextPath(std::string_view text, glm::vec2 topLeft, float height)
{
    Path p;
    for (const Polyline& line : StrokeText(text, topLeft, height)) {
        if (line.empty())
            continue;
        p.MoveTo(line[0]);
        for (std::size_t i = 1; i < line.size(); ++i)
            p.LineTo(line[i]);
    }
    return p;
}

} // namespace content::art
