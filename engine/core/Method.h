#pragma once
// Operations that components expose by name: animation events, delayed and
// repeating calls, and messages sent to an object all go through this table.
// A method takes no argument or one int, float or string.

#include <functional>
#include <string>
#include <variant>

namespace engine {

using MethodArg = std::variant<std::monostate, int, float, std::string>;

class Component;

// The callable takes the component it belongs to, so that it holds no more
// than the member function and fits in std::function without an allocation.
struct NamedMethod
{
    std::string name;
    std::function<void(Component&, const MethodArg&)> call;
};

namespace detail {
inline int ArgAsInt(const MethodArg& a)
{
    if (auto* i = std::get_if<int>(&a))
        return *i;
    if (auto* f = std::get_if<float>(&a))
        return static_cast<int>(*f);
    return 0;
}
inline float ArgAsFloat(const MethodArg& a)
{
    if (auto* f = std::get_if<float>(&a))
        return *f;
    if (auto* i = std::get_if<int>(&a))
        return static_cast<float>(*i);
    return 0.0f;
}
inline std::string ArgAsString(const MethodArg& a)
{
    if (auto* s = std::get_if<std::string>(&a))
        return *s;
    return {};
}
} // namespace detail

} // namespace engine
