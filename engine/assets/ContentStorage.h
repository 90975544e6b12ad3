#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine::Assets
{

// Where the asset system reads content files. Files are named by keys: their paths relative to
// the content folder, "/"-separated. Only keys that the storage itself listed are ever read, so
// no text from elsewhere reaches a file path.
class IContentStorage
{
public:
    virtual ~IContentStorage() = default;

    // The keys of every content file.
    virtual std::vector<std::string> ListFiles() = 0;
    // The bytes of the file under `key`; empty when the key was not listed or the file cannot be
    // read.
    virtual std::optional<std::string> ReadFile(const std::string& key) = 0;
};

// The content folder on disk. Regular files only: links and other special files are not
// listed, so nothing outside the folder is reached through it.
class ContentFolder final : public IContentStorage
{
public:
    explicit ContentFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return _root; }

    // Walks the folder; a folder that does not exist lists nothing.
    std::vector<std::string> ListFiles() override;
    // Reads only keys of the latest listing.
    std::optional<std::string> ReadFile(const std::string& key) override;

private:
    std::filesystem::path _root;
    std::set<std::string> _listed;
};

// Another storage with some files held in memory: a file held here replaces the other storage's
// file of the same key, and the others read through. Keeps the other storage for its life.
class ContentOverlay : public IContentStorage
{
public:
    // `files`: key to bytes.
    ContentOverlay(std::shared_ptr<IContentStorage> under, std::map<std::string, std::string> files);

    // The other storage's keys that no file held here replaces, then the keys held here.
    std::vector<std::string> ListFiles() override;
    std::optional<std::string> ReadFile(const std::string& key) override;

private:
    std::shared_ptr<IContentStorage> _under;
    std::map<std::string, std::string> _files;
};

}  // namespace Engine::Assets
