#pragma once
// Where the mixer's sound goes: a device (engine/backend/SdlAudioOutput) or
// nothing. The AudioSystem hands over each frame's mix on the main thread.

namespace engine {

class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    // `frames` interleaved stereo frames (left, right) at AudioClip::kSampleRate.
    virtual void Submit(const float* stereo, int frames) = 0;
};

} // namespace engine
