/*
 * Thin wrappers over the engine's file calls that look before they create or delete; both ways of
 * writing a file meet in the overload that takes an error string, which makes the parent folder
 * before the atomic write.
 */
#include "game/data/IOUntility.h"

#include "engine/core/Log.h"
#include "engine/data/Files.h"

void IOUntility::CreateFolder(const std::string& path)
{
    if (!engine::files::FolderExists(path))
        engine::files::CreateFolder(path);
}

bool IOUntility::CreateFile(const std::string& filePath, const std::string& content)
{
    std::string error;
    if (!CreateFile(filePath, content, &error)) {
        engine::Debug::LogError("Could not save " + error);
        return false;
    }
    return true;
}

bool IOUntility::CreateFile(const std::string& filePath, const std::string& content, std::string* error)
{
    const auto slash = filePath.rfind('/');
    // A bare file name has no slash, and so no folder to make.
    if (slash != std::string::npos)
        CreateFolder(filePath.substr(0, slash));
    return engine::files::WriteTextAtomic(filePath, content, error);
}

bool IOUntility::isFileExists(const std::string& path) { return engine::files::FileExists(path); }

void IOUntility::DeleteFile(const std::string& fileName)
{
    if (engine::files::FileExists(fileName))
        engine::files::DeleteFile(fileName);
}
