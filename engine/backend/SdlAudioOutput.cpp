/*
 * Opens SDL's default audio device and feeds it from a ring shared by two threads. Submit pushes
 * stereo frames into m_stream, and the callback pulls them out on SDL's audio thread. Open returns
 * an object only once the device is running; its destructor stops the callback before the ring is
 * destroyed.
 */
#include "engine/backend/SdlAudioOutput.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>

namespace engine {

// Runs on SDL's audio thread: reads the ring, nothing else.
struct SdlAudioOutput::Callback
{
    static void SDLCALL Fill(void* user, Uint8* stream, int bytes)
    {
        auto* self = static_cast<SdlAudioOutput*>(user);
        // A frame is two floats, 8 bytes, so a request of 8192 bytes pulls 1024 frames.
        const int frames = bytes / static_cast<int>(2 * sizeof(float));
        self->m_stream.Pull(reinterpret_cast<float*>(stream), frames);
    }
};

SdlAudioOutput::SdlAudioOutput() : m_stream(kPrebufferFrames, kMaxQueuedFrames) {}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(std::string("No sound: the audio system did not start (") + SDL_GetError() +
                   "). Playing on without sound.");
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceBufferFrames;
    want.callback = &Callback::Fill;
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts for the device and the callback keeps the requested
    // format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Debug::Log(std::string("No sound device could be opened (") + SDL_GetError() +
                   "). Playing on without sound.");
        // The destructor skips its cleanup while m_device is 0, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->m_device = device;
    const char* driver = SDL_GetCurrentAudioDriver();
    out->m_driver = driver ? driver : "";
    // SDL opens devices paused; callbacks start from here.
    SDL_PauseAudioDevice(device, 0);
    Debug::Log("Sound on (" + out->m_driver + ", " + std::to_string(have.freq) + " Hz).");
    return out;
}

SdlAudioOutput::~SdlAudioOutput()
{
    if (m_device != 0) {
        // Joins SDL's audio thread: no callback runs after this.
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Submit(const float* stereo, int frames) { m_stream.Push(stereo, frames); }

} // namespace engine
