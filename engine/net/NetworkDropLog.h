#pragma once
// The one place the network layer writes the log line of a message it drops
// (malformed, unknown, from the wrong side, refused). The line is built only
// when it is written, so a peer's bad input costs no text it does not get.

#include "engine/core/Log.h"

#include <string_view>
#include <utility>

namespace engine {

class NetworkDropLog
{
public:
    // line() makes the text: a std::string or a literal.
    template <class Line>
    void Drop(Line&& line)
    {
        Debug::LogError(std::forward<Line>(line)());
    }
};

} // namespace engine
