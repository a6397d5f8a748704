#pragma once
// The fight's HUD pieces on the fight scene's canvas: the blood overlay, the
// floating tips' layer, the two bar groups, the combo counter, the control
// panel (its buttons see-through while nothing presses them) and the joystick.

namespace engine {
class GameObject;
}

namespace content {

// Adds them under `canvas` (the scene's "Canvas"), bottom to top in that order.
void BuildFightHud(engine::GameObject& canvas);

} // namespace content
