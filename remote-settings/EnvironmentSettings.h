#pragma once

#include <string>

namespace Quorvane::RemoteSettings
{

// Which data set the game uses. The name of each value is a path segment of the built-in copy,
// of the settings cache and of the server address.
enum class EEnvironment
{
    Development = 0,
    Stage = 1,
    Production = 2,
};

// "Development", "Stage" or "Production".
const char* ToString(EEnvironment environment);

// Where the settings store takes its data from; given to the store at construction and kept.
struct EnvironmentSettings
{
    EEnvironment Environment = EEnvironment::Development;
    // Base address of the settings server; empty: the store has no server layer.
    std::string DataServerURL;

    // The environment's server address: empty without a base address; otherwise the base address
    // without its trailing "/", then "/" and the environment's name.
    std::string GetRemoteUrl() const;
};

}  // namespace Quorvane::RemoteSettings
