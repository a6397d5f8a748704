#pragma once
// Runs a versus match round by round on each device, from the same events on
// both: it counts the rounds each side wins, marks them in the rows of round
// marks, and either ends the match or shows the between-rounds menu. When
// both heroes are marked ready the stage is reset for the next round. Only
// the heroes' ready flags cross the network. Every frame it also points the
// off-screen arrow at the other player.
//
// Deciding, with half = maxRound / 2 (1.5 for three rounds) after round r:
// not before r reaches half; equal wins decide a draw only after the last
// round; otherwise the side ahead takes the match once its wins pass half.
// Draws can leave both sides at or below half after the last round (one win
// and two draws): then the side with more wins takes the match and equal wins
// make a draw, so a match never runs past maxRound rounds.
//
// A round ends once: a second death in the same round (a blow already thrown)
// does not count another. In single play it does nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/flow/PVPGameWinner.h"

#include <vector>

class ACTHero;

class RoundController : public engine::Component
{
public:
    // One finished round, as this device saw it.
    struct RoundRecord
    {
        PVPGameWinner winner = PVPGameWinner::NONE;
        int hp1 = 0;
        int hp2 = 0;
        int timeLeft = 0; // whole seconds on the clock
    };

    static RoundController* Instance();

    int maxRound = 3;
    int currentRound = 0;
    int Player1WinCount = 0;
    int Player2WinCount = 0;
    int drawCount = 0;
    bool isPlayer1Win = false;
    bool isPlayer2Win = false;
    bool isDraw = false;

    int GetMaxRound() const { return maxRound; }
    int GetCurrentRound() const { return currentRound; }
    const std::vector<RoundRecord>& rounds() const { return m_rounds; }
    bool decided() const { return isPlayer1Win || isPlayer2Win || isDraw; }

    void OnGameOver(PVPGameWinner winner);
    bool IsLocalPlayerLeading(PVPGameWinner winner) const;
    void ShowFinalyResult();
    void OnReady();
    void OnSetReadyFinised(bool newVal);
    void GameNext();
    void ToMainMenu();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Decide(int round);
    // Keeps how the match stands where it outlives the fight scene.
    void Record() const;
    void PointAtTheOtherPlayer();

    static inline engine::Ref<RoundController> _instance;
    std::vector<RoundRecord> m_rounds;
    bool m_roundOver = false; // between a round's end and the next round
};
