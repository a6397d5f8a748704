#pragma once
// Numbers read from the data files and from on-screen labels: the whole text
// must be the number ("12", never "12 coins" or "").

#include <charconv>
#include <optional>
#include <string_view>

template <class T>
std::optional<T> ParseNumber(std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

inline std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
