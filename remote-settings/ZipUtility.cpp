/*
 * Unpacks an archive held in memory into a folder and packs a folder into an archive in memory.
 * The zip format itself is handled by the engine; the code here adds the error log on the way in,
 * and on the way out collects, names and sorts the files.
 */
#include "remote-settings/ZipUtility.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Zip.h"

namespace Quorvane::RemoteResources::ZipUtility
{

void ExtractZip(std::span<const std::uint8_t> bytes, const std::string& folder)
{
    try
    {
        Engine::Zip::ExtractToFolder(bytes, folder);
    }
    catch (const std::exception& error)
    {
        Engine::Log::Error(std::string("Cannot unpack zip archive: ") + error.what());
        // A bare throw passes on the original exception with its dynamic type intact.
        throw;
    }
}

Engine::Bytes CreateZip(const Engine::FileSystem& files, const std::string& folder)
{
    // Tested first so that a missing folder gives the engine's IOException and not a
    // filesystem_error from the iterator below.
    if (!files.DirectoryExists(folder))
    {
        throw Engine::IOException("The specified directory does not exist: " + folder);
    }
    const std::filesystem::path root(files.Resolve(folder));
    std::vector<Engine::ZipEntry> entries;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root))
    {
        // Folders get no entry of their own, so an empty one leaves no trace in the archive.
        if (!item.is_regular_file())
        {
            continue;
        }
        const std::string path = item.path().generic_string();
        std::optional<Engine::Bytes> content = files.ReadAllBytes(path);
        // The name is relative to the root and uses "/" on every platform: "sub/a.txt" for a file
        // a.txt in the subfolder sub.
        entries.push_back({std::filesystem::relative(item.path(), root).generic_string(),
                           content ? std::move(*content) : Engine::Bytes{}, 0});
    }
    // Directory iteration has no specified order; sorting makes the entry order depend on the
    // names alone.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    return Engine::Zip::Create(entries);
}

}  // namespace Quorvane::RemoteResources::ZipUtility
