/*
 * Carries out file operations on paths given as text, after making each one absolute. ToPath joins
 * relative paths to the working root, which was itself made absolute and normalised when it was
 * set. Both read methods go through ReadWhole, which answers a missing file with an empty
 * optional, and both write methods go through Write. Refusals that are detected there, or while
 * creating and deleting, leave through Fail as an IOException, whereas the existence checks and
 * ListFiles answer without raising the error codes they collect.
 */
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace Engine
{

namespace fs = std::filesystem;

namespace
{

// The normal form of a path without a trailing "/", so that "a/b/" and "a/b" name one folder.
fs::path Normal(const fs::path& path)
{
    auto result = path.lexically_normal();
    // "a/b/" has an empty file name, so its parent "a/b" is taken. A bare root "/" has no relative
    // part and stays as it is.
    if (!result.has_filename() && result.has_relative_path())
    {
        result = result.parent_path();
    }
    return result;
}

std::string Absolute(std::string_view path)
{
    // The current folder is consulted only here, so a root stays put when the process changes
    // folder later.
    return Normal(fs::absolute(fs::path(path))).generic_string();
}

// The reason the last stream open failed, as the C library left it.
std::error_code LastError()
{
    // With errno still 0 the message would read as a success, so a general I/O error stands in.
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

[[noreturn]] void Fail(std::string_view what, const fs::path& path, const std::error_code& error)
{
    throw IOException(std::string(what) + " '" + path.generic_string() + "': " + error.message());
}

template <typename Container>
std::optional<Container> ReadWhole(const fs::path& path)
{
    std::error_code error;
    const auto status = fs::status(path, error);
    // The type is tested before the error, because a missing file can set the error code as well.
    if (status.type() == fs::file_type::not_found)
    {
        return std::nullopt;
    }
    if (error || status.type() != fs::file_type::regular)
    {
        Fail("Cannot read file", path, error ? error : std::make_error_code(std::errc::is_a_directory));
    }
    // Cleared so that LastError cannot report a value left by an earlier, unrelated call.
    errno = 0;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
    {
        Fail("Cannot read file", path, LastError());
    }
    Container content;
    char buffer[64 * 1024];
    // The last, short read fails but still delivers bytes, hence the gcount test. For 100,000
    // bytes the reads give 65,536, then 34,464 with the stream failed, then 0, which ends the
    // loop.
    while (stream.read(buffer, sizeof(buffer)) || stream.gcount() > 0)
    {
        content.insert(content.end(), buffer, buffer + stream.gcount());
    }
    // Reaching the end sets the eof and fail bits too, so only the bad bit tells a real read
    // error.
    if (stream.bad())
    {
        Fail("Cannot read file", path, std::make_error_code(std::errc::io_error));
    }
    return content;
}

}  // namespace

FileSystem::FileSystem(std::string_view persistentDataPath, std::string_view workingPath)
    : _persistentDataPath(Absolute(persistentDataPath))
    , _workingPath(Absolute(workingPath))
{
}

void FileSystem::SetPersistentDataPath(std::string_view path)
{
    _persistentDataPath = Absolute(path);
}

void FileSystem::SetWorkingPath(std::string_view path)
{
    _workingPath = Absolute(path);
}

fs::path FileSystem::ToPath(std::string_view path) const
{
    fs::path result(path);
    if (result.is_relative())
    {
        // Nothing is normalised here: ".." segments stay in the result, also in what Resolve
        // returns.
        result = fs::path(_workingPath) / result;
    }
    return result;
}

std::string FileSystem::Resolve(std::string_view path) const
{
    return ToPath(path).generic_string();
}

std::optional<Bytes> FileSystem::ReadAllBytes(std::string_view path) const
{
    return ReadWhole<Bytes>(ToPath(path));
}

std::optional<std::string> FileSystem::ReadAllText(std::string_view path) const
{
    return ReadWhole<std::string>(ToPath(path));
}

void FileSystem::Write(std::string_view path, const char* data, std::size_t size) const
{
    const auto target = ToPath(path);
    errno = 0;
    std::ofstream stream(target, std::ios::binary | std::ios::trunc);
    if (!stream)
    {
        Fail("Cannot write file", target, LastError());
    }
    stream.write(data, static_cast<std::streamsize>(size));
    // Buffered bytes may reach the disk only on close, so the stream is tested after it; a full
    // disk can first show up here.
    stream.close();
    if (!stream)
    {
        Fail("Cannot write file", target, std::make_error_code(std::errc::io_error));
    }
}

void FileSystem::WriteAllBytes(std::string_view path, std::span<const std::uint8_t> bytes) const
{
    Write(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void FileSystem::WriteAllText(std::string_view path, std::string_view text) const
{
    Write(path, text.data(), text.size());
}

bool FileSystem::FileExists(std::string_view path) const
{
    // The error is dropped on purpose of the overload: a path that cannot be examined counts as no
    // file instead of throwing.
    std::error_code error;
    return fs::is_regular_file(ToPath(path), error);
}

bool FileSystem::DirectoryExists(std::string_view path) const
{
    std::error_code error;
    return fs::is_directory(ToPath(path), error);
}

void FileSystem::CreateDirectory(std::string_view path) const
{
    const auto target = ToPath(path);
    std::error_code error;
    fs::create_directories(target, error);
    // The error code decides, not the return value, which is false for a folder that already
    // exists.
    if (error)
    {
        Fail("Cannot create folder", target, error);
    }
}

void FileSystem::DeleteFile(std::string_view path) const
{
    const auto target = ToPath(path);
    std::error_code error;
    // Looks at a link itself, not its target, so a link to a folder is deleted here as a file and
    // refused by DeleteDirectory.
    const auto status = fs::symlink_status(target, error);
    if (status.type() == fs::file_type::not_found)
    {
        return;
    }
    // Needed because fs::remove would also delete an empty folder.
    if (status.type() == fs::file_type::directory)
    {
        Fail("Cannot delete file", target, std::make_error_code(std::errc::is_a_directory));
    }
    fs::remove(target, error);
    if (error)
    {
        Fail("Cannot delete file", target, error);
    }
}

void FileSystem::DeleteDirectory(std::string_view path) const
{
    const auto target = ToPath(path);
    std::error_code error;
    const auto status = fs::symlink_status(target, error);
    if (status.type() == fs::file_type::not_found)
    {
        return;
    }
    // Needed because remove_all would delete a plain file too.
    if (status.type() != fs::file_type::directory)
    {
        Fail("Cannot delete folder", target, std::make_error_code(std::errc::not_a_directory));
    }
    // remove_all does not follow links inside the folder: only the links themselves go.
    fs::remove_all(target, error);
    if (error)
    {
        Fail("Cannot delete folder", target, error);
    }
}

std::vector<std::string> FileSystem::ListFiles(std::string_view folder) const
{
    std::vector<std::string> files;
    std::error_code error;
    // A folder that cannot be opened yields the end iterator and so an empty list; an error while
    // advancing ends the loop with the files found so far.
    for (fs::directory_iterator it(ToPath(folder), error), end; !error && it != end; it.increment(error))
    {
        // A separate code, so an entry whose type cannot be read is skipped without ending the
        // loop.
        std::error_code typeError;
        if (it->is_regular_file(typeError))
        {
            files.push_back(it->path().generic_string());
        }
    }
    // Directory iteration has no promised order.
    std::sort(files.begin(), files.end());
    return files;
}

std::string FileSystem::GetRelativePath(std::string_view base, std::string_view path) const
{
    const auto from = Normal(ToPath(base));
    const auto to = Normal(ToPath(path));
    // Works on the text alone, without touching the disk or resolving links: "/data/b/x" against
    // "/data/a/" gives "../b/x".
    return to.lexically_relative(from).generic_string();
}

}  // namespace Engine
