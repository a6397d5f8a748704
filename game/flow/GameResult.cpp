/*
 * Turns a fight result into fixed text, falling back to "None" for unlisted values.
 */
#include "game/flow/GameResult.h"

const char* GameResultName(GameResult result)
{
    switch (result) {
    case GameResult::Win:
        return "Win";
    case GameResult::Lose:
        return "Lose";
    case GameResult::None:
        return "None";
    }
    return "None";
}
