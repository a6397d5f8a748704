#pragma once
// The fight scene's versus pieces on its canvas: the two rows of round marks
// under the bars, the arrows that point to the other player, the waiting
// text, the between-rounds menu, and the round controller that runs them.
// In single play the rows hide themselves and the controller does nothing.

namespace engine {
class GameObject;
}

namespace content {

// Adds "UIRoundResult", "UITipPlayers" and "RoundController" under `canvas`,
// bottom to top, with the HUD.
void BuildFightVersus(engine::GameObject& canvas);
// Adds "UIRoundMenu" under `canvas`, above the fight's windows and buttons.
// Its buttons are "UIRoundMenu/mainObj/btn_next" and "UIRoundMenu/mainObj/btn_back".
void BuildRoundMenu(engine::GameObject& canvas);
// In versus, "UIWaitForPlayer": the waiting text, above the screen fader, on
// show while this device waits for the other.
void BuildWaitingText(engine::GameObject& canvas);

} // namespace content
