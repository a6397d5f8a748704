// The replaced allocation functions live in a file of their own, so that the
// compiler never inlines one of them next to a new it cannot match.

#include "tests/support/alloc/CountingAllocator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <map>
#include <new>
#include <sstream>
#include <vector>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
std::atomic<long> g_otherThreads{0};
// The thread that counts: the frame's. Constant-initialised, so reading it
// from an allocation before main() is safe.
thread_local bool t_counted = false;
constexpr int kKeptStacks = 4096;
constexpr int kStackDepth = 12;
// Stacks that agree in this many callers are one place.
constexpr int kPlaceDepth = 3;
constexpr int kPlacesShown = 12;
struct Stack
{
    std::array<void*, kStackDepth> frames{};
    int depth = 0;
    std::size_t bytes = 0;
};
std::array<Stack, kKeptStacks> g_stacks;

void* Allocate(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed)) {
        if (!t_counted) {
            g_otherThreads.fetch_add(1, std::memory_order_relaxed);
        } else if (const long n = g_allocations.fetch_add(1); n < kKeptStacks) {
            Stack& s = g_stacks[static_cast<std::size_t>(n)];
            s.depth = backtrace(s.frames.data(), kStackDepth);
            s.bytes = size;
        }
    }
    return std::malloc(size ? size : 1);
}

// "engine::Foo::Bar(int)" from a line of backtrace_symbols ("bin(_ZN...+0x1c) [0x...]").
std::string Readable(const char* line)
{
    const std::string s = line;
    const std::size_t open = s.find('(');
    const std::size_t plus = s.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1)
        return s;
    const std::string mangled = s.substr(open + 1, plus - open - 1);
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    const std::string out = status == 0 && name ? name : mangled;
    std::free(name);
    return out;
}

} // namespace

namespace budget {

void StartCounting()
{
    // backtrace() loads its unwinder on first use: not the game's allocation.
    void* warm[2];
    backtrace(warm, 2);
    g_allocations = 0;
    g_otherThreads = 0;
    t_counted = true;
    g_counting = true;
}

long StopCounting()
{
    g_counting = false;
    t_counted = false;
    return g_allocations;
}

long OtherThreadsAllocations() { return g_otherThreads; }

std::string CountedStacks()
{
    // The places that allocated, most often first.
    const int kept = static_cast<int>(std::min<long>(g_allocations, kKeptStacks));
    std::map<std::vector<void*>, int> places;
    for (int i = 0; i < kept; ++i) {
        const Stack& s = g_stacks[static_cast<std::size_t>(i)];
        // The first frame is operator new (Allocate is inlined into it).
        const int from = std::min(1, s.depth);
        const int to = std::min(s.depth, from + kPlaceDepth);
        ++places[std::vector<void*>(s.frames.begin() + from, s.frames.begin() + to)];
    }
    std::vector<std::pair<int, std::vector<void*>>> byCount;
    for (const auto& [frames, count] : places)
        byCount.emplace_back(count, frames);
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::ostringstream out;
    for (std::size_t i = 0; i < byCount.size() && i < kPlacesShown; ++i) {
        const auto& [count, frames] = byCount[i];
        out << count << " of the first " << kept << " allocations:\n";
        char** lines = backtrace_symbols(frames.data(), static_cast<int>(frames.size()));
        for (std::size_t f = 0; lines && f < frames.size(); ++f)
            out << "    " << Readable(lines[f]) << "\n";
        std::free(lines);
    }
    return out.str();
}

} // namespace budget

// Every plain form is replaced together, so that each delete matches its new.
// g++ cannot see that the frees below match these news, and says so where it
// inlines one beside the other.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
