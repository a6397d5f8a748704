#pragma once
// The controls editor's screen (UIControlsEditor), laid out like the other
// screens: the fight's controls as the player placed them, the pause button
// they must keep off, and a tool bar across the top in the lobby's status
// bar look: the title, RESET and DONE, the chosen control's size and the
// opacity of all, as sliders with their percentages.

#include <functional>

namespace engine {
class GameObject;
}
class UIControlsEditor;

namespace content {

// Adds the editor under `canvas`, over everything already there, closed.
// With `streetBehind` (the main menu) a street shows behind the controls as
// in a fight; in a fight the frozen fight itself does, dimmed.
UIControlsEditor* BuildControlsEditor(engine::GameObject& canvas, bool streetBehind);

// Paints the fight's joystick and five buttons, as the fight and the editor show them.
void PaintControls();

// The editor built on demand: the first call builds it under `canvas` (as
// BuildControlsEditor, its pictures painted then, several at once) and hands
// it to `wire`, which hooks it to its owner; later calls return the same
// editor. Null once `canvas` is gone.
std::function<UIControlsEditor*()> ControlsEditorOnDemand(engine::GameObject& canvas, bool streetBehind,
                                                          std::function<void(UIControlsEditor&)> wire);

} // namespace content
