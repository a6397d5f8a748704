#pragma once
// A sound player on a game object: a clip of its own (Play, Stop, loop) and
// any number of layered one-shots (PlayOneShot), all heard through the
// engine's AudioSystem.
//
// Sources advance with the clock they run on, not with a device: headless,
// a 0.5 s clip reports isPlaying for 0.5 s. Sound effects run on game time,
// so the pause menu (time scale 0) freezes them where they are and slow
// motion (0.2) plays them slower and lower, as the rest of the fight. Music
// and interface sounds set ignoreTimeScale and run on real time.
// The AudioSystem advances sources once a frame, last in the frame; in a
// context without one, sources never advance.
//
// Disabling the source or its object stops it, one-shots included.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <array>
#include <memory>

namespace engine {

class AudioSource final : public Component
{
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;          // 0..1
    float pitch = 1.0f;           // playback rate: 2 is an octave up and twice as quick
    bool loop = false;            // the clip of Play starts again at its end
    bool mute = false;            // silent, but still playing and advancing
    bool playOnAwake = false;     // plays `clip` each time the source becomes active
    bool ignoreTimeScale = false; // runs on real time (music, interface)

    // Plays `clip` from its start, replacing what Play started before.
    // One-shots already sounding go on.
    void Play();
    // Layers `oneShot` over whatever plays: it neither stops nor is stopped by
    // Play, never loops, and counts for isPlaying while it sounds.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Silences the clip and every one-shot at once.
    void Stop();
    // True while the clip or any one-shot sounds (muted or not).
    bool isPlaying() const;

    // Position of the clip of Play, in seconds; 0 when stopped.
    float time() const;
    // Moves the playing clip to `seconds` (clamped to the clip); ignored when stopped.
    void SetTime(float seconds);

    // One-shots layered at once; a further one replaces the one nearest its end.
    static constexpr int kMaxOneShots = 8;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct Voice
    {
        std::shared_ptr<const AudioClip> clip;
        double position = 0; // in clip frames
        float gain = 1.0f;
        bool active = false;
    };

    // Adds `frames` frames of this source into `out` (interleaved stereo), or,
    // with no `out`, only advances; gameRate is the time scale of the frame.
    void Mix(float* out, int frames, double gameRate, float masterGain);
    static void MixVoice(Voice& v, float* out, int frames, double rate, float gain, bool looping);
    bool CanPlay() const;

    Voice m_main;
    std::array<Voice, kMaxOneShots> m_oneShots;
    bool m_registered = false;
};

} // namespace engine
