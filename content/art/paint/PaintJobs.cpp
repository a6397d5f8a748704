/*
 * Shares painting jobs between the calling thread and helper threads that live for one PaintAll
 * call. Caller and helpers draw job numbers from one atomic counter until it runs past the end,
 * and the first exception caught is held until the helpers are joined. PaintInPieces turns a range
 * into such jobs, and PaintThreads sizes both.
 */
#include "content/art/paint/PaintJobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace content::art {
namespace {

constexpr int kMostThreads = 8;

std::atomic<int> g_threadCap{0};

int Cores()
{
#if defined(__linux__)
    // The cores this process may run on (taskset, a phone's big cores), not all the machine has.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

} // namespace

int PaintThreads()
{
    const int cap = g_threadCap.load(std::memory_order_relaxed);
    // A cap replaces the core count rather than lowering it: a cap of 4 on two cores gives 4
    // threads.
    return std::clamp(cap > 0 ? cap : Cores(), 1, kMostThreads);
}

void SetPaintThreads(int threads) { g_threadCap.store(std::max(0, threads), std::memory_order_relaxed); }

void PaintAll(std::span<const PaintJob> jobs)
{
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    // The caller works too, so 3 jobs and 8 threads need only 2 helpers.
    const std::size_t helpers =
        std::min(static_cast<std::size_t>(PaintThreads() - 1), jobs.empty() ? 0 : jobs.size() - 1);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            // No thread to be had (a process at its limit): fewer helpers, the same pictures.
            break;
        }
    }
    work();
    // Joining comes before reading `failure`, and before the locals that the helpers share go out
    // of scope.
    for (std::thread& t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

void PaintInPieces(int count, const std::function<void(int begin, int end)>& piece)
{
    const int pieces = std::min(PaintThreads(), count);
    if (pieces <= 1) {
        if (count > 0)
            piece(0, count);
        return;
    }
    std::vector<PaintJob> jobs;
    jobs.reserve(static_cast<std::size_t>(pieces));
    for (int i = 0; i < pieces; ++i) {
        // Neighbouring pieces share a bound, so 10 rows in 4 pieces run 0-2, 2-5, 5-7 and 7-10;
        // long long keeps count * i from overflowing.
        const int begin = static_cast<int>(static_cast<long long>(count) * i / pieces);
        const int end = static_cast<int>(static_cast<long long>(count) * (i + 1) / pieces);
        jobs.push_back([&piece, begin, end] { piece(begin, end); });
    }
    PaintAll(jobs);
}

void PaintAll(std::initializer_list<PaintJob> jobs)
{
    PaintAll(std::span<const PaintJob>(jobs.begin(), jobs.size()));
}

} // namespace content::art
