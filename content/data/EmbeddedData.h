#pragma once
// The data files of content/data, compiled into the binary.

#include <span>
#include <string_view>

namespace content {

struct EmbeddedFile
{
    std::string_view name;  // file name without ".xml"
    std::string_view bytes; // the file as shipped
};

std::span<const EmbeddedFile> EmbeddedFiles();

} // namespace content
