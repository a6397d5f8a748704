/*
 * Keeps what waits to be told in one static State. Mends pool their losses into a single line,
 * built only when Take runs, while unsaved lines are held as given. Take empties both but leaves
 * mendedFiles, which only Reset clears. Nothing here locks, so calls must not overlap between
 * threads.
 */
#include "game/data/SaveNotices.h"

#include <algorithm>
#include <set>

namespace {

struct State
{
    std::set<std::string> mendedFiles; // told already this run
    // Apart from lost, because a mend that lost nothing still has a line to show.
    bool mendWaiting = false;
    std::vector<std::string> lost; // of the mends waiting
    std::vector<std::string> notSaved;
};

State& S()
{
    static State s;
    return s;
}

// Three parts give "a, b and c", two give "a and b".
std::string Join(const std::vector<std::string>& parts)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return out;
}

} // namespace

std::string SaveNotices::MendedLine(const std::vector<std::string>& lost)
{
    const std::string head = "Your save was damaged and has been mended";
    return lost.empty() ? head + "; nothing was lost." : head + ". Lost: " + Join(lost) + ".";
}

void SaveNotices::Mended(const std::string& fileName, const std::vector<std::string>& lost)
{
    State& s = S();
    if (!s.mendedFiles.insert(fileName).second)
        return;
    s.mendWaiting = true;
    s.lost.insert(s.lost.end(), lost.begin(), lost.end());
}

void SaveNotices::NotSaved(const std::string& line)
{
    State& s = S();
    // Compared only with the lines still waiting: after Take the same line can be queued again.
    if (std::find(s.notSaved.begin(), s.notSaved.end(), line) == s.notSaved.end())
        s.notSaved.push_back(line);
}

bool SaveNotices::HasPending() { return S().mendWaiting || !S().notSaved.empty(); }

std::vector<std::string> SaveNotices::Take()
{
    State& s = S();
    std::vector<std::string> out;
    if (s.mendWaiting)
        out.push_back(MendedLine(s.lost));
    out.insert(out.end(), s.notSaved.begin(), s.notSaved.end());
    s.mendWaiting = false;
    s.lost.clear();
    s.notSaved.clear();
    return out;
}

void SaveNotices::Reset() { S() = State{}; }
