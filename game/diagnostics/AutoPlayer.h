#pragma once
// The built-in player of --autoplay. It plays the single-player game the way
// a person does, from what the screen shows: it taps the main menu's start
// button, buys the next boss on the stage-selection screen as soon as the
// purse covers the price on its card, fights the stage on offer with the
// joystick and buttons (a FightPilot), and after the result screen goes back
// to the selection for the next fight. A boss that keeps winning sends it one
// stage back for coins before it tries again. In versus it presses ready in
// the lobby, fights the other player's hero, presses Next after each round,
// and after the match goes back to the lobby and ends the run.
//
// It lives on an object that survives scene changes; create it once, before
// the first scene starts.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>

namespace engine {
class GameObject;
}
class FightPilot;

class AutoPlayer : public engine::Component
{
public:
    AutoPlayer();
    ~AutoPlayer() override;

    // The fight pilot's skill, 0 (a first-time player) .. 1 (an expert), and its seed.
    float skill = 0.8f;
    std::uint64_t seed = 1;
    // Versus: leave the match from the pause menu a few seconds into this round (0: never).
    int leaveRound = 0;

    // Makes the one instance on a new persistent object "AutoPlayer".
    static AutoPlayer* Create(float skill, std::uint64_t seed);

    int fightsStarted() const { return m_fightsStarted; }
    int fightsWon() const { return m_fightsWon; }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnMainMenu();
    void OnSelect();
    void OnFight();
    void OnLobby();
    void OnVersusFight();
    bool LeaveFromThePauseMenu();
    // A tap in the middle of an on-screen element, then a pause before the next one.
    void Tap(engine::GameObject& element, int pauseFrames);

    std::unique_ptr<FightPilot> m_pilot;
    int m_scene = -1;
    int m_wait = 0; // frames until the next tap: a player looks before touching
    bool m_sawResult = false;
    int m_lossesInARow = 0; // on the stage last fought
    int m_lastStage = -1;
    bool m_farming = false; // the next fight is a step back for coins
    int m_fightsStarted = 0;
    int m_fightsWon = 0;
    bool m_sawRoundMenu = false;
    int m_framesInRound = 0;
};
