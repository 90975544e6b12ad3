#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Bench
{

// A fresh folder under the system's temporary folder for a benchmark's player data, removed with
// everything in it when the value goes.
struct DataFolder
{
    DataFolder() : Path(Make()) {}
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }

    std::filesystem::path Path;

private:
    static std::filesystem::path Make()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
        {
            throw std::runtime_error("Cannot create a data folder for the game");
        }
        return pattern;
    }
};

}  // namespace Bench
