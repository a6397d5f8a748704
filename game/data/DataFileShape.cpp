#include "game/data/DataFileShape.h"

#include "game/data/ParseNumber.h"
#include "game/data/Purse.h"

#include <cmath>

namespace {

using Kind = DataValueShape::Kind;

// Wide bounds: a boss's statistics may be tuned, but not made absurd.
constexpr double kMaxStat = 100'000;
constexpr double kMaxReach = 100;
constexpr double kMaxCooldown = 3'600;
// Grades run from 0 (best) to 3; 4 marks a stage not yet won.
constexpr double kUngraded = 4;
constexpr double kMaxDifficulty = 100;

constexpr DataValueShape kData[] = {
    {"coin", Kind::Int, 0, kMaxCoins, "your coins", true, true},
};

constexpr DataValueShape kLevelLock[] = {
    {"score", Kind::Int, 0, kUngraded, "best grade"},
    {"bossName", Kind::Text},
    {"unLock", Kind::Flag, 0, 0, "stage unlock"},
    {"difficult", Kind::Int, 0, kMaxDifficulty},
    {"costCoin", Kind::Int, 0, kMaxCoins},
};

constexpr DataValueShape kAIInfo[] = {
    {"atk", Kind::Int, 0, kMaxStat},
    {"hp", Kind::Int, 1, kMaxStat},
    {"mp", Kind::Int, 0, kMaxStat},
    {"skill1Atk", Kind::Int, 0, kMaxStat},
    {"skill1CostMP", Kind::Int, 0, kMaxStat},
    {"skill1CT", Kind::Int, 0, kMaxCooldown},
    {"dis_atk", Kind::Real, 0, kMaxReach},
    {"dis_y_atk", Kind::Real, 0, kMaxReach},
    {"firstLose", Kind::Flag, 0, 0, "first win"},
    {"firstAddCoin", Kind::Int, 0, kMaxCoins},
    {"NoFirstAddCoin", Kind::Int, 0, kMaxCoins},
};

// The fight's controls as the player placed them (ControlsLayout.h): the
// centre from the lower-left corner, or from the lower-right (right = 1), in
// canvas units; the size and the opacity in percent. Whether the places fit
// the screen is the layout's to check.
constexpr double kMaxPlace = 10'000;
constexpr const char* kLayout = "your control layout";
constexpr DataValueShape kControls[] = {
    {"name", Kind::Text},
    {"right", Kind::Int, 0, 1, kLayout, true},
    {"x", Kind::Real, -kMaxPlace, kMaxPlace, kLayout, true},
    {"y", Kind::Real, -kMaxPlace, kMaxPlace, kLayout, true},
    {"size", Kind::Int, 50, 150, kLayout, true},
    {"opacity", Kind::Int, 20, 100, kLayout, true},
};

constexpr DataFileShape kShapes[] = {
    {"Data", nullptr, kData},
    {"LevelLock", "id", kLevelLock},
    {"AIInfo", "id", kAIInfo},
    {"Controls", "id", kControls},
};

} // namespace

bool DataValueShape::IsSane(std::string_view text) const
{
    switch (kind) {
    case Kind::Int: {
        const auto v = ParseNumber<int>(text);
        return v && *v >= min && *v <= max;
    }
    case Kind::Real: {
        const auto v = ParseNumber<double>(text);
        return v && std::isfinite(*v) && *v >= min && *v <= max;
    }
    case Kind::Flag:
    case Kind::Text:
        return true;
    }
    return false;
}

bool DataValueShape::IsOverTheTop(std::string_view text) const
{
    if (!saturates || text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const auto v = ParseNumber<double>(text);
    return v && *v > max;
}

const DataValueShape* DataFileShape::Find(std::string_view valueName) const
{
    for (const DataValueShape& v : values)
        if (valueName == v.name)
            return &v;
    return nullptr;
}

const DataFileShape* DataFileShape::Of(std::string_view fileName)
{
    for (const DataFileShape& s : kShapes)
        if (fileName == s.name)
            return &s;
    return nullptr;
}
