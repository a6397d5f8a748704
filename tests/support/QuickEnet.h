#pragma once
// ENet settings for tests: short time-outs, so that a silent far end is given
// up within a second or so, and a short wait for the goodbye.

#include "engine/net/EnetTransport.h"

namespace sftest {

inline engine::EnetSettings QuickEnetSettings()
{
    engine::EnetSettings s;
    s.timeoutLimit = 4;
    s.timeoutMinimumMs = 300;
    s.timeoutMaximumMs = 600;
    s.pingIntervalMs = 100;
    s.closeLingerMs = 50;
    return s;
}

} // namespace sftest
