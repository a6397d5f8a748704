/*
 * Turns a string and its style into the TextBlock that is measured or drawn. Rebuild comes first
 * in each path: it makes the runs again only when the text, the tinted colour or richText has
 * changed, and copies the other style fields every time. SubmitItems then scales that block in
 * place and gives the draw list its address, so the item relies on this component's block.
 */
#include "engine/ui/Text.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A label's run is made with it, not when it first shows a number mid-fight.
Text::Text() { m_block.runs.reserve(1); }

void Text::SetText(std::string t) { m_text = std::move(t); }

void Text::Rebuild() const
{
    const glm::vec4 color = tintedColor();
    if (!m_built || m_builtText != m_text || m_builtColor != color || m_builtRich != richText) {
        if (richText) {
            ParseRichText(m_text, color, m_block.runs);
        } else {
            // An empty text has no runs, which SubmitItems takes as nothing to draw.
            m_block.runs.resize(m_text.empty() ? 0 : 1);
            if (!m_text.empty()) {
                m_block.runs[0].text = m_text;
                m_block.runs[0].color = color;
            }
        }
        m_builtText = m_text;
        m_builtColor = color;
        m_builtRich = richText;
        m_built = true;
    }
    m_block.fontSize = fontSize;
    m_block.alignment = alignment;
    m_block.wrap = wrap;
    m_block.bold = bold;
    // The outline fades with the letters: alpha 0.8 under a text alpha of 0.5 gives 0.4.
    m_block.outlineColor = {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a};
    m_block.outlineWidth = outlineWidth;
}

const TextBlock& Text::block() const
{
    Rebuild();
    return m_block;
}

glm::vec2 Text::preferredSize() const
{
    Rebuild();
    const float width = wrap ? rectTransform().size().x : 0.0f;
    if (RenderSystem* r = RenderSystem::Current())
        return r->backend().MeasureText(m_block, width);
    return NullRenderBackend().MeasureText(m_block, width);
}

void Text::SubmitItems(DrawList& list)
{
    Rebuild();
    if (m_block.runs.empty() || tintedColor().a <= 0.0f)
        return;
    // Letters grow and shrink with the element, as a panel that zooms in carries its labels.
    const glm::vec3 scale = transform().lossyScale();
    // The smaller axis wins and mirroring is ignored: a scale of (2, -0.5) gives 0.5.
    const float s = std::min(std::abs(scale.x), std::abs(scale.y));
    if (s <= 0.0f)
        return;
    // Overwrites the unscaled values from Rebuild. The next Rebuild puts them back, so the scale
    // does not build up from frame to frame.
    m_block.fontSize = fontSize * s;
    m_block.outlineWidth = outlineWidth * s;
    DrawItem item = MakeItem();
    item.kind = DrawItem::Kind::Text;
    item.color = glm::vec4(1.0f);
    item.text = &m_block;
    list.Add(item);
}

} // namespace engine
