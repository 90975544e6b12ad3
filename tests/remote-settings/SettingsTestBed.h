#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Preferences.h"
#include "engine/tasks/Task.h"
#include "remote-settings/JsonDataProvider.h"
#include "tests/engine/platform/TempFolder.h"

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

// Built-in settings files by path without extension.
class MapTextResources final : public ITextResources
{
public:
    std::map<std::string, std::string, std::less<>> Files;
    std::optional<std::string> LoadText(std::string_view path) const override
    {
        const auto found = Files.find(path);
        return found == Files.end() ? std::nullopt : std::optional(found->second);
    }
};

// The platform a store needs, over a temporary persistent folder. The HTTP client is destroyed
// before the server helpers go, so no request outlives the test.
struct PlatformBed
{
    Engine::Testing::TempFolder Folder;
    Engine::Runtime Runtime;
    Engine::FileSystem Files{Folder.Path(), Folder.Path()};
    Engine::Application App{Runtime.GetLoop()};
    Engine::Preferences Prefs{Folder.Path()};
    std::optional<Engine::HttpClient> Http{std::in_place, Runtime.GetLoop()};

    PlatformBed() { App.SetVersion("1.9.3"); }

    // Runs frames until the task completes or five seconds of real time passed.
    template <class T>
    bool Finish(Engine::Task<T>& task, std::chrono::milliseconds limit = 5000ms)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline)
        {
            Runtime.Step(0.016f);
            std::this_thread::sleep_for(1ms);
        }
        return task.IsCompleted();
    }
};

}  // namespace Quorvane::RemoteSettings::Testing
