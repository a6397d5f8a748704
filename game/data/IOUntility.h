#pragma once
// The few file operations that the data store needs.

#include <string>

class IOUntility
{
public:
    // Creates the folder with any missing parents unless it exists.
    static void CreateFolder(const std::string& path);
    // Writes content as the file at filePath, creating its folder. The file is
    // replaced through a temporary file and a rename, so it is never left
    // half written. Returns false (and logs) when it could not be written.
    static bool CreateFile(const std::string& filePath, const std::string& content);
    // The same, saying why in `error` instead of the log.
    static bool CreateFile(const std::string& filePath, const std::string& content, std::string* error);
    static bool isFileExists(const std::string& path);
    static void DeleteFile(const std::string& fileName);
};
