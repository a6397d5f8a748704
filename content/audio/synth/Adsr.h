#pragma once
// The ADSR envelope of a note's loudness (or of a filter's cutoff): attack,
// decay, sustain, release.

namespace content::synth {

struct Adsr
{
    float attack = 0.005f; // seconds from silence to the peak
    float decay = 0.1f;    // seconds from the peak down to the sustain level
    float sustain = 0.7f;  // level held while the note is held
    float release = 0.1f;  // seconds to silence once the note is let go

    // Level (0..1) `t` seconds into a note held for `gate` seconds.
    float At(float t, float gate) const;
    // How long a note held `gate` seconds sounds.
    float Length(float gate) const
    {
        if (release > 0.0f)
            return gate + release;
        return sustain > 0.0f ? gate : attack + decay;
    }

    // A hit that only dies away: a quick attack and a decay to silence.
    static Adsr Percussive(float decaySeconds, float attackSeconds = 0.002f)
    {
        return {attackSeconds, decaySeconds, 0.0f, 0.0f};
    }
};

} // namespace content::synth
