#pragma once
// What a read or a write of the data store has to tell: lines for the log and
// what the player must be told (SaveNotices.h), in the order they came. The
// store fills one as it works; on the frame thread it is told at once, and a
// save finished on the saver's thread (SaveQueue.h) hands its report back to
// be told on the frame thread, where the log's listeners and the notices live.

#include <string>
#include <vector>

class StoreReport
{
public:
    void Log(std::string line);
    void Error(std::string line);
    // Something the player did or won was not saved: "Your coins could not be saved."
    void NotSaved(std::string line);
    // The copy of data file `fileName` was mended; `lost` names what it lost.
    void Mended(std::string fileName, std::vector<std::string> lost);

    bool empty() const { return m_items.empty(); }
    // Takes what `other` holds, after what this one holds.
    void Append(StoreReport&& other);
    // Tells it all, in order, and empties it. On the frame thread only.
    void Tell();

private:
    enum class Kind
    {
        Log,
        Error,
        NotSaved,
        Mended,
    };
    struct Item
    {
        Kind kind;
        std::string text;
        std::vector<std::string> lost;
    };
    std::vector<Item> m_items;
};
