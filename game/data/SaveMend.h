#pragma once
// Mends a writable copy of a data file against its shape: what can be kept is
// kept, and a record or value that is missing, cut short or not sane takes
// its shipped value. The mended document is clean: the root "Infos", its
// "Info" records (in the shipped order for a keyed file) and their
// attributes, nothing else; values the shape does not know stay as they were.

#include "engine/data/Xml.h"

#include <string>
#include <vector>

struct DataFileShape;

struct SaveMend
{
    bool changed = false; // the copy must be saved again
    bool damaged = false; // it was not in its shape (a full purse is not damage)
    // The player's progress that took shipped values ("your coins", "2 stage unlocks").
    std::vector<std::string> lost;
    // What was wrong, for the log.
    std::string faults;
    engine::XmlDocument mended;
};

// `saved` may come from a parse that failed: only the records it read whole count.
SaveMend MendSave(const DataFileShape& shape, const engine::XmlDocument& saved,
                  const engine::XmlDocument& shipped);
