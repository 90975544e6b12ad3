#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

using Bytes = std::vector<std::uint8_t>;

// A file operation the device refused (no permission, no parent folder, not a file, disk full).
// A file that is simply missing is not an error for reads and deletes.
class IOException : public std::runtime_error
{
public:
    explicit IOException(const std::string& message) : std::runtime_error(message) {}
};

// The files the game reads and writes, under two roots: the persistent data folder (saves, caches,
// downloads; kept between runs) and the working folder (the application's own folder; tools write
// recordings and walkthroughs there). Both roots are set by whoever builds the runtime; tests point
// them at temporary folders.
//
// Every operation takes a path as text: an absolute path is used as it is, a relative one names a
// place under the working folder. Callers build paths under the persistent folder with
// Path::Combine(GetPersistentDataPath(), ...). Paths are returned with "/" separators.
//
// Keeps no open files and no state besides the two roots, so any thread may call it; two calls on
// the same file at once are the callers' to avoid.
class FileSystem
{
public:
    // Relative roots are made absolute against the process's current folder.
    FileSystem(std::string_view persistentDataPath, std::string_view workingPath);

    const std::string& GetPersistentDataPath() const { return _persistentDataPath; }
    const std::string& GetWorkingPath() const { return _workingPath; }
    void SetPersistentDataPath(std::string_view path);
    void SetWorkingPath(std::string_view path);

    // The absolute path that `path` names.
    std::string Resolve(std::string_view path) const;

    // The whole file; none when there is no file at the path. Throws IOException when something is
    // there but cannot be read (a folder, no permission).
    std::optional<Bytes> ReadAllBytes(std::string_view path) const;
    std::optional<std::string> ReadAllText(std::string_view path) const;

    // Creates the file or replaces its whole content. The folder must exist; throws IOException
    // when the file cannot be written.
    void WriteAllBytes(std::string_view path, std::span<const std::uint8_t> bytes) const;
    void WriteAllText(std::string_view path, std::string_view text) const;

    bool FileExists(std::string_view path) const;
    bool DirectoryExists(std::string_view path) const;

    // Creates the folder and any missing parents; an existing folder is fine. Throws IOException.
    void CreateDirectory(std::string_view path) const;
    // Deletes a file; a missing one is fine. Throws IOException when the path is a folder or the
    // file cannot be deleted.
    void DeleteFile(std::string_view path) const;
    // Deletes a folder with everything inside; a missing one is fine. Throws IOException when the
    // path is a file or something inside cannot be deleted.
    void DeleteDirectory(std::string_view path) const;

    // The files directly inside the folder (no subfolders, not their contents) as absolute paths,
    // sorted by name; empty when the folder does not exist.
    std::vector<std::string> ListFiles(std::string_view folder) const;

    // `path` relative to `base`, both taken as absolute paths and normalised ("." when they are the
    // same; "../x" when `path` lies beside `base`).
    std::string GetRelativePath(std::string_view base, std::string_view path) const;

private:
    std::filesystem::path ToPath(std::string_view path) const;
    void Write(std::string_view path, const char* data, std::size_t size) const;

    std::string _persistentDataPath;
    std::string _workingPath;
};

}  // namespace Engine
