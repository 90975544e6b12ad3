/*
 * Holds the two reads that settings sources share: the version file, and a plain HTTP download
 * that turns a failed response into an exception.
 */
#include "remote-settings/JsonDataProvider.h"

#include "engine/core/Exceptions.h"
#include "engine/platform/HttpClient.h"
#include "remote-settings/SettingsLog.h"

namespace Quorvane::RemoteSettings
{
namespace
{

const char* OutcomeName(const Engine::HttpResponse& response)
{
    if (response.IsSuccess())
    {
        return "Success";
    }
    // Code 0 means that no answer came; a code such as 404 is an answer that reports failure.
    return response.StatusCode == 0 ? "ConnectionError" : "ProtocolError";
}

}  // namespace

Engine::Task<DataVersion> ReadDataVersionFile(IJsonDataProvider& provider)
{
    // Goes through the virtual GetData, so each source finds the version file the same way as its
    // settings files.
    const std::optional<std::string> text = co_await provider.GetData("DataVersion.json");
    if (!text)
    {
        throw Engine::FormatException("DataVersion.json is missing");
    }
    co_return ParseDataVersion(*text);
}

Engine::Task<std::string> WebRequestHelper::Download(Engine::HttpClient& http, std::string url)
{
    SettingsLog::Trace("Downloading data from " + url);
    const Engine::HttpResponse response = co_await http.GetAsync(url);
    // Logged before the check, so that a failed download leaves its outcome in the trace too.
    SettingsLog::Trace("Downloaded data from " + url + " " + OutcomeName(response));
    if (!response.IsSuccess())
    {
        throw WebRequestException("Failed to load data from " + url + ": " + response.Error);
    }
    co_return response.Text();
}

}  // namespace Quorvane::RemoteSettings
