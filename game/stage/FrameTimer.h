#pragma once
// The frame clock and the loop count that Animation2D and UIAnimation2D share.

namespace FrameTimer {

// Adds dt to timer; true (and timer back to 0, any excess dropped) once it
// has passed one frame period. An fps of 0 never advances.
inline bool Advance(float& timer, float fps, float dt)
{
    timer += dt;
    if (fps == 0.0f || timer <= 1.0f / fps)
        return false;
    timer = 0;
    return true;
}

// Counts one play off `loop`; true when that was the last one (loop was 1).
// A negative loop plays for ever; 0 becomes -1 at its first end.
inline bool EndOfPlay(int& loop)
{
    if (loop < 0)
        return false;
    const bool last = loop == 1;
    --loop;
    return last;
}

} // namespace FrameTimer
