/*
 * Runs HTTP transfers on one libcurl multi handle that the loop's Input phase polls. Send wraps a
 * request in a heap-allocated Transfer, adds its easy handle to the multi handle and stores it in
 * _transfers under a new id. Poll lets libcurl advance the transfers, whose callbacks collect body
 * and headers, then moves the finished ones into a local list and only afterwards runs their
 * completions. An id therefore moves from _transfers to _delivering and then out, and Abort looks
 * in both. The awaitable forms are Send with a completion that settles a task.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/Assert.h"
#include "engine/core/Exceptions.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/text/Trim.h"

namespace Engine
{

namespace
{

constexpr long kMaxRedirects = 5;

void InitializeCurlOnce()
{
    // libcurl's global state is set up once for the process and left for the process's end, since
    // clients come and go (every test makes its own).
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasLineBreak(const std::string& text)
{
    // A line break inside a name or value would end the header early and make the rest a header
    // line of its own.
    return text.find_first_of("\r\n") != std::string::npos;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The length test comes first because std::equal reads as many characters from the text as the
    // prefix has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) {
                          // std::tolower is undefined for negative values, which a plain char can
                          // hold, hence the casts. Case is ignored since HTTP header names are
                          // case-insensitive.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

CURLM* Multi(void* handle)
{
    return static_cast<CURLM*>(handle);
}

}  // namespace

// What one request needs until it ends. libcurl keeps raw pointers to this object, its error
// buffer and its header list, so it must stay at one address and outlive its use by the easy
// handle.
struct HttpClient::Transfer
{
    RequestId Id = 0;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    Completion OnComplete;
    Bytes Body;
    std::optional<std::string> ETag;
    std::string StatusLine;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};

    static size_t OnBody(char* data, size_t size, size_t count, void* user)
    {
        auto& transfer = *static_cast<Transfer*>(user);
        transfer.Body.insert(transfer.Body.end(), data, data + size * count);
        // Any other count than the one received makes libcurl fail the transfer.
        return size * count;
    }

    // Called once per header line of every response, redirects included: a status line starts a
    // new response, so only the final one's headers remain.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user)
    {
        auto& transfer = *static_cast<Transfer*>(user);
        // libcurl does not end the line with a null character, so the length has to come from the
        // arguments.
        const std::string_view line(data, size * count);
        if (StartsWithNoCase(line, "HTTP/"))
        {
            transfer.StatusLine = std::string(Trim(line, " \t\r\n"));
            transfer.ETag.reset();
        }
        else if (StartsWithNoCase(line, "ETag:"))
        {
            transfer.ETag = std::string(Trim(line.substr(5), " \t\r\n"));
        }
        return size * count;
    }
};

void HttpClient::TransferDeleter::operator()(Transfer* transfer) const
{
    // The easy handle goes first, as it still refers to the header list. Both libcurl calls accept
    // null, so a half-built transfer can be dropped too. A handle added to the multi handle must
    // have been removed from it before this runs.
    curl_easy_cleanup(transfer->Easy);
    curl_slist_free_all(transfer->Headers);
    delete transfer;
}

HttpClient::HttpClient(Loop& loop) : _loop(loop)
{
    InitializeCurlOnce();
    _multi = curl_multi_init();
    ENGINE_ASSERT(_multi != nullptr, "libcurl could not create a multi handle");
    _pollRegistration = _loop.AddHandler(
        EPhase::Input, [this] { Poll(); }, "HttpClient");
}

HttpClient::~HttpClient()
{
    // Set before anything is dropped, so that a coroutine resumed below hits the assertion in Send
    // instead of adding to a client that is going away.
    _closing = true;
    _pollRegistration.Remove();
    // Moved to a local first: code resumed while the transfers are dropped may call Abort or
    // PendingCount, and then finds an empty map, not one in the middle of being cleared.
    auto pending = std::move(_transfers);
    _transfers.clear();
    for (auto& [id, transfer] : pending)
    {
        curl_multi_remove_handle(Multi(_multi), transfer->Easy);
    }
    // Dropping the completions ends awaiting tasks cancelled, which resumes their coroutines here;
    // the client is still whole meanwhile, with nothing pending.
    pending.clear();
    curl_multi_cleanup(Multi(_multi));
}

void HttpClient::SetConnectTimeout(std::chrono::milliseconds timeout)
{
    if (timeout.count() <= 0)
    {
        throw ArgumentOutOfRangeException("A time-out must be positive.");
    }
    _connectTimeout = timeout;
}

void HttpClient::SetTimeout(std::chrono::milliseconds timeout)
{
    // Zero is refused because libcurl reads a total time-out of 0 as no limit, and in a request it
    // means the client's setting.
    if (timeout.count() <= 0)
    {
        throw ArgumentOutOfRangeException("A time-out must be positive.");
    }
    _timeout = timeout;
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion onComplete)
{
    ENGINE_ASSERT(!_closing, "HttpClient::Send called while the client is being destroyed");
    // All headers are checked before anything is created, so a throw leaves no transfer behind and
    // uses up no id.
    for (const auto& header : request.Headers)
    {
        if (HasLineBreak(header.Name) || HasLineBreak(header.Value) || header.Name.empty())
        {
            throw ArgumentException("An HTTP header needs a name and no line breaks.");
        }
    }
    TransferPtr transfer(new Transfer);
    transfer->Id = _nextId++;
    transfer->OnComplete = std::move(onComplete);
    transfer->Easy = curl_easy_init();
    ENGINE_ASSERT(transfer->Easy != nullptr, "libcurl could not create a transfer");
    for (const auto& header : request.Headers)
    {
        const std::string line = header.Name + ": " + header.Value;
        // The list copies the text, so the temporary line may go. The returned head has to be
        // stored, since the first append creates the list.
        transfer->Headers = curl_slist_append(transfer->Headers, line.c_str());
    }

    // A request's own value wins when positive: 5 s in the request beats 10 s in the client, while
    // 0 takes the 10 s.
    const auto connectTimeout = request.ConnectTimeout.count() > 0 ? request.ConnectTimeout : _connectTimeout;
    const auto timeout = request.Timeout.count() > 0 ? request.Timeout : _timeout;
    CURL* easy = transfer->Easy;
    // libcurl copies the URL, so it need not outlive this call; the header list and error buffer
    // are not copied.
    curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Keeps libcurl from using signals for time-outs, which does not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->ErrorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->Headers);
    if (request.Method == EHttpMethod::Head)
    {
        // Makes the request a HEAD and keeps libcurl from waiting for a body that will not come.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    }

    const auto code = curl_multi_add_handle(Multi(_multi), easy);
    ENGINE_ASSERT(code == CURLM_OK, "libcurl refused a new transfer");
    // Copied out now, because the pointer is null after the move below and the id is still to be
    // returned.
    const RequestId id = transfer->Id;
    _transfers.emplace(id, std::move(transfer));
    return id;
}

HttpClient::RequestId HttpClient::Get(std::string url, Completion onComplete)
{
    HttpRequest request;
    request.Url = std::move(url);
    return Send(std::move(request), std::move(onComplete));
}

HttpClient::RequestId HttpClient::Head(std::string url, std::vector<HttpHeader> headers,
                                       Completion onComplete)
{
    HttpRequest request;
    request.Method = EHttpMethod::Head;
    request.Url = std::move(url);
    request.Headers = std::move(headers);
    return Send(std::move(request), std::move(onComplete));
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request, CancellationToken token)
{
    if (token.IsCancellationRequested())
    {
        return Task<HttpResponse>::FromCanceled();
    }
    TaskCompletionSource<HttpResponse> source;
    Task<HttpResponse> task = source.GetTask();
    // The registration lives with the request's completion: it goes when the request completes or
    // is dropped (aborted, client destroyed), so a later cancel never reaches a gone client.
    auto registration = std::make_shared<CancellationRegistration>();
    // The completion captures a registration that is still empty, since registering needs the id
    // that Send returns. This works because completions run only from Poll, not inside Send.
    const RequestId id = Send(std::move(request),
                              [source, registration](HttpResponse response) mutable
                              {
                                  // Disposed before the task is settled, as settling can resume
                                  // code that cancels the token or destroys the client.
                                  registration->Dispose();
                                  source.TrySetResult(std::move(response));
                              });
    if (token.CanBeCanceled())
    {
        *registration = token.Register(
            [this, id, source]() mutable
            {
                // The request is dropped first, so code resumed by the cancelled task finds it
                // already gone.
                Abort(id);
                source.TrySetCanceled();
            });
    }
    return task;
}

Task<HttpResponse> HttpClient::GetAsync(std::string url, CancellationToken token)
{
    HttpRequest request;
    request.Url = std::move(url);
    return SendAsync(std::move(request), std::move(token));
}

Task<HttpResponse> HttpClient::HeadAsync(std::string url, std::vector<HttpHeader> headers,
                                         CancellationToken token)
{
    HttpRequest request;
    request.Method = EHttpMethod::Head;
    request.Url = std::move(url);
    request.Headers = std::move(headers);
    return SendAsync(std::move(request), std::move(token));
}

void HttpClient::Abort(RequestId id)
{
    // A request that finished in the current poll has left _transfers and waits only in this set;
    // erasing its id makes Poll skip its completion.
    _delivering.erase(id);
    const auto it = _transfers.find(id);
    if (it == _transfers.end())
    {
        return;
    }
    // Has to come before the erase, whose deleter cleans up the easy handle.
    curl_multi_remove_handle(Multi(_multi), it->second->Easy);
    _transfers.erase(it);
}

HttpResponse HttpClient::Finish(Transfer& transfer, int result)
{
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &status);
    // Can be 200 together with an error and a partial body, when the connection breaks after the
    // status line arrived.
    response.StatusCode = status;
    response.Body = std::move(transfer.Body);
    response.ETag = std::move(transfer.ETag);
    const auto code = static_cast<CURLcode>(result);
    if (code != CURLE_OK)
    {
        // The buffer starts zeroed, so an empty one means libcurl gave no details and its general
        // text for the code is used.
        response.Error = transfer.ErrorBuffer[0] != '\0' ? std::string(transfer.ErrorBuffer)
                                                         : std::string(curl_easy_strerror(code));
    }
    else if (status >= 400)
    {
        response.Error =
            transfer.StatusLine.empty() ? "HTTP status " + std::to_string(status) : transfer.StatusLine;
    }
    return response;
}

void HttpClient::Poll()
{
    if (_transfers.empty())
    {
        return;
    }
    int running = 0;
    curl_multi_perform(Multi(_multi), &running);

    // Holds what delivery needs once the transfer and its easy handle are gone.
    struct Done
    {
        RequestId Id;
        Completion OnComplete;
        HttpResponse Response;
    };
    std::vector<Done> done;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &queued))
    {
        if (message->msg != CURLMSG_DONE)
        {
            continue;
        }
        Transfer* finished = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &finished);
        // Read before the handle is removed, because removal invalidates the message.
        const int result = message->data.result;
        curl_multi_remove_handle(Multi(_multi), message->easy_handle);
        const auto it = _transfers.find(finished->Id);
        // Built before the erase below, which destroys the transfer: Finish still queries its easy
        // handle.
        Done entry{finished->Id, std::move(finished->OnComplete), Finish(*finished, result)};
        _transfers.erase(it);
        _delivering.insert(entry.Id);
        done.push_back(std::move(entry));
    }

    // Completions run after curl is done with this poll, so they may send, abort or destroy freely.
    const std::weak_ptr<bool> alive = _alive;
    for (auto& entry : done)
    {
        // Zero means an earlier completion aborted this one. If 4 and 5 finish together and 4's
        // completion aborts 5, then 5 is skipped. Taking the id out before the call also makes
        // aborting itself harmless.
        if (_delivering.erase(entry.Id) == 0)
        {
            continue;
        }
        if (entry.OnComplete)
        {
            entry.OnComplete(std::move(entry.Response));
        }
        // The completion may have destroyed the client and with it _alive. No member may be
        // touched then, so the loop stops and the remaining completions are dropped with the local
        // list.
        if (alive.expired())
        {
            return;
        }
    }
}

}  // namespace Engine
