/*
 * Builds the server address of one environment's data set from the configured base address.
 */
#include "remote-settings/EnvironmentSettings.h"

namespace Quorvane::RemoteSettings
{

const char* ToString(EEnvironment environment)
{
    switch (environment)
    {
        case EEnvironment::Development:
            return "Development";
        case EEnvironment::Stage:
            return "Stage";
        case EEnvironment::Production:
            return "Production";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Development";
}

std::string EnvironmentSettings::GetRemoteUrl() const
{
    if (DataServerURL.empty())
    {
        return {};
    }
    std::string url = DataServerURL;
    // Strips every trailing slash: "base//" with Stage gives "base/Stage".
    while (!url.empty() && url.back() == '/')
    {
        url.pop_back();
    }
    return url + "/" + ToString(Environment);
}

}  // namespace Quorvane::RemoteSettings
