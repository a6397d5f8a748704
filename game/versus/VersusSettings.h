#pragma once
// How this run takes part in versus play, set once from the command line: the
// two ports, where the host broadcasts, and what the lobby does at its start.
// The lobby scene copies them onto its network objects when it is built.

#include <string>

class VersusSettings
{
public:
    enum class Start
    {
        None, // the player chooses
        Host, // press Host on arrival
        Join, // press Join on arrival (with joinAddress typed in when there is one)
    };

    static inline Start start = Start::None;
    static inline std::string joinAddress;      // empty: find the host by its broadcast
    static inline int gamePort = 7777;          // the host listens here
    static inline int discoveryPort = 47777;    // broadcasts go to this port
    static inline std::string discoveryAddress; // empty: the network layer's default

    static void ResetDefaults()
    {
        start = Start::None;
        joinAddress.clear();
        gamePort = 7777;
        discoveryPort = 47777;
        discoveryAddress.clear();
    }
};
