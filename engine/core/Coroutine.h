#pragma once
// Timed sequences: C++20 coroutines that wait game seconds.
//
//     engine::Task Blink() {
//         co_await engine::WaitForSeconds(0.1f);
//         Show();
//     }
//     StartCoroutine(Blink());
//
// A sequence belongs to the component that started it: it stops when that
// component is destroyed or its object is deactivated. It runs at once up to
// its first wait, then resumes in the frame's sequence pass once its wait is
// over, never in the same pass in which it began to wait.
//
// To wait for a condition, loop: while (!ready()) co_await NextFrame{};
// Awaitables are kept trivially destructible on purpose: g++ 12 can destroy
// the temporaries of a co_await expression twice when a suspended sequence is
// stopped, which is harmless only for such types.

#include "engine/core/Recycler.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind
{
    None,
    NextFrame,
    GameSeconds,
    RealSeconds,
};

class Task
{
public:
    struct promise_type
    {
        WaitKind wait = WaitKind::None;
        double until = 0;
        int suspendedOnFrame = -1;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        // Sequences start on every blow: their frames' memory is reused.
        static void* operator new(std::size_t size) { return detail::TakeBlock(size); }
        static void operator delete(void* p, std::size_t size) noexcept { detail::GiveBlock(p, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : m_handle(h) {}
    Task(Task&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Task& operator=(Task&& o) noexcept
    {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    Handle handle() const { return m_handle; }
    bool Done() const { return !m_handle || m_handle.done(); }
    void Reset()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }

private:
    Handle m_handle;
};

namespace detail {
int CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();
} // namespace detail

// Wait this many seconds of game time (scaled; stops while paused).
struct WaitForSeconds
{
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const
    {
        auto& p = h.promise();
        p.wait = WaitKind::GameSeconds;
        p.until = detail::CurrentGameTime() + seconds;
        p.suspendedOnFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// Wait this many seconds of real time (runs on while paused).
struct WaitForSecondsRealtime
{
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const
    {
        auto& p = h.promise();
        p.wait = WaitKind::RealSeconds;
        p.until = detail::CurrentRealTime() + seconds;
        p.suspendedOnFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// Wait for the next frame.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const
    {
        auto& p = h.promise();
        p.wait = WaitKind::NextFrame;
        p.suspendedOnFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// A started sequence, for StopCoroutine.
struct Coroutine
{
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

} // namespace engine
