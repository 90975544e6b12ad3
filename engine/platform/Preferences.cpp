#include "engine/platform/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/JsonParser.h"

namespace Engine
{

namespace
{

constexpr const char* kFileName = "preferences.json";
constexpr const char* kTemporarySuffix = ".tmp";
constexpr const char* kBackupSuffix = ".unreadable";
// Backups of unreadable files kept at most: "<file>.unreadable", then ".unreadable.1" to ".9".
constexpr int kMaxBackups = 10;

std::string ErrnoText()
{
    return std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size())
    {
        const auto n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes `text` into a fresh file at `path` and waits until it is on the disk.
bool WriteDurably(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        return false;
    }
    if (!WriteAll(fd, text) || ::fsync(fd) != 0)
    {
        const int reason = errno;
        ::close(fd);
        errno = reason;
        return false;
    }
    return ::close(fd) == 0;
}

// Makes the rename itself durable: the folder's entry list is flushed like a file.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

Preferences::Preferences(std::string folder)
    : _folder(std::move(folder))
    , _filePath((std::filesystem::path(_folder) / kFileName).generic_string())
{
    Load();
}

bool Preferences::HasKey(std::string_view key) const
{
    return _values.find(key) != _values.end();
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto it = _values.find(key);
    return it != _values.end() ? it->second : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value)
{
    const auto it = _values.find(key);
    if (it != _values.end())
    {
        it->second = value;
    }
    else
    {
        _values.emplace(std::string(key), std::string(value));
    }
}

void Preferences::DeleteKey(std::string_view key)
{
    const auto it = _values.find(key);
    if (it != _values.end())
    {
        _values.erase(it);
    }
}

void Preferences::Load()
{
    std::ifstream stream(_filePath, std::ios::binary);
    if (!stream)
    {
        std::error_code error;
        if (std::filesystem::exists(_filePath, error))
        {
            Log::Warning("Preferences file '" + _filePath +
                         "' cannot be read; starting with empty preferences");
        }
        else
        {
            Log::Info("No preferences file at '" + _filePath + "' yet; starting with empty preferences");
        }
        return;
    }
    std::stringstream text;
    text << stream.rdbuf();
    stream.close();
    Data::JsonParseResult<nlohmann::json> parsed = Data::JsonParser::Parse<nlohmann::json>(text.str());
    if (parsed.Ok() && !parsed.Value.is_object())
    {
        parsed.Error = "not a JSON object";
    }
    if (!parsed.Ok())
    {
        KeepUnreadableFile(parsed.Error);
        return;
    }
    for (const auto& [key, value] : parsed.Value.items())
    {
        if (value.is_string())
        {
            _values.emplace(key, value.get<std::string>());
        }
        else
        {
            Log::Warning("Preferences key '" + key + "' does not hold text; it is dropped");
        }
    }
}

void Preferences::KeepUnreadableFile(const std::string& reason)
{
    std::string backup = _filePath + kBackupSuffix;
    std::error_code error;
    for (int copy = 1; copy < kMaxBackups && std::filesystem::exists(backup, error); ++copy)
    {
        backup = _filePath + kBackupSuffix + "." + std::to_string(copy);
    }
    std::filesystem::rename(_filePath, backup, error);
    if (error)
    {
        Log::Error("Preferences file '" + _filePath + "' is not a readable store (" + reason +
                   ") and cannot be kept aside: " + error.message() + "; starting with empty preferences");
        return;
    }
    Log::Error("Preferences file '" + _filePath + "' is not a readable store (" + reason + "); kept as '" +
               backup + "', starting with empty preferences");
}

bool Preferences::Save()
{
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values)
    {
        document[key] = value;
    }
    std::string text;
    try
    {
        text = document.dump(2);
    }
    catch (const nlohmann::json::type_error&)
    {
        Log::Warning("Preferences hold text that is not UTF-8; invalid bytes are saved as U+FFFD");
        text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    text.push_back('\n');

    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    const std::string temporaryPath = _filePath + kTemporarySuffix;
    if (error || !WriteDurably(temporaryPath, text) ||
        ::rename(temporaryPath.c_str(), _filePath.c_str()) != 0)
    {
        const std::string reason = error ? error.message() : ErrnoText();
        ::unlink(temporaryPath.c_str());
        Log::Error("Cannot save preferences to '" + _filePath + "': " + reason);
        return false;
    }
    SyncFolder(_folder);
    return true;
}

}  // namespace Engine
