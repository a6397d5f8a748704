/*
 * Reads the current engine's TimeState afresh on each call; the time scale is the one value
 * written from here.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

static TimeState& T() { return Engine::Current().time(); }

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// At 10000 seconds neighbouring floats lie about 0.001 apart, so long measurements need
// timeAsDouble().
float Time::time() { return static_cast<float>(T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
int Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

} // namespace engine
