#pragma once
// What the player must be told about their saved game: a copy that was
// damaged and has been mended (and what it lost), or progress that could not
// be saved. The data store and the screens that save add to it; the line on
// screen (UISaveNotice) takes what waits and shows each line once.
//
// It outlives scene loads, as the files do; a new engine context starts it
// afresh (Reset).

#include <string>
#include <vector>

class SaveNotices
{
public:
    // The copy of data file `fileName` was mended; `lost` names the progress
    // that took shipped values. Told once a run for each file.
    static void Mended(const std::string& fileName, const std::vector<std::string>& lost);
    // Something the player did or won was not saved: "Your coins could not be saved."
    static void NotSaved(const std::string& line);

    static bool HasPending();
    // The lines waiting, oldest first; mends that wait together make one line.
    static std::vector<std::string> Take();
    static void Reset();

    // The one line a mend shows.
    static std::string MendedLine(const std::vector<std::string>& lost);
};
