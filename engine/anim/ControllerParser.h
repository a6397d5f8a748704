#pragma once
// Reads the controller text format described in content/anim/FORMAT.md.
// Reached through AnimatorController::Parse and AnimatorController::Load.

#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ControllerParser
{
public:
    // Null on failure, with `error` set to "source:line: message" (the first fault found).
    static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string_view source,
                                                     std::string* error);
};

} // namespace engine
