/*
 * Wraps std::filesystem and POSIX calls so that file errors come back as false, an empty optional
 * or a reason in words. The two WhyNot functions only look at the present state, which may change
 * before the write, so WriteTextAtomic reports its own failures too. It fills a temporary file,
 * syncs and closes it, and only then renames it over the target. Paths are split at '/' alone.
 */
#include "engine/data/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine::files {
namespace fs = std::filesystem;

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool CreateFolder(const std::string& path)
{
    // ParentFolder gives an empty string for a bare file name, meaning the current folder, which
    // needs no making.
    if (path.empty())
        return true;
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asks the disk rather than `ec`, so a folder that was there already counts as success.
    return fs::is_directory(path, ec);
}

bool DeleteFile(const std::string& path)
{
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(path, ec);
}

bool RenameFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

std::optional<std::string> ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream ss;
    // An empty file sets the fail bit on `ss`, not on `in`, so it still comes back as an empty
    // string rather than nothing.
    ss << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return ss.str();
}

// Both "a" and "/a" give an empty string; callers that need to tell the current folder from the
// root look at the path's first character.
std::string ParentFolder(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::optional<std::uintmax_t> FileSize(const std::string& path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec)
        return std::nullopt;
    return size;
}

std::string WhyNotWritable(const std::string& path)
{
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (fs::exists(st)) {
        if (fs::is_directory(st))
            return "it is a folder";
        if (!fs::is_regular_file(st))
            return "it is not a regular file";
        // Has to be asked separately: replacing a file by rename needs permission on the folder,
        // not on the file.
        if (::access(path.c_str(), W_OK) != 0)
            return "it is read-only";
    }
    const std::string parent = ParentFolder(path);
    const std::string folder = parent.empty() ? (path.starts_with('/') ? "/" : ".") : parent;
    if (!FolderExists(folder))
        return "the folder " + folder + " does not exist";
    // Adding a name to a folder takes write permission, and reaching names inside it takes search
    // permission (X_OK).
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder + " cannot be written";
    return {};
}

std::string WhyNotWritableFolder(const std::string& path)
{
    std::error_code ec;
    std::string folder = path;
    // Climbs to the nearest thing that exists: "saves/x/y" with only "saves" there stops at
    // "saves". If nothing on the way exists, the path runs empty and the root or current folder is
    // tested.
    while (!folder.empty() && !fs::exists(folder, ec))
        folder = ParentFolder(folder);
    if (folder.empty())
        folder.assign(1, path.starts_with('/') ? '/'
                                               : '.'); // one character: g++ 12 misreads a string literal here
    if (!FolderExists(folder))
        return folder == path ? "it is not a folder" : folder + " is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return folder == path ? "it cannot be written" : "the folder " + folder + " cannot be written";
    return {};
}

bool WriteTextAtomic(const std::string& path, const std::string& text, std::string* error)
{
    auto fail = [&](const std::string& what) {
        if (error)
            *error = what + " (" + path + "): " + std::strerror(errno);
        return false;
    };
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        if (error)
            *error = "cannot replace (" + path + "): it is not a regular file";
        return false;
    }
    // A new file of our own: whatever stood at the temporary name (a stale
    // temporary, or a link planted to make us write elsewhere) goes first.
    const std::string tmp = path + ".tmp";
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("cannot create");
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        // The message is made before the cleanup calls, since they may overwrite errno.
        const bool r = fail("cannot create");
        ::close(fd);
        std::remove(tmp.c_str());
        return r;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Flush to the disk before the rename, so a crash leaves old or new, not empty.
    const bool flushed = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    // Closes even after a failed write, so the descriptor is released, and counts a failure here
    // as a failed write.
    const bool closed = std::fclose(f) == 0;
    if (!written || !flushed || !closed) {
        const bool r = fail("cannot write");
        std::remove(tmp.c_str());
        return r;
    }
    // The temporary file lies in the same folder, so the rename swaps it in as one step and
    // readers see the old text or the new.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const bool r = fail("cannot replace");
        std::remove(tmp.c_str());
        return r;
    }
    return true;
}

} // namespace engine::files
