#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Engine
{

// The game's key-value preferences: text values by text key, kept in memory and written to one
// JSON file ("<folder>/preferences.json", an object of string members) on Save.
//
// The file is read once, at construction. A missing file gives an empty store (logged at Info, as
// on every first start); a file that cannot be opened gives an empty store and a warning, and is
// replaced by the next Save. A file that is not a store (not JSON, truncated, nested too deep, not
// a JSON object) holds the player's save, cohorts and id all the same: it is moved aside before
// anything can replace it, to "<file>.unreadable", and the store starts empty with an Error. A
// backup is never overwritten while there is room: a later unreadable file goes to the first free
// name of "<file>.unreadable.1" to ".9", and once all ten are taken to ".9" again, so the oldest
// copies and the newest survive. A key that does not hold text is dropped with a warning.
//
// Save replaces the file atomically: the new store goes to a temporary file in the same folder,
// is flushed to the disk, and is renamed over the old file, so a crash or power loss at any moment
// leaves either the old or the new store, never a mix.
//
// Not thread-safe: used from the main thread. Two stores on one folder do not see each other's
// changes; the last Save wins.
class Preferences
{
public:
    // Binds the store to `folder` (created on the first Save when missing) and loads it.
    explicit Preferences(std::string folder);

    bool HasKey(std::string_view key) const;
    // The value of `key`, or `defaultValue` (empty unless given) when the key is missing.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    // Removes the key; a missing key is fine.
    void DeleteKey(std::string_view key);

    // Writes the whole store to its file. On failure (folder not writable, disk full) logs an error,
    // keeps the previous file untouched and answers false; the values stay in memory.
    bool Save();

    // The store's file.
    const std::string& GetFilePath() const { return _filePath; }

private:
    void Load();
    // Moves the store's file to its backup name and logs why at Error.
    void KeepUnreadableFile(const std::string& reason);

    std::string _folder;
    std::string _filePath;
    std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace Engine
