#pragma once
// What --versus host and --versus join do: on arriving in the lobby the run
// presses Host, or types the join address (when one is given) and presses
// Join, as a player would. It acts once, on the first visit.

#include "engine/core/Component.h"

class VersusLauncher : public engine::Component
{
public:
    // Makes the one instance on a new persistent object "VersusLauncher".
    static VersusLauncher* Create();

protected:
    void Awake() override;
    void Update() override;

private:
    bool m_done = false;
    int m_framesInLobby = 0;
};
