#pragma once
// File helpers for the writable data folder.

#include <optional>
#include <string>

namespace engine::files {

bool FileExists(const std::string& path); // a file, not a folder
bool FolderExists(const std::string& path);
bool CreateFolder(const std::string& path); // with missing parents
bool DeleteFile(const std::string& path);   // true when gone afterwards
bool RenameFile(const std::string& from, const std::string& to);
std::optional<std::string> ReadText(const std::string& path);
// Writes the whole text through a temporary file beside `path` and a rename.
bool WriteTextAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
std::string ParentFolder(const std::string& path);

} // namespace engine::files
