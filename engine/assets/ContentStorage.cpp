/*
 * Serves content files by key, either from a folder on disk or from memory laid over another
 * storage. ContentFolder reads only keys its latest ListFiles recorded, so a listing must come
 * before any read. ContentOverlay looks in its own map first and passes other keys to the storage
 * beneath, whose rules still apply to them.
 */
#include "engine/assets/ContentStorage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine::Assets
{

ContentFolder::ContentFolder(std::filesystem::path root) : _root(std::move(root)) {}

std::vector<std::string> ContentFolder::ListFiles()
{
    namespace fs = std::filesystem;
    // Forgets the earlier walk, so a file that has since gone can no longer be read by its old
    // key.
    _listed.clear();
    std::error_code error;
    fs::recursive_directory_iterator it(_root, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error))
    {
        // symlink_status: a link is never followed, whether to a file or to a folder.
        const fs::file_status status = it->symlink_status(error);
        // A failed status skips just this entry, since a successful increment clears the error; a
        // failed increment ends the walk.
        if (!error && fs::is_regular_file(status))
        {
            _listed.insert(it->path().lexically_relative(_root).generic_string());
        }
    }
    return {_listed.begin(), _listed.end()};
}

std::optional<std::string> ContentFolder::ReadFile(const std::string& key)
{
    if (!_listed.contains(key))
    {
        return std::nullopt;
    }
    std::ifstream file(_root / std::filesystem::path(key), std::ios::binary);
    if (!file)
    {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
    {
        return std::nullopt;
    }
    return bytes;
}

ContentOverlay::ContentOverlay(std::shared_ptr<IContentStorage> under,
                               std::map<std::string, std::string> files)
    : _under(std::move(under))
    , _files(std::move(files))
{
}

std::vector<std::string> ContentOverlay::ListFiles()
{
    std::vector<std::string> keys = _under->ListFiles();
    // Replaced keys are dropped first, so a key held in both places is listed once.
    std::erase_if(keys, [this](const std::string& key) { return _files.contains(key); });
    for (const auto& [key, bytes] : _files)
    {
        keys.push_back(key);
    }
    return keys;
}

std::optional<std::string> ContentOverlay::ReadFile(const std::string& key)
{
    const auto found = _files.find(key);
    return found != _files.end() ? std::optional(found->second) : _under->ReadFile(key);
}

}  // namespace Engine::Assets
