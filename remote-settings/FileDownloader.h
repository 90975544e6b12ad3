#pragma once

#include <optional>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/tasks/Task.h"

namespace Engine
{
class HttpClient;
}

namespace Quorvane::RemoteResources
{

// What a download gave.
struct DownloadResult
{
    bool IsSuccess = false;
    Engine::Bytes Content;
    // The response's "ETag" exactly as sent; none when absent.
    std::optional<std::string> ETag;

    static DownloadResult Success(Engine::Bytes content, std::optional<std::string> tag)
    {
        return {true, std::move(content), std::move(tag)};
    }
    static DownloadResult Failure() { return {}; }
};

// The two requests of the download cache, to base + "/" + path. Both run under the HTTP client's
// connect and total time-outs, so a server that never answers ends as a failed request. Failures
// are answered, never raised. `http` must outlive the awaitables.
class FileDownloader
{
public:
    // A HEAD request with "If-None-Match" set to the tag when there is one; true unless the
    // answer is 304 (a request without an answer counts as code 0, so modified). Logs
    // "Cache check: " + the code at Info.
    static Engine::Task<bool> IsFileModified(Engine::HttpClient& http, std::string base, std::string path,
                                             std::optional<std::string> tag);
    // A GET; on failure logs the error "Failed to download " + path + ": " + the client's error.
    static Engine::Task<DownloadResult> Download(Engine::HttpClient& http, std::string base,
                                                 std::string path);
};

}  // namespace Quorvane::RemoteResources
