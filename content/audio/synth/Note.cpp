/*
 * Turns a note name into its frequency, or nullopt when the letter or the octave's digits are
 * missing or wrong.
 */
#include "content/audio/synth/Note.h"

#include <cctype>

namespace content::synth {

std::optional<float> NoteFrequency(std::string_view name)
{
    if (name.size() < 2)
        return std::nullopt;
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (letter < 'a' || letter > 'g')
        return std::nullopt;
    int semitone = kSemitone[letter - 'a'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b' && i + 1 < name.size()) {
        --semitone;
        ++i;
    }
    if (i >= name.size())
        return std::nullopt;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return std::nullopt;
        octave = octave * 10 + (name[i] - '0');
    }
    // a4 gives 12 * 5 + 9 = 69, hence 440 Hz. A flat or sharp may leave the octave: cb4 gives 60 -
    // 1 = 59, the same as b3.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

} // namespace content::synth
