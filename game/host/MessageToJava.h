#pragma once
// Notifications to the host activity around the game, one operation per
// event. Each calls the host's method of that name with the integer 0,
// unless this run is a test run (GameSetting::isTest). Without a host (on
// the desktop) they go nowhere.

#include <string>

class MessageToJava
{
public:
    static void CallToJava(const std::string& _name);

    static void StartToJava();       // "start": the main menu opened
    static void LevelStart();        // "levelStart": a fight was chosen on the stage screen
    static void PauseToJava();       // "pause"
    static void ResumeToJava();      // "resume"
    static void RestartToJava();     // "restart"
    static void GamePassToJava();    // "pass": a single-player fight won
    static void GameOverToJava();    // "gameOver": a single-player fight not won
    static void PVPWinLose();        // "winlose": a versus round or match decided
    static void MoreGameToJava();    // "moreGame"
    static void ExitToJava();        // "exit": the host asks the player, then calls back OnExitFromJava
    static void ShareToJava();       // "share": the lobby's invite
    static void VedioToJava();       // "playVedio"
    static void VedioAgainToJava();  // "playVedio2"
    static void MoreGame2ToJava();   // "moreGame2"
    static void ShopToJava();        // "shop"
    static void StartButtonToJava(); // "startbutton"
    static void ChallengeToJava();   // "challenge"
};
