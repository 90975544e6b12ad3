#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/platform/FileSystem.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace Engine
{

enum class EHttpMethod
{
    Get,
    Head,
};

struct HttpHeader
{
    std::string Name;
    std::string Value;
};

struct HttpRequest
{
    EHttpMethod Method = EHttpMethod::Get;
    // An "http://" or "https://" address; other schemes fail the request.
    std::string Url;
    std::vector<HttpHeader> Headers;
    // Zero takes the client's setting.
    std::chrono::milliseconds ConnectTimeout{0};
    std::chrono::milliseconds Timeout{0};
};

struct HttpResponse
{
    // The final status code; 0 when no answer arrived.
    long StatusCode = 0;
    // The body as received (empty for HEAD), also for an error status.
    Bytes Body;
    // The response header "ETag" exactly as sent (quotes included); none when absent.
    std::optional<std::string> ETag;
    // Empty when the request succeeded. Otherwise the client's error text ("Couldn't connect to
    // server", "Operation timed out after ...") or, for a status of 400 or above, the server's
    // status line ("HTTP/1.1 404 Not Found").
    std::string Error;

    bool IsSuccess() const { return Error.empty(); }
    std::string Text() const { return std::string(Body.begin(), Body.end()); }
};

// HTTP requests on libcurl's multi interface, driven by the frame loop: each frame's Input phase
// moves every pending transfer on without blocking, and completions run there, on the main
// thread, never inside Send. Several requests run at once and finish in any order.
//
// Every request has a connect time-out and a total time-out (10 s and 30 s unless set on the
// client or the request), verifies TLS peers and host names, follows up to 5 redirects, and speaks
// only HTTP and HTTPS (also after a redirect). A failed request (no connection, a time-out, a
// status of 400 or above) is not raised: its response carries the error text.
//
// Each request comes in two forms: with a completion callback, or awaitable as a task of its
// response. Destroying the client aborts what is pending: those callbacks never run and those
// tasks end cancelled (a coroutine resumed by that must not send on this client). A completion,
// or a coroutine resumed by one, may send new requests, abort others and destroy the client. Not
// thread-safe: main thread only.
class HttpClient
{
public:
    using Completion = std::function<void(HttpResponse response)>;
    using RequestId = std::uint64_t;

    static constexpr std::chrono::milliseconds DefaultConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds DefaultTimeout{30'000};

    // `loop` must outlive the client.
    explicit HttpClient(Loop& loop);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::chrono::milliseconds GetConnectTimeout() const { return _connectTimeout; }
    std::chrono::milliseconds GetTimeout() const { return _timeout; }
    // Applies to requests sent afterwards; a time-out must be positive.
    void SetConnectTimeout(std::chrono::milliseconds timeout);
    void SetTimeout(std::chrono::milliseconds timeout);

    // Starts the request; `onComplete` runs once, from a later frame, with its response. Throws
    // ArgumentException for a header whose name or value holds a line break.
    RequestId Send(HttpRequest request, Completion onComplete);
    RequestId Get(std::string url, Completion onComplete);
    RequestId Head(std::string url, std::vector<HttpHeader> headers, Completion onComplete);

    // Drops a pending request: its completion will not run. An unknown or finished id is ignored.
    void Abort(RequestId id);

    // The awaitable forms. The task succeeds with the response once the request ended, also when
    // the request failed (the response says how). Cancelling `token` aborts the request and ends
    // the task cancelled at once; a token already cancelled sends nothing. Header errors throw
    // as in Send.
    Task<HttpResponse> SendAsync(HttpRequest request, CancellationToken token = {});
    Task<HttpResponse> GetAsync(std::string url, CancellationToken token = {});
    Task<HttpResponse> HeadAsync(std::string url, std::vector<HttpHeader> headers,
                                 CancellationToken token = {});

    // Requests sent and not yet completed or aborted.
    std::size_t PendingCount() const { return _transfers.size(); }

private:
    struct Transfer;
    struct TransferDeleter
    {
        void operator()(Transfer* transfer) const;
    };
    using TransferPtr = std::unique_ptr<Transfer, TransferDeleter>;

    void Poll();
    HttpResponse Finish(Transfer& transfer, int result);

    Loop& _loop;
    void* _multi = nullptr;  // the libcurl multi handle, kept opaque to spare users its header
    std::chrono::milliseconds _connectTimeout = DefaultConnectTimeout;
    std::chrono::milliseconds _timeout = DefaultTimeout;
    RequestId _nextId = 1;
    std::unordered_map<RequestId, TransferPtr> _transfers;
    // Finished in this poll and not yet delivered; Abort takes an id out of here too.
    std::unordered_set<RequestId> _delivering;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _closing = false;
    Loop::HandlerRegistration _pollRegistration;
};

}  // namespace Engine
