#pragma once
// The saver: finishes the saves a fight makes off the frame thread, so that
// no frame waits for the disk. A frame hands the value to save
// (XMLManager::SetXmlLater) to a kept slot, without allocating; the saver's
// own thread reads, checks and writes the file as the store always does
// (through a temporary file, synced, then renamed: a crash leaves the old
// file or the new one, whole), one save at a time, in the order they came.
// A value for the record and key of a save not begun yet replaces its value:
// the last one wins. More saves at once than there are slots wait for one.
//
// What a save has to tell (a log line; a failure, which the player is told
// through SaveNotices) is told on the frame thread, at the start of the next
// frame. The queue is emptied (Finish) before the store reads or writes a
// file on the frame thread, when the app goes to the background (a phone may
// end it there), when the engine shuts down, and by whoever reads the files
// by other means (a test).
//
// Threads: one mutex guards the slots' states and the ring's places. A slot's
// values belong to the frame thread while it is free or written, and to the
// saver's thread while it is being written (a queued one is changed under
// the mutex only); the saver's thread touches nothing of the engine's.

#include "engine/core/EngineSystem.h"
#include "game/data/StoreReport.h"
#include "game/data/XMLManager.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class SaveQueue final : public engine::EngineSystem
{
public:
    SaveQueue();
    ~SaveQueue() override;
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    // The current engine's saver, or null when it has none.
    static SaveQueue* Current();

    // Queues keyName = keyValue on the records of data file `name` at
    // `nodePath` whose idName is id (every one when idName is empty); the
    // player is told `notSaved` when it cannot be saved.
    void Push(std::string_view name, std::string_view nodePath, std::string_view idName, int id,
              std::string_view keyName, std::string_view keyValue, std::string_view notSaved);
    // Waits until every value queued is written, then tells what the saves had to tell.
    void Finish();
    // Values queued or being written.
    int unwritten() const;

    void BeginFrame() override;
    void Shutdown() override;

private:
    // A fight's end makes three saves; a burst past this waits for the disk.
    static constexpr std::size_t kSlots = 8;
    enum class State
    {
        Free,
        Queued,
        Writing,
        Written, // its report not told yet
    };
    struct Slot
    {
        XmlValueWrite write;
        std::string resource; // "XML/" + name
        std::string notSaved;
        StoreReport report;
        State state = State::Free;
    };

    void Run();
    // Frees the written slots, in order, and tells their reports.
    void Collect();

    std::array<Slot, kSlots> m_slots;
    std::size_t m_next = 0;    // the slot the next value takes
    std::size_t m_toWrite = 0; // the slot the saver's thread writes next
    std::size_t m_toFree = 0;  // the oldest slot not free
    int m_unwritten = 0;
    bool m_stop = false;
    std::atomic<bool> m_written{false}; // a slot is written: tell it next frame
    bool m_wasInBackground = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_queued;  // to the saver's thread: a value, or stop
    std::condition_variable m_changed; // to the frame thread: a value is written
    std::thread m_thread;              // last, so that it starts when the rest is made
};
