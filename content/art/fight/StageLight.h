#pragma once
// The three lights of the street: what changes between day, dusk and night.
// The street's own colours stay the same; the hour decides the sky, the haze
// of the far city, the light and shadow laid over the street and what shines.

#include "content/art/paint/Color.h"

#include <glm/glm.hpp>

namespace content::art {

enum class Hour
{
    Day,
    Dusk,
    Night,
};

struct StageLight
{
    Hour hour = Hour::Day;
    // The sky, top to horizon.
    Color skyTop, skyMiddle, skyLow;
    // The far and the nearer skyline, and the dots of its windows (alpha 0: none).
    Color farCity, nearCity, cityWindows;
    // The light over the street, at the picture's top and at its foot.
    Color lightTop, lightBottom;
    // What a cast shadow leaves of that light (multiplied in).
    Color shade;
    // How far the house fronts go into that shade toward their feet, 0..1.
    float wallShade = 0.0f;
    // Where cast shadows fall on the ground from a point one unit up: (u, y) offset.
    glm::vec2 shadowReach{0.0f};
    // Windows that are not lit show this, top to bottom.
    Color glassTop, glassBottom;
    // Share of upper windows lit from inside.
    float litWindows = 0.0f;
    bool lampsOn = false;
    bool neonOn = false;
    // Clouds and stars, 0..1.
    float clouds = 0.0f;
    float stars = 0.0f;
    // The last grade, that keeps the street calm behind the fighters: how much
    // colour it keeps and how much of its contrast.
    float saturation = 0.85f;
    float contrast = 0.9f;
};

const StageLight& StageLightOf(Hour hour);

} // namespace content::art
