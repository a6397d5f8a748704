#pragma once
// Painting several pictures at once, on the cores a phone has to spare while
// a scene builds. Every picture function is seeded and paints into a bitmap
// of its own, and keeps what it painted behind a first-use guard that is safe
// across threads (a function-local static or std::call_once), so pictures
// painted side by side come out exactly as painted one after another,
// whatever the number of threads or the order they take the jobs in. A
// picture asked for while a helper is still painting it waits for it.
//
// Jobs paint, or make a sound clip found beforehand (synthesis is seeded
// too); the engine context (scenes, objects, the resource registry, the log)
// belongs to the main thread.
//
//     PaintAll({[] { MenuBackground(); }, [] { TitleLogo(); }});

#include <functional>
#include <initializer_list>
#include <span>

namespace content::art {

using PaintJob = std::function<void()>;

// Runs every job and returns when all are done: on the calling thread and on
// up to PaintThreads() - 1 helpers, each taking the next job not yet taken
// (list the longest first). An exception from a job is thrown again here.
void PaintAll(std::span<const PaintJob> jobs);
void PaintAll(std::initializer_list<PaintJob> jobs);

// Splits 0 .. count - 1 into as many pieces as there are threads to paint
// them and calls piece(begin, end) for each, at once: for one big picture
// whose rows (or columns) are worked on independently. On one thread it is
// one call, piece(0, count).
void PaintInPieces(int count, const std::function<void(int begin, int end)>& piece);

// Threads that painting uses: the cores this process may run on, at most 8.
int PaintThreads();
// Caps them (0 goes back to the cores' count): tests compare one with several.
void SetPaintThreads(int threads);

} // namespace content::art
