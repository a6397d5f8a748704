#pragma once

// The collider tags that hit volumes and pickups look for. Each tagged collider
// sits on a child object of its fighter, so the fighter is the collider's parent.
class Tags
{
public:
    static constexpr const char* Hero = "Hero";       // a hero's body
    static constexpr const char* AI = "AI";           // a boss's body
    static constexpr const char* HeroLeg = "HeroLeg"; // a hero's feet (pickups)
    static constexpr const char* AILeg = "AILeg";     // a boss's feet (pickups)
};
