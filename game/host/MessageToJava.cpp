/*
 * Forwards game events to the host activity: each named method hands a fixed string to CallToJava,
 * the one place that reaches the bridge.
 */
#include "game/host/MessageToJava.h"

#include "engine/platform/HostActivity.h"
#include "game/flow/GameSetting.h"

void MessageToJava::CallToJava(const std::string& _name)
{
    // Every wrapper below comes through here, so this one test silences them all in a test run.
    if (GameSetting::isTest)
        return;
    // Which host there is (an Android activity, a test's recorder, none on the
    // desktop) is the installed bridge's business.
    engine::HostActivity::Call(_name, 0);
}

void MessageToJava::StartToJava() { CallToJava("start"); }
void MessageToJava::LevelStart() { CallToJava("levelStart"); }
void MessageToJava::PauseToJava() { CallToJava("pause"); }
void MessageToJava::ResumeToJava() { CallToJava("resume"); }
void MessageToJava::RestartToJava() { CallToJava("restart"); }
void MessageToJava::GamePassToJava() { CallToJava("pass"); }
void MessageToJava::GameOverToJava() { CallToJava("gameOver"); }
void MessageToJava::PVPWinLose() { CallToJava("winlose"); }
void MessageToJava::MoreGameToJava() { CallToJava("moreGame"); }
void MessageToJava::ExitToJava() { CallToJava("exit"); }
void MessageToJava::ShareToJava() { CallToJava("share"); }
// The string is the method name on the host's side, so its spelling must stay as it is or the call
// no longer matches.
void MessageToJava::VedioToJava() { CallToJava("playVedio"); }
void MessageToJava::VedioAgainToJava() { CallToJava("playVedio2"); }
void MessageToJava::MoreGame2ToJava() { CallToJava("moreGame2"); }
void MessageToJava::ShopToJava() { CallToJava("shop"); }
void MessageToJava::StartButtonToJava() { CallToJava("startbutton"); }
void MessageToJava::ChallengeToJava() { CallToJava("challenge"); }
