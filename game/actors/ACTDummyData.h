#pragma once
// The training dummy's statistics: the template (or a test) fills the shared
// fields; a dummy that stands in for a boss also carries the boss's reward,
// read from its "AIInfo" record when it is created, so that beating it pays
// and saves as beating the boss does. Its bars are the boss's group (the
// hero's when it stands in for the hero).

#include "game/actors/ActorDataBase.h"

class ACTDummyData : public ActorDataBase
{
public:
    bool isAIFirstLose = false; // never beaten: the next win pays firstAddCoin
    int firstAddCoin = 0;
    int noFirstAddCoin = 0;

    void UpdateBar() override;

protected:
    void Awake() override;
    void Start() override;

private:
    void LoadRewardFromXML();
};
