#pragma once
// The one place the network layer writes the log line of a message it drops
// (malformed, unknown, from the wrong side, refused). A peer that floods the
// device with bad input must not flood the log too: in each second of real
// time the first kLinesPerSecond drops are logged, the rest only counted,
// and once the second is over one line says how many went unlogged. The
// refusals themselves do not change. A line is built only when it is
// written, so an unlogged drop costs no text.
//
// The layer calls Tick with the real time at the start of each update; drops
// between two updates count at the time of the first.

#include "engine/core/Log.h"

#include <utility>

namespace engine {

class NetworkDropLog
{
public:
    // Room for every refusal of a broken peer's burst; a hostile flood of
    // 10,000 messages a second still writes no more than this and one count.
    static constexpr int kLinesPerSecond = 500;

    // Ends the current second once `now` is past it, with its summary line.
    void Tick(double now);

    // line() makes the text: a std::string or a literal.
    template <class Line>
    void Drop(Line&& line)
    {
        if (Count())
            Debug::LogError(std::forward<Line>(line)());
    }

private:
    // Counts one drop; whether its line is written.
    bool Count();

    double m_now = 0;
    double m_secondStart = 0;
    bool m_inSecond = false; // a drop has started a second that is not over yet
    int m_logged = 0;
    int m_unlogged = 0;
};

} // namespace engine
