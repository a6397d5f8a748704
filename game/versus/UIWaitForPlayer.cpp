/*
 * Cycles a waiting text through four steps in a coroutine begun at Start.
 */
#include "game/versus/UIWaitForPlayer.h"

#include "engine/ui/Text.h"

namespace {
constexpr float kDotTime = 0.2f;
}

void UIWaitForPlayer::Start() { StartCoroutine(Dots()); }

engine::Task UIWaitForPlayer::Dots()
{
    static const char* const kSteps[] = {"Waitting for players", "Waitting for players.",
                                         "Waitting for players..", "Waitting for players..."};
    // isPelko is read only between full cycles, so after it is cleared the dots can run on for up
    // to about 0.8 s.
    while (isPelko) {
        for (const char* step : kSteps) {
            if (engine::Text* t = myText.Get())
                t->SetText(step);
            co_await engine::WaitForSeconds(kDotTime);
        }
    }
}
