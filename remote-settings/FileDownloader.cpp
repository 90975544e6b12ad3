/*
 * Asks the server whether a cached copy is still current and fetches a new one. The strings are
 * taken by value because a coroutine outlives the call that starts it and must own them across its
 * awaits.
 */
#include "remote-settings/FileDownloader.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"

namespace Quorvane::RemoteResources
{

Engine::Task<bool> FileDownloader::IsFileModified(Engine::HttpClient& http, std::string base,
                                                  std::string path, std::optional<std::string> tag)
{
    std::vector<Engine::HttpHeader> headers;
    // Without a tag the request carries no condition, so the server has no reason to answer 304.
    if (tag)
    {
        headers.push_back({"If-None-Match", *tag});
    }
    const Engine::HttpResponse response = co_await http.HeadAsync(base + "/" + path, std::move(headers));
    Engine::Log::Info("Cache check: " + std::to_string(response.StatusCode));
    // Errors such as 404 also count as modified, which leaves it to a following Download to report
    // the failure.
    co_return response.StatusCode != 304;
}

Engine::Task<DownloadResult> FileDownloader::Download(Engine::HttpClient& http, std::string base,
                                                      std::string path)
{
    Engine::HttpResponse response = co_await http.GetAsync(base + "/" + path);
    if (!response.IsSuccess())
    {
        Engine::Log::Error("Failed to download " + path + ": " + response.Error);
        co_return DownloadResult::Failure();
    }
    co_return DownloadResult::Success(std::move(response.Body), std::move(response.ETag));
}

}  // namespace Quorvane::RemoteResources
