#pragma once
// The shape of each data file the game writes: the records it needs and, for
// every value it reads, the form and the range of a sane value. The data
// store checks a writable copy against its shape each time it reads it, and
// mends what fails (SaveMend.h).

#include <span>
#include <string_view>

struct DataValueShape
{
    enum class Kind
    {
        Int,  // a decimal integer in min..max
        Real, // a finite decimal number in min..max
        Flag, // any text ("1" is true); it must be there
        Text, // any text; it must be there
    };
    const char* name;
    Kind kind;
    double min = 0;
    double max = 0;
    // The player's progress this value holds, as the mend notice names what
    // was lost ("stage unlock", counted); null when it is game data.
    const char* progress = nullptr;
    // The notice names it as it stands ("your coins"), not counted.
    bool uncounted = false;
    // A whole number above max is not damage but a full purse: it becomes max.
    bool saturates = false;

    bool IsSane(std::string_view text) const;
    // Whether the text is a whole number above max, for a value that saturates.
    bool IsOverTheTop(std::string_view text) const;
};

struct DataFileShape
{
    const char* name; // the data file's short name
    // The attribute that names a record ("id"): the file holds exactly the
    // shipped file's records, in its order. Null: any number of records, at
    // least one, each mended against the shipped file's first.
    const char* key;
    std::span<const DataValueShape> values;

    const DataValueShape* Find(std::string_view valueName) const;
    // The shape of a file the game writes, or null.
    static const DataFileShape* Of(std::string_view fileName);
};
