#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "tests/remote-settings/MemoryTextResources.h"
#include "tests/support/HeadlessPlatform.h"

namespace Quorvane::RemoteSettings::Testing
{

using namespace std::chrono_literals;

// A settings server on 127.0.0.1 and a free port, on a thread of its own. Routes are set before
// Start; `Hits` counts requests per "METHOD path".
class LoopbackServer
{
public:
    httplib::Server& Routes() { return _server; }

    void Start()
    {
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!_server.is_running() && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(1ms);
        }
    }
    void Stop()
    {
        _server.stop();
        if (_thread.joinable())
        {
            _thread.join();
        }
    }
    ~LoopbackServer() { Stop(); }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

    void Hit(const std::string& what)
    {
        std::lock_guard lock(_mutex);
        ++_hits[what];
    }
    int Hits(const std::string& what)
    {
        std::lock_guard lock(_mutex);
        return _hits[what];
    }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::map<std::string, int> _hits;
};

// The platform a store needs, over a temporary persistent folder, for an application of version
// 1.9.3. The HTTP client is destroyed before the server helpers go, so no request outlives the
// test.
struct PlatformBed : Engine::Testing::HeadlessPlatform
{
    PlatformBed() : HeadlessPlatform("Quorvane") { App.SetVersion("1.9.3"); }
};

}  // namespace Quorvane::RemoteSettings::Testing
