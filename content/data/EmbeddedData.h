#pragma once
// The shipped files of content/, compiled into the binary.

#include <span>
#include <string_view>

namespace content {

struct EmbeddedFile
{
    std::string_view name;  // file name without ".xml"
    std::string_view bytes; // the file as shipped
};

// The data files of content/data ("Data", "HeroInfo", ...).
std::span<const EmbeddedFile> EmbeddedFiles();
// The animation controllers of content/anim ("example", ...).
std::span<const EmbeddedFile> EmbeddedAnimations();

} // namespace content
