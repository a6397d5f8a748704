#pragma once
// Samples made while a clip plays rather than kept whole (music): a clip of
// known length reads them a little ahead of where its source plays. A stream
// goes on past the clip's end into its start again, as a loop plays.

#include <cstddef>
#include <cstdint>

namespace engine {

class AudioStream
{
public:
    virtual ~AudioStream() = default;
    // The next Read starts at frame `frame` of the clip.
    virtual void Seek(std::size_t frame) = 0;
    // The next `frames` frames, interleaved 16-bit as a clip keeps them.
    virtual void Read(std::int16_t* out, std::size_t frames) = 0;
};

} // namespace engine
