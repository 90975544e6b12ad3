#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FileSystem.h"

namespace Engine
{

// An archive that cannot be read or unpacked; the message says which entry and why.
class ZipException : public std::runtime_error
{
public:
    explicit ZipException(const std::string& message) : std::runtime_error(message) {}
};

// One entry of an archive to write. A name ending in "/" is a folder entry (its content is
// ignored). `UnixMode` is stored as the entry's Unix type and permission bits (as in st_mode);
// 0 means a plain file (or folder). A link entry (S_IFLNK) holds its target as content.
struct ZipEntry
{
    std::string Name;
    Bytes Content;
    std::uint32_t UnixMode = 0;
};

namespace Zip
{

// Replaces `folder` by the archive's contents: the folder is deleted with everything in it and
// created empty, then every entry is unpacked into it, creating subfolders as the names require.
//
// Every entry must stay inside the folder: an absolute name, a drive prefix, a "\" separator, a
// ".." part, a name that resolves outside the folder, or an entry that is a link or any other
// non-file kind makes the whole extraction fail. All names are checked before anything is written,
// so a refused archive writes nothing anywhere. Throws ZipException; after any failure the folder
// exists and is empty. Unix permissions in the archive are not applied.
void ExtractToFolder(std::span<const std::uint8_t> archive, const std::string& folder);

// The bytes of a zip archive holding `entries` in order, compressed with deflate at its best
// level. Throws ZipException for an empty or repeated name.
Bytes Create(const std::vector<ZipEntry>& entries);

}  // namespace Zip

}  // namespace Engine
