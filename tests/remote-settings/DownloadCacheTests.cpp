/*
 * Runs a loopback HTTP server whose answers the tests change between steps, and checks how a zip
 * archive travels from it into a cache folder on disk. Each test starts a load or a provider read,
 * drives the task to its end through the test bed, then inspects the outcome, the files, the
 * request counts and the log. The request handlers and the test thread share the served content
 * and the hang flag under one mutex. Later steps build on the files and tags that earlier ones
 * left, so their order matters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>

#include "engine/core/Log.h"
#include "engine/platform/Zip.h"
#include "remote-settings/RemoteDataProviders.h"
#include "remote-settings/RemoteResourceReader.h"
#include "tests/remote-settings/SettingsTestBed.h"

namespace Quorvane::RemoteResources
{
namespace
{

using namespace std::chrono_literals;

// The archive travels as a string because that is what the HTTP response body takes; building it
// from an iterator range keeps embedded zero bytes.
std::string ZipOf(const std::vector<Engine::ZipEntry>& entries)
{
    const Engine::Bytes bytes = Engine::Zip::Create(entries);
    return std::string(bytes.begin(), bytes.end());
}

Engine::ZipEntry File(std::string name, const std::string& text)
{
    return {std::move(name), Engine::Bytes(text.begin(), text.end()), 0};
}

// A pack server: "/Production/pack.zip" answers `Pack` with `Tag` (304 to an If-None-Match of the
// tag), "/Production/DataVersion.json" answers `Version`; `Hang` makes every request wait.
class DownloadCacheTest : public ::testing::Test
{
protected:
    // Both routes are in place before the server starts. The handlers capture this fixture, so the
    // server has to stop before the fixture goes away, which TearDown does.
    void SetUp() override
    {
        auto& routes = _server.Routes();
        routes.Get("/Production/pack.zip",
                   [this](const httplib::Request& request, httplib::Response& response)
                   {
                       // A unique_lock is needed because the wait below releases the mutex;
                       // otherwise a hanging request would block Serve, the only way to end the
                       // hang.
                       std::unique_lock lock(_mutex);
                       // Counted before the hang and status branches, so requests that stall or
                       // fail count too. The method is part of the key, which keeps HEAD and GET
                       // apart.
                       _server.Hit(request.method + " pack.zip");
                       if (_hang)
                       {
                           _released.wait_for(lock, 10s, [this] { return !_hang; });
                       }
                       if (_status != 200)
                       {
                           response.status = _status;
                           return;
                       }
                       // An empty tag switches off both the header and the 304. Without this guard
                       // a request lacking If-None-Match, which reads as an empty string, would
                       // equal an empty tag and get a 304.
                       if (!_tag.empty())
                       {
                           response.set_header("ETag", _tag);
                           if (request.get_header_value("If-None-Match") == _tag)
                           {
                               response.status = 304;
                               return;
                           }
                       }
                       response.set_content(_pack, "application/zip");
                   });
        routes.Get("/Production/DataVersion.json",
                   [this](const httplib::Request&, httplib::Response& response)
                   {
                       std::lock_guard lock(_mutex);
                       if (_version.empty())
                       {
                           response.status = 404;
                           return;
                       }
                       response.set_content(_version, "application/json");
                   });
        _server.Start();
    }
    void TearDown() override
    {
        // The flag has to be cleared before the notify: a waiter that woke while it was still set
        // would go back to sleep and hold its thread for up to ten seconds.
        _bed.Http.reset();
        Serve(std::nullopt, std::nullopt, false);
        _released.notify_all();
        _server.Stop();
    }

    // A nullopt keeps the current pack or tag, while an empty tag string is a real value that
    // removes it. Hang and status do not persist: a call that omits them returns to no hang and
    // 200.
    void Serve(std::optional<std::string> pack, std::optional<std::string> tag, bool hang = false,
               int status = 200)
    {
        std::lock_guard lock(_mutex);
        if (pack)
        {
            _pack = *pack;
        }
        if (tag)
        {
            _tag = *tag;
        }
        _hang = hang;
        _status = status;
    }

    // The routes have single slashes, so a load reaches them only when the reader trims the
    // doubled one at the end.
    std::string Base() const { return _server.Url() + "/Production//"; }
    std::string CachePath(const std::string& path) const
    {
        return _bed.Folder / ("_RemoteResourceCache/" + path);
    }

    Engine::Task<ELoadOutcome> Load(RemoteResourceReader& reader) { return reader.LoadFile("pack.zip"); }

    Quorvane::RemoteSettings::Testing::PlatformBed _bed;
    Quorvane::RemoteSettings::Testing::LoopbackServer _server;
    // Guards the served state from _pack down to _status; _released is waited on with it.
    std::mutex _mutex;
    std::condition_variable _released;
    std::string _pack = ZipOf({File("A.json", "a1"), File("B.json", "b1"), File("sub/C.json", "c1")});
    // The quotes belong to the tag: the whole string is compared and stored, quotes included.
    std::string _tag = "\"v1\"";
    std::string _version = "{\"Version\": 8, \"MinVersion\": \"1.0\"}";
    bool _hang = false;
    int _status = 200;
};

// Each block makes a new reader, so what carries over comes from the files on disk and not from a
// reader's memory.
TEST_F(DownloadCacheTest, DownloadsRevalidatesReplacesAndKeepsTheCopy)
{
    Engine::ScopedLogCapture capture;
    {
        RemoteResourceReader reader(*_bed.Http, _bed.Files, Base());
        auto first = Load(reader);
        ASSERT_TRUE(_bed.Finish(first));
        EXPECT_EQ(first.GetResult(), ELoadOutcome::Downloaded);
        EXPECT_EQ(_server.Hits("GET pack.zip"), 1);
        // Only the top-level entries are listed, although sub/C.json is unpacked too, as the next
        // check shows.
        EXPECT_EQ(reader.ListFiles(), (std::set<std::string>{"pack.zip/A.json", "pack.zip/B.json"}));
        EXPECT_EQ(_bed.Files.ReadAllText(CachePath("pack.zip/sub/C.json")), "c1");
        EXPECT_EQ(_bed.Files.ReadAllText(CachePath("pack.zip.etag")), "\"v1\"");
    }
    {
        // Unchanged on the server: one HEAD with the tag, nothing written.
        _bed.Files.WriteAllText(CachePath("pack.zip/marker"), "kept");
        RemoteResourceReader reader(*_bed.Http, _bed.Files, Base());
        auto second = Load(reader);
        ASSERT_TRUE(_bed.Finish(second));
        EXPECT_EQ(second.GetResult(), ELoadOutcome::NotModified);
        EXPECT_EQ(_server.Hits("HEAD pack.zip"), 1);
        // Hit counts add up over the whole test, so 1 is still the GET of the first block.
        EXPECT_EQ(_server.Hits("GET pack.zip"), 1);
        EXPECT_TRUE(capture->Contains(Engine::ELogLevel::Info, "Cache check: 304"));
        // The marker is in none of the archives, so it survives only if the folder was not
        // replaced. The next block expects it gone.
        EXPECT_TRUE(_bed.Files.FileExists(CachePath("pack.zip/marker")));
    }
    {
        // Changed: the new archive replaces the folder, stale files go, the new tag replaces the old.
        Serve(ZipOf({File("A.json", "a2")}), "\"v2\"");
        RemoteResourceReader reader(*_bed.Http, _bed.Files, Base());
        auto third = Load(reader);
        ASSERT_TRUE(_bed.Finish(third));
        EXPECT_EQ(third.GetResult(), ELoadOutcome::Downloaded);
        EXPECT_EQ(_bed.Files.ReadAllText(CachePath("pack.zip/A.json")), "a2");
        EXPECT_FALSE(_bed.Files.FileExists(CachePath("pack.zip/B.json")));
        EXPECT_FALSE(_bed.Files.FileExists(CachePath("pack.zip/marker")));
        EXPECT_EQ(_bed.Files.ReadAllText(CachePath("pack.zip.etag")), "\"v2\"");
    }
    {
        // A 200 without a tag: the old tag belonged to the old content and goes.
        Serve(ZipOf({File("A.json", "a3")}), "");
        RemoteResourceReader reader(*_bed.Http, _bed.Files, Base());
        auto untagged = Load(reader);
        ASSERT_TRUE(_bed.Finish(untagged));
        EXPECT_EQ(_bed.Files.ReadAllText(CachePath("pack.zip/A.json")), "a3");
        // If "v2" stayed beside the a3 files, a server offering "v2" again would answer 304 and a3
        // would pass for that content.
        EXPECT_FALSE(_bed.Files.FileExists(CachePath("pack.zip.etag")));
    }
    {
        // Server down: the copy stays and is used.
        Serve(std::nullopt, std::nullopt, false, 500);
        RemoteResourceReader reader(*_bed.Http, _bed.Files, Base());
        auto down = Load(reader);
        ASSERT_TRUE(_bed.Finish(down));
        // The copy has no tag at this point, so falling back to it cannot depend on a tag file.
        EXPECT_EQ(down.GetResult(), ELoadOutcome::KeptAfterFailure);
        EXPECT_EQ(_bed.Files.ReadAllText(CachePath("pack.zip/A.json")), "a3");
        EXPECT_TRUE(capture->Contains(Engine::ELogLevel::Error, "Failed to download pack.zip: "));
    }
}

TEST_F(DownloadCacheTest, FailsWithoutACopyAndWhenARequestNeverAnswers)
{
    // Far below the ten seconds a hanging handler waits, so the client gives up first.
    _bed.Http->SetConnectTimeout(300ms);
    _bed.Http->SetTimeout(300ms);
    Engine::ScopedLogCapture capture;
    struct Case
    {
        const char* Name;
        bool Hang;
        int Status;
    };
    // The hanging case keeps status 200, so only the missing answer can fail it. The 500 before it
    // stores nothing, so both cases start without a copy.
    for (const Case& c : {Case{"server error", false, 500}, Case{"no answer", true, 200}})
    {
        Serve(std::nullopt, std::nullopt, c.Hang, c.Status);
        RemoteResourceReader reader(*_bed.Http, _bed.Files, Base());
        auto load = Load(reader);
        ASSERT_TRUE(_bed.Finish(load)) << c.Name;
        // GetResult rethrows the task's exception. Both causes give the same message; what went
        // wrong appears only in the log.
        try
        {
            load.GetResult();
            ADD_FAILURE() << c.Name;
        }
        catch (const Engine::IOException& error)
        {
            EXPECT_STREQ(error.what(), "Failed to load pack.zip and no cache available.") << c.Name;
        }
    }
    EXPECT_TRUE(
        capture->Contains(Engine::ELogLevel::Error, "Failed to download pack.zip: Operation timed out"));
}

TEST_F(DownloadCacheTest, BrokenOrEscapingArchiveLeavesThePreviousCopyAndTag)
{
    RemoteResourceReader reader(*_bed.Http, _bed.Files, Base());
    auto first = Load(reader);
    ASSERT_TRUE(_bed.Finish(first));
    Engine::ScopedLogCapture capture;
    // The good A.json comes before the escaping entry, so unpacking straight into the live folder
    // would overwrite "a1" before the bad entry was reached. The second text merely starts like a
    // zip.
    for (const std::string& pack : {ZipOf({File("A.json", "new"), File("../escaped.json", "x")}),
                                    std::string("PK\x03\x04 not an archive")})
    {
        Serve(pack, "\"bad\"");
        auto bad = Load(reader);
        ASSERT_TRUE(_bed.Finish(bad));
        EXPECT_EQ(bad.Status(), Engine::ETaskStatus::Faulted);
        EXPECT_EQ(_bed.Files.ReadAllText(CachePath("pack.zip/A.json")), "a1");
        // Storing "bad" would make the next check a 304 and present the old files as the new pack.
        // As "v1" stays, the second pass does not match and fetches its archive.
        EXPECT_EQ(_bed.Files.ReadAllText(CachePath("pack.zip.etag")), "\"v1\"");
        EXPECT_FALSE(_bed.Files.DirectoryExists(CachePath("pack.zip.unpacking")));
    }
    // One level up from the pack's folder is the cache root, checked next; this line checks the
    // folder above that.
    EXPECT_FALSE(_bed.Files.FileExists(_bed.Folder / "escaped.json"));
    EXPECT_FALSE(_bed.Files.FileExists(CachePath("escaped.json")));
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Error, "Cannot unpack zip archive: "), 2);
}

TEST_F(DownloadCacheTest, ServerPackProviderRefusesAnOlderStoredPackAndDropsA404Version)
{
    using Quorvane::RemoteSettings::RemoteServerPackDataProvider;
    // The pack carries its own version, 7, while the version route answers 8 from _version.
    Serve(ZipOf({File("A.json", "a1"), File("DataVersion.json", "{\"Version\": 7}")}), "\"v7\"");
    {
        RemoteServerPackDataProvider provider(*_bed.Http, _bed.Files, _server.Url() + "/Production");
        auto read = provider.GetData("A.json");
        ASSERT_TRUE(_bed.Finish(read));
        EXPECT_EQ(read.GetResult(), "a1");
    }
    // The server now reports 8 but its pack cannot be fetched: the stored pack (7) is not used.
    Serve(std::nullopt, "\"v8\"", false, 500);
    // The 500 affects only the pack route, so DataVersion.json still answers 8. Asking for the
    // version before the data is what tells this new provider that the stored 7 is too old.
    RemoteServerPackDataProvider provider(*_bed.Http, _bed.Files, _server.Url() + "/Production");
    auto version = provider.GetDataVersion();
    ASSERT_TRUE(_bed.Finish(version));
    EXPECT_EQ(version.GetResult().Version, 8);
    auto read = provider.GetData("A.json");
    ASSERT_TRUE(_bed.Finish(read));
    EXPECT_EQ(read.Status(), Engine::ETaskStatus::Faulted);

    {
        // Serve does not touch the version, so it is cleared here under the same mutex the handler
        // takes.
        std::lock_guard lock(_mutex);
        _version.clear();
    }
    Engine::ScopedLogCapture capture;
    // This provider has already seen 8, yet a 404 must fault and not repeat the remembered value.
    auto missing = provider.GetDataVersion();
    ASSERT_TRUE(_bed.Finish(missing));
    EXPECT_EQ(missing.Status(), Engine::ETaskStatus::Faulted);
    EXPECT_TRUE(capture->Contains(
        Engine::ELogLevel::Trace,
        "Failed to get data \"DataVersion.json\" from remote server: Failed to load data from " +
            _server.Url() + "/Production/DataVersion.json: HTTP/1.1 404"));
}

}  // namespace
}  // namespace Quorvane::RemoteResources
