#pragma once
// The fight scene's clock and health pickups: the supply manager, the two
// edge arrows toward an off-screen pickup, and the match timer with its
// label "textTime" on its plate at the top of the screen.

namespace engine {
class GameObject;
}

namespace content {

// Network scene ids of the supply manager and the timer in versus play.
inline constexpr unsigned kSupplyManagerSceneId = 5301;
inline constexpr unsigned kTimerSceneId = 8301;

// Adds them to the scene and to its interface `canvas` (before the intro and
// the fader, which draw over them).
void BuildFightTimerSupplies(engine::GameObject& canvas);

} // namespace content
