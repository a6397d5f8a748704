#pragma once
// The fight scene's versus pieces on its canvas: the two rows of round marks
// under the bars, the arrows that point to the other player, the waiting
// text, the between-rounds menu, and the round controller that runs them.
// In single play the rows hide themselves and the controller does nothing.

namespace engine {
class GameObject;
}

namespace content {

// Adds "UIRoundResult", "UITipPlayers", "UIRoundMenu" and "RoundController"
// under `canvas`, bottom to top. The menu's buttons are
// "UIRoundMenu/mainObj/btn_next" and "UIRoundMenu/mainObj/btn_back".
void BuildFightVersus(engine::GameObject& canvas);
// In versus, "UIWaitForPlayer": the waiting text, above the screen fader, on
// show while this device waits for the other.
void BuildWaitingText(engine::GameObject& canvas);

} // namespace content
