/*
 * Estimates the size of a text block without fonts, by counting characters line by line.
 */
#include "engine/render/RenderBackend.h"

#include <algorithm>

namespace engine {

glm::vec2 NullRenderBackend::MeasureText(const TextBlock& text, float maxWidth) const
{
    const float charWidth = text.fontSize * 0.5f;
    float longest = 0, current = 0;
    int lines = 1;
    for (const TextRun& run : text.runs) {
        for (char c : run.text) {
            // Wrapping breaks at the character that would overrun, not between words: at font size
            // 24 and maxWidth 30, the third character (24 + 12 > 30) starts line two.
            if (c == '\n' || (text.wrap && maxWidth > 0 && current + charWidth > maxWidth)) {
                longest = std::max(longest, current);
                current = 0;
                ++lines;
                if (c == '\n')
                    continue;
            }
            current += charWidth;
        }
    }
    longest = std::max(longest, current);
    return {longest, static_cast<float>(lines) * text.fontSize * 1.2f};
}

} // namespace engine
