#pragma once
// The JSON report of a run (--report FILE): where the game ended up.

#include <cstdint>
#include <string>

namespace app {

struct RunInfo
{
    std::uint64_t seed = 0;
};

// The report of the current engine context as one JSON object.
std::string BuildReport(const RunInfo& run);
bool WriteReport(const std::string& path, const RunInfo& run, std::string* error);

} // namespace app
