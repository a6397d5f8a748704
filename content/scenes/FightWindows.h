#pragma once
// The fight's two windows on the fight scene's canvas: the pause button with
// its window, and the result window.

namespace engine {
class GameObject;
}

namespace content {

// Adds "UIPauseManager" and "UIGameResult" under `canvas`, in that order.
// The result window's buttons are "UIGameResult/window/btnBack" and
// "UIGameResult/window/btnRestart".
void BuildFightWindows(engine::GameObject& canvas);
// Keeps the place of the controls editor ("UIControlsEditor"), which the
// pause window builds there and opens, under `canvas`: build it after every
// window it must cover.
void BuildFightControlsEditor(engine::GameObject& canvas);

} // namespace content
