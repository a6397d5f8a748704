#pragma once
// An interface text: a string drawn in its rectangle with a font size (canvas
// units), alignment, wrapping, bold and an outline. With richText on (the
// default) the string may colour parts of itself with <color=#RRGGBBAA> ...
// </color> (see RichText.h); malformed tags show as written. The letters
// follow the element's scale, so a panel that zooms in carries its labels.
//
// The text's item points at a TextBlock this component owns; its runs carry
// the final colours (tag or text colour, times the tint), so the item's own
// colour is white.

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

class Text : public Graphic
{
public:
    float fontSize = 24.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true; // false: one line per line break, running past the rectangle
    bool bold = true;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f}; // alpha 0: no outline
    float outlineWidth = 0.0f;
    bool richText = true;

    Text();

    const std::string& text() const { return m_text; }
    void SetText(std::string t);

    // The block as it will be drawn (runs parsed from the markup).
    const TextBlock& block() const;
    // The size the text needs: its longest line and its height, wrapped at the
    // rectangle's width when wrapping.
    glm::vec2 preferredSize() const;

protected:
    void SubmitItems(DrawList& list) override;

private:
    void Rebuild() const;

    std::string m_text;
    mutable TextBlock m_block;
    mutable std::string m_builtText;
    mutable glm::vec4 m_builtColor{-1.0f};
    mutable bool m_builtRich = true;
    mutable bool m_built = false;
};

} // namespace engine
