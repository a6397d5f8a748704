#pragma once
// Game time. Everything the game does runs on scaled time: a time scale of 0
// pauses it, 0.2 slows it. Physics runs in fixed steps of fixedDeltaTime taken
// out of scaled time. Inside a physics step deltaTime() is the step length
// and time() is the fixed-step clock, as the physics-step hooks expect.

namespace engine {

struct TimeState
{
    double time = 0;         // scaled game time, seconds
    double unscaledTime = 0; // real frame time summed, seconds
    double fixedTime = 0;    // time of the current or last physics step
    float deltaTime = 0;     // scaled length of this frame
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 0.25f; // longer frames are cut to this
    int maxStepsPerFrame = 12;      // physics steps a frame may run at most
    int frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

class Time
{
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    static bool inFixedTimeStep();
};

} // namespace engine
