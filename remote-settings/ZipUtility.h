#pragma once

#include <span>
#include <string>

#include "engine/platform/FileSystem.h"

namespace Quorvane::RemoteResources::ZipUtility
{

// Replaces `folder` by the archive's contents, every entry confined to the folder (no absolute
// names, no "..", no links). On failure logs "Cannot unpack zip archive: " + the reason and
// rethrows; the folder is then empty.
void ExtractZip(std::span<const std::uint8_t> bytes, const std::string& folder);

// An archive of every file under `folder` and its subfolders, each named by its path relative to
// the folder. Throws Engine::IOException "The specified directory does not exist: " + folder.
Engine::Bytes CreateZip(const Engine::FileSystem& files, const std::string& folder);

}  // namespace Quorvane::RemoteResources::ZipUtility
