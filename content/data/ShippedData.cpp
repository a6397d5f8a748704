#include "content/Content.h"
#include "content/data/EmbeddedData.h"

#include "engine/core/Resources.h"

namespace content {

// Each data file ships as the text resource "XML/" + its name, each animation
// controller as "Anim/" + its name.
void RegisterShippedData()
{
    for (const EmbeddedFile& f : EmbeddedFiles())
        engine::Resources::RegisterText("XML/" + std::string(f.name), std::string(f.bytes));
    for (const EmbeddedFile& f : EmbeddedAnimations())
        engine::Resources::RegisterText("Anim/" + std::string(f.name), std::string(f.bytes));
}

} // namespace content
