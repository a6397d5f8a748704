#pragma once
// The mixer's sound through the SDL2 audio device. The main thread pushes
// each frame's mix into a lock-free ring; SDL's audio thread pulls from it in
// its callback and touches nothing else, scene objects least of all.
//
//   engine.AddSystem<engine::AudioSystem>(
//       engine::Application::isHeadless() ? nullptr : engine::SdlAudioOutput::Open());
//
// No sound device is not an error: Open says so once in the log and returns
// null, and the game runs silent with its sources still advancing. Tests and
// machines without a sound card set SDL_AUDIODRIVER=dummy, which opens.

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioStreamBuffer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class SdlAudioOutput final : public AudioOutput
{
public:
    // About 46 ms queued before the device starts; at most about 186 ms.
    static constexpr int kPrebufferFrames = 2048;
    static constexpr int kMaxQueuedFrames = 8192;
    static constexpr int kDeviceBufferFrames = 1024;

    // The default device, stereo float at 44100 Hz (SDL converts when the
    // device wants otherwise), or null when none opens.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Submit(const float* stereo, int frames) override;

    const std::string& driverName() const { return m_driver; }
    const AudioStreamBuffer& stream() const { return m_stream; }

private:
    SdlAudioOutput();
    struct Callback;

    std::uint32_t m_device = 0;
    std::string m_driver;
    AudioStreamBuffer m_stream;
};

} // namespace engine
