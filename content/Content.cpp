#include "content/Content.h"

#include "content/audio/Sounds.h"
#include "content/templates/Templates.h"
#include "engine/anim/AnimatorController.h"

namespace content {

void RegisterAll()
{
    RegisterShippedData();
    RegisterSounds();
    RegisterTemplates();
    RegisterScenes();
    // Read every animation controller now, so a broken file is reported at start-up.
    engine::AnimatorController::LoadAll("Anim");
}

} // namespace content
