#pragma once
// The hero's statistics: the shared record of ActorDataBase, read from the
// shipped "HeroInfo" when the hero is made (the last record wins, so the hero
// starts every match full), shown on the HUD bars, and healing announced with
// a floating "+" tip. In versus play the host's player sits on the left bar
// group and the client's on the right, on both devices, and healing is asked
// for by the host alone (each device shows the tip).

#include "game/actors/ActorDataBase.h"

class ACTHeroData : public ActorDataBase
{
public:
    // Fills the statistics from "HeroInfo"; a missing or broken value stops it with an error.
    void LoadDataFromXML();

    void AddHP(int val) override;
    void UpdateBar() override;

protected:
    void Awake() override;
    void Start() override;
};
