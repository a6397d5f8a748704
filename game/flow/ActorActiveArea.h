#pragma once

// The rectangle, in world units, inside which every fighter must stay:
// y from buttom to up (up is the back edge of the street), x from left to right.
struct ActorActiveArea
{
    float up = -0.6f;
    float buttom = -2.0f;
    float left = -4.0f;
    float right = 12.0f;
};
