#pragma once
// The rich-text markup of interface texts: <color=#RRGGBBAA>...</color>
// (also #RRGGBB and a few colour names), nested, plus <b> and <i>, which are
// accepted and dropped (interface text is bold throughout). A tag that is not
// one of these, is not closed, or closes something it did not open is shown
// as it stands, so a stray '<' in a message is never lost.

#include "engine/render/DrawList.h"

#include <glm/glm.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Splits `text` into runs of one colour each. Untagged text takes `base`; a
// tag's colour is used with its alpha times the base alpha (fading a text
// fades all of it). `out` is overwritten.
void ParseRichText(std::string_view text, const glm::vec4& base, TextRuns& out);

// "#RRGGBBAA", "#RRGGBB" or a colour name ("red", "yellow", ...).
std::optional<glm::vec4> ParseColor(std::string_view value);

} // namespace engine
