#pragma once
// An on-screen trace box for the game's own trace lines, where a phone has
// no console. The first Log makes the one instance ("logLeton"). Every line
// also goes to the engine log at the debug level, which a normal run does not
// print. The box shows in developer builds only.

#include "engine/core/Object.h"
#include "engine/ui/GuiBehaviour.h"

#include <string>

class MyDebugLog : public engine::GuiBehaviour
{
public:
    static inline engine::Ref<MyDebugLog> leton;
    std::string str;

    static void Log(const std::string& str);

protected:
    void OnGUI() override;
};
