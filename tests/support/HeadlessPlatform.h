#pragma once

#include <chrono>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Preferences.h"
#include "engine/tasks/Task.h"
#include "tests/support/HeadlessRuntime.h"

namespace Engine::Testing
{

// The platform services over a headless runtime: files whose persistent and working folders are
// both the temporary folder, the preferences store in it, application information and an HTTP
// client. The client goes before the runtime; a bed whose test runs a server resets `Http` first,
// so that no request outlives the server.
class HeadlessPlatform : public HeadlessRuntime
{
public:
    explicit HeadlessPlatform(std::string_view moduleName, float frame = 0.016f)
        : HeadlessRuntime(moduleName, frame)
    {
    }

    // Runs frames, a millisecond of real time apart, until `task` completes or `limit` of real
    // time passed (for work done on other threads, as HTTP is); whether it completed.
    template <class T>
    bool Finish(Task<T>& task, std::chrono::milliseconds limit = std::chrono::milliseconds(5000))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline)
        {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.IsCompleted();
    }

    FileSystem Files{Folder.Path(), Folder.Path()};
    Application App{Runtime.GetLoop()};
    Preferences Prefs{Folder.Path()};
    std::optional<HttpClient> Http{std::in_place, Runtime.GetLoop()};
};

}  // namespace Engine::Testing
