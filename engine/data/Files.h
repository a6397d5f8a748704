#pragma once
// File helpers for the writable data folder.

#include <cstdint>
#include <optional>
#include <string>

namespace engine::files {

bool FileExists(const std::string& path); // a file, not a folder
bool FolderExists(const std::string& path);
bool CreateFolder(const std::string& path); // with missing parents
bool DeleteFile(const std::string& path);   // true when gone afterwards
bool RenameFile(const std::string& from, const std::string& to);
std::optional<std::string> ReadText(const std::string& path);
// The size of the file at `path`; none when there is no file or it cannot be read.
std::optional<std::uintmax_t> FileSize(const std::string& path);
// Writes the whole text through a new temporary file beside `path` and a
// rename. Only a regular file (or nothing) at `path` is replaced: a folder,
// a device or a pipe there makes it fail.
bool WriteTextAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
// Why nothing could be written to `path` (a folder, a device, a missing or
// read-only folder), or empty when a write there may succeed.
std::string WhyNotWritable(const std::string& path);
// The same for a folder to write files in: one that is there, or one that
// can be made (its nearest folder that is there can be written).
std::string WhyNotWritableFolder(const std::string& path);
std::string ParentFolder(const std::string& path);

} // namespace engine::files
