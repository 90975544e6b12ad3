/*
 * Exercises the HTTP client against an httplib server running in the same process. The server
 * answers on threads of its own, while request completions run on the test's thread when the
 * Runtime is stepped, so the tests send and then step frames until the answers are in.
 * PendingCount shows whether a finished, aborted or cancelled request was really dropped. SetUp
 * and TearDown keep a strict order, because a handler may still be waiting in "/hang" when a test
 * ends.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/HttpClient.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace Engine
{
namespace
{

using namespace std::chrono_literals;

// The quotes are part of the tag: HTTP sends entity tags quoted, and both sides compare the whole
// text.
const std::string kPackETag = "\"pack-v1\"";

// A settings server on 127.0.0.1 and a free port, on a thread of its own: "/DataVersion.json"
// as text, "/pack.zip" as bytes with an entity tag (304 when the request's If-None-Match holds
// it), "/hang" never answers until the fixture ends, anything else is 404.
class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Joined from pieces because a zero byte would end a plain literal. The zero and the 0xFF
        // show that the body travels as bytes and not as text.
        _pack = std::string("PK\x03\x04", 4) + std::string(1, '\0') + "binary\xFF";
        _server.Get("/DataVersion.json", [](const httplib::Request&, httplib::Response& response)
                    { response.set_content("{\"Version\": 3}", "application/json"); });
        _server.Get("/pack.zip",
                    [this](const httplib::Request& request, httplib::Response& response)
                    {
                        // Set before the tag is compared, so the 304 answer carries it as well.
                        response.set_header("ETag", kPackETag);
                        if (request.get_header_value("If-None-Match") == kPackETag)
                        {
                            response.status = 304;
                            return;
                        }
                        response.set_content(_pack, "application/zip");
                    });
        _server.Get("/hang",
                    [this](const httplib::Request&, httplib::Response& response)
                    {
                        std::unique_lock lock(_hangMutex);
                        // The predicate covers a release that came before the wait began, as well
                        // as false wake-ups. The 10 s limit keeps a worker from waiting for good.
                        _hangReleased.wait_for(lock, 10s, [this] { return _released; });
                        response.set_content("late", "text/plain");
                    });
        // Binding happens here, on the test's thread, so the port is known before Url builds an
        // address. Listening blocks until the server stops and therefore gets a thread.
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // The wait has a limit, so a server that does not start fails the test instead of hanging
        // it.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!_server.is_running() && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(_server.is_running());
    }

    void TearDown() override
    {
        // The client goes first: closing its kept-alive connections lets the server's workers end
        // at once instead of waiting out their keep-alive time.
        _client.reset();
        {
            // The flag changes under the mutex, so a handler cannot read it as false and then miss
            // the notification before it starts to wait.
            std::lock_guard lock(_hangMutex);
            _released = true;
        }
        // Has to come before the server is stopped and its thread joined, or a handler held in
        // "/hang" would delay both until its 10 s are over.
        _hangReleased.notify_all();
        _server.stop();
        // TearDown also runs when SetUp gave up at the port check. No thread was started then, and
        // joining one that is not joinable throws.
        if (_thread.joinable())
        {
            _thread.join();
        }
    }

    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    // Runs frames until `done` holds or `limit` of real time passed; answers whether it holds.
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            // The frame time is made up and the limit is real: each pass claims 16 ms but sleeps
            // only about one, which gives the server time to work.
            _runtime.Step(0.016f);
            std::this_thread::sleep_for(1ms);
        }
        // Asked once more, so a condition met by the very last frame still counts.
        return done();
    }

    // A port on 127.0.0.1 that nothing listens on: bound once to learn a free number, then closed.
    static int RefusedPort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Cleared to zero, which leaves the port at 0 and makes bind choose a free one;
        // getsockname then reads the choice back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        // The port is stored in network byte order and has to be turned into the host's before
        // use.
        return ntohs(address.sin_port);
    }

    // Stands above the client, which is built on its loop, and so is also destroyed after it.
    Runtime _runtime;
    // Optional so that TearDown, or a test, can destroy the client before the rest of the fixture.
    std::optional<HttpClient> _client{std::in_place, _runtime.GetLoop()};
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::string _pack;
    std::mutex _hangMutex;
    std::condition_variable _hangReleased;
    // Guarded by _hangMutex, as the handler reads it on a server thread.
    bool _released = false;
};

TEST_F(HttpClientTest, GetsTextAndBytesWithTheEntityTag)
{
    // The callbacks write to these by reference, so they must live until both answers are in. The
    // two requests are under way at the same time.
    std::optional<HttpResponse> version;
    std::optional<HttpResponse> pack;
    _client->Get(Url("/DataVersion.json"), [&](HttpResponse r) { version = std::move(r); });
    _client->Get(Url("/pack.zip"), [&](HttpResponse r) { pack = std::move(r); });
    ASSERT_TRUE(StepUntil([&] { return version && pack; }));

    EXPECT_TRUE(version->IsSuccess()) << version->Error;
    EXPECT_EQ(version->StatusCode, 200);
    EXPECT_EQ(version->Text(), "{\"Version\": 3}");
    // An answer without the header gives nullopt, not an empty tag.
    EXPECT_EQ(version->ETag, std::nullopt);

    EXPECT_TRUE(pack->IsSuccess()) << pack->Error;
    EXPECT_EQ(pack->Body, Bytes(_pack.begin(), _pack.end()));
    EXPECT_EQ(pack->ETag, kPackETag);
    EXPECT_EQ(_client->PendingCount(), 0u);
}

TEST_F(HttpClientTest, HeadAnswersTheStatusForTheGivenTag)
{
    struct Case
    {
        std::vector<HttpHeader> Headers;
        long Status;
    };
    // The client's own tag gets 304, an old tag or none gets 200. Head reaches the same server
    // handler as Get does.
    const Case cases[] = {
        {{{"If-None-Match", kPackETag}}, 304},
        {{{"If-None-Match", "\"pack-v0\""}}, 200},
        {{}, 200},
    };
    for (const auto& c : cases)
    {
        std::optional<HttpResponse> response;
        _client->Head(Url("/pack.zip"), c.Headers, [&](HttpResponse r) { response = std::move(r); });
        ASSERT_TRUE(StepUntil([&] { return response.has_value(); }));
        EXPECT_EQ(response->StatusCode, c.Status);
        // A 304 counts as success too: it tells the caller that the copy it holds is current.
        EXPECT_TRUE(response->IsSuccess()) << response->Error;
        EXPECT_TRUE(response->Body.empty());
    }
    // A line break in a value would start a header of its own. The call throws at once and does
    // not report it through the completion.
    EXPECT_THROW(
        _client->Head(Url("/pack.zip"), {{"If-None-Match", "x\r\nInjected: 1"}}, [](HttpResponse) {}),
        ArgumentException);
}

TEST_F(HttpClientTest, FailuresAnswerWithStatusAndErrorText)
{
    struct Case
    {
        std::string Url;
        long Status;
        std::string ErrorPart;
    };
    // A status of 0 means that no HTTP answer came, and the reason is in the error text. "onnect"
    // leaves out the first letter so that it matches either case.
    const Case cases[] = {
        {Url("/missing.json"), 404, "404 Not Found"},
        {"http://127.0.0.1:" + std::to_string(RefusedPort()) + "/DataVersion.json", 0, "onnect"},
        {"file:///etc/hostname", 0, "file"},
        {"not a url", 0, ""},
    };
    for (const auto& c : cases)
    {
        std::optional<HttpResponse> response;
        _client->Get(c.Url, [&](HttpResponse r) { response = std::move(r); });
        ASSERT_TRUE(StepUntil([&] { return response.has_value(); })) << c.Url;
        EXPECT_EQ(response->StatusCode, c.Status) << c.Url;
        EXPECT_FALSE(response->IsSuccess()) << c.Url;
        EXPECT_NE(response->Error.find(c.ErrorPart), std::string::npos) << c.Url << ": " << response->Error;
    }
}

TEST_F(HttpClientTest, ARequestThatNeverAnswersTimesOut)
{
    EXPECT_EQ(_client->GetConnectTimeout(), 10s);
    EXPECT_EQ(_client->GetTimeout(), 30s);

    // One request with its own short time-out, one with the client's: both end, neither waits
    // for the 30 s default.
    HttpRequest quick;
    quick.Url = Url("/hang");
    // A time-out set on the request takes the place of the client's, so the later SetTimeout is
    // meant for the second request only.
    quick.Timeout = 150ms;
    std::optional<HttpResponse> ownTimeout;
    _client->Send(quick, [&](HttpResponse r) { ownTimeout = std::move(r); });
    _client->SetTimeout(300ms);
    std::optional<HttpResponse> clientTimeout;
    _client->Get(Url("/hang"), [&](HttpResponse r) { clientTimeout = std::move(r); });

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(StepUntil([&] { return ownTimeout && clientTimeout; }, 3000ms));
    // Two seconds leave plenty of room above 300 ms on a slow machine, yet are far below the
    // default.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // Goes through pointers, so the two responses are not copied into the list.
    for (const auto* response : {&*ownTimeout, &*clientTimeout})
    {
        EXPECT_EQ(response->StatusCode, 0);
        EXPECT_NE(response->Error.find("timed out"), std::string::npos) << response->Error;
    }
    EXPECT_THROW(_client->SetTimeout(0ms), ArgumentOutOfRangeException);
}

TEST_F(HttpClientTest, CompletionsRunOnlyFromTheFrameLoop)
{
    std::vector<std::string> order;
    _client->Get(Url("/DataVersion.json"),
                 [&](HttpResponse)
                 {
                     order.push_back("first");
                     // A completion may send again; the new request completes on a later frame.
                     _client->Get(Url("/pack.zip"), [&](HttpResponse) { order.push_back("chained"); });
                 });
    const auto aborted =
        _client->Get(Url("/DataVersion.json"), [&](HttpResponse) { order.push_back("aborted"); });
    EXPECT_EQ(_client->PendingCount(), 2u);
    // Aborting drops the request at once and its completion never runs. The second call with the
    // same handle does nothing, so the count falls by one, not two.
    _client->Abort(aborted);
    _client->Abort(aborted);
    EXPECT_EQ(_client->PendingCount(), 1u);

    // Real time passes here but no frame does, so an answer that has already arrived must wait.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(order.empty()) << "nothing runs without a frame";
    // Two entries, not three: the aborted request adds none.
    ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "chained"}));

    bool ranAfterDestruction = false;
    {
        // Destroyed at the end of the block with its request still open. The frames that follow
        // would run the completion if the loop still held it.
        HttpClient shortLived(_runtime.GetLoop());
        shortLived.Get(Url("/hang"), [&](HttpResponse) { ranAfterDestruction = true; });
        _runtime.Step(0.016f);
    }
    _runtime.Step(0.016f, 3);
    EXPECT_FALSE(ranAfterDestruction);
}

// The addresses are taken by value so that they live in the coroutine's frame while it is
// suspended. The client and the log are references and have to outlive the task.
Task<void> FetchVersionThenCheckPack(HttpClient& client, std::string versionUrl, std::string packUrl,
                                     std::vector<std::string>& log)
{
    const HttpResponse version = co_await client.GetAsync(versionUrl);
    log.push_back(version.Text());
    std::vector<HttpHeader> headers = {{"If-None-Match", kPackETag}};
    const HttpResponse head = co_await client.HeadAsync(packUrl, std::move(headers));
    log.push_back(std::to_string(head.StatusCode));
}

TEST_F(HttpClientTest, AwaitedRequestsResumeFromTheLoop)
{
    std::vector<std::string> log;
    auto task = FetchVersionThenCheckPack(*_client, Url("/DataVersion.json"), Url("/pack.zip"), log);
    // The first await suspends the coroutine and hands the task back unfinished; it goes on only
    // when frames run.
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.Status(), ETaskStatus::Succeeded);
    EXPECT_EQ(log, (std::vector<std::string>{"{\"Version\": 3}", "304"}));
}

TEST_F(HttpClientTest, CancellingAnAwaitedRequestAbortsIt)
{
    CancellationTokenSource early;
    // The token is cancelled before the call, so the task comes back cancelled and nothing is
    // sent.
    early.Cancel();
    auto neverSent = _client->GetAsync(Url("/DataVersion.json"), early.Token());
    EXPECT_EQ(neverSent.Status(), ETaskStatus::Canceled);
    EXPECT_EQ(_client->PendingCount(), 0u);

    CancellationTokenSource source;
    auto hanging = _client->GetAsync(Url("/hang"), source.Token());
    // A few frames let the request get under way, so that the cancel below meets one in flight.
    _runtime.Step(0.016f, 3);
    EXPECT_FALSE(hanging.IsCompleted());
    source.Cancel();
    // The state changes within Cancel itself, without waiting for a frame, and the request leaves
    // the client at the same moment.
    EXPECT_EQ(hanging.Status(), ETaskStatus::Canceled);
    EXPECT_THROW(hanging.GetResult(), OperationCanceledException);
    EXPECT_EQ(_client->PendingCount(), 0u);

    // Once the request is done, its token no longer reaches the client.
    CancellationTokenSource late;
    auto finished = _client->GetAsync(Url("/DataVersion.json"), late.Token());
    ASSERT_TRUE(StepUntil([&] { return finished.IsCompleted(); }));
    // A late cancel must not turn a finished task into a cancelled one.
    late.Cancel();
    EXPECT_EQ(finished.Status(), ETaskStatus::Succeeded);

    CancellationTokenSource outliving;
    auto orphan = _client->GetAsync(Url("/hang"), outliving.Token());
    // Destroying the client cancels the tasks still waiting on it, so no coroutine is left
    // suspended for good. TearDown resets the client again, which does nothing when it is already
    // empty.
    _client.reset();
    EXPECT_EQ(orphan.Status(), ETaskStatus::Canceled);
    // The token outlives the client, so this cancel must not call into the destroyed object.
    outliving.Cancel();
}

}  // namespace
}  // namespace Engine
