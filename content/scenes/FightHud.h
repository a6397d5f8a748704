#pragma once
// The fight's HUD pieces on the fight scene's canvas: the blood overlay, the
// floating tips' layer, the two bar groups, the combo counter, the control
// panel (its buttons see-through while nothing presses them) and the joystick.

#include "game/hud/ControlsLayout.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace content {

// The room the fight's controls have on a screen of `canvas` size (canvas
// units): the band at the top with the bars and the clock, the pause button
// under the clock, and each control's own size.
ControlsRoom FightControlsRoom(glm::vec2 canvas);
// The same for the main canvas of the scene being built (1280 x 720 without one).
ControlsRoom FightControlsRoom();

// Adds them under `canvas` (the scene's "Canvas"), bottom to top in that
// order but for the joystick, which goes under the control panel so that a
// button the player put in the joystick's half keeps its touches. The
// controls take the player's saved layout (ControlsLayout::LoadFor).
void BuildFightHud(engine::GameObject& canvas);

// One of the screen fader's panels (art::FaderPanel) under `parent`, pinned
// to the screen's top or bottom edge at its full size: the body on the
// returned image, the sharp edge on a child along its far side, so that
// scaling the body's object scales the whole panel.
engine::Image* FaderPanelImage(engine::Transform& parent, const char* name, bool top);

} // namespace content
