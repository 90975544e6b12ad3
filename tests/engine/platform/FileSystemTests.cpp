/*
 * Checks how paths are joined and compared, and how files and folders behave on a real disk. A
 * FileSystem takes two roots, a persistent data folder and a working folder, and relative paths
 * are resolved against the second. The disk tests put both roots in a TempFolder, away from real
 * data. Across them one rule holds: something missing is answered quietly, while an operation on
 * the wrong kind of entry throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Path.h"
#include "tests/support/TempFolder.h"

namespace Engine
{
namespace
{

TEST(PathTest, CombineAddsOneSlashUnlessTheFirstPartEndsWithOne)
{
    struct Case
    {
        const char* First;
        const char* Second;
        const char* Expected;
    };
    // Joining is plain text work that never tidies its input. Double slashes stay, which also
    // keeps the "//" of a URL whole, and a second part that starts with a slash does not replace
    // the first, as it would with std::filesystem::path. An empty first part adds no slash, since
    // that would make a relative path absolute.
    const Case cases[] = {
        {"RemoteSettings", "Production", "RemoteSettings/Production"},
        {"cache/", "pack.zip", "cache/pack.zip"},
        {"cache//", "pack.zip", "cache//pack.zip"},
        {"cache", "/etc/passwd", "cache//etc/passwd"},
        {"", "Walkthroughs", "Walkthroughs"},
        {"http://127.0.0.1:8080", "DataVersion.json", "http://127.0.0.1:8080/DataVersion.json"},
        {"pack.zip", "Sub/File.json", "pack.zip/Sub/File.json"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Path::Combine(c.First, c.Second), c.Expected) << c.First << " + " << c.Second;
    }
}

TEST(FileSystemTest, RelativePathsAreTakenBetweenNormalisedFullPaths)
{
    const FileSystem files("/data/persistent", "/data/work");
    struct Case
    {
        const char* Base;
        const char* Path;
        const char* Expected;
    };
    // Both sides are made full before they are compared: "cache" becomes "/data/work/cache", and
    // "a/../b" shrinks to "b". A base equal to the path gives ".", and a path outside the base
    // climbs with "..".
    const Case cases[] = {
        {"/data/cache", "/data/cache/pack.zip/Levels.json", "pack.zip/Levels.json"},
        {"/data/cache/", "/data/cache/a", "a"},
        {"/data/cache", "/data/cache", "."},
        {"/data/cache", "/data/other/x", "../other/x"},
        {"cache", "/data/work/cache/a/../b", "b"},
        {"/data/work", "Recordings/r.json", "Recordings/r.json"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(files.GetRelativePath(c.Base, c.Path), c.Expected) << c.Base << " -> " << c.Path;
    }
    EXPECT_EQ(files.Resolve("Recordings/r.json"), "/data/work/Recordings/r.json");
    EXPECT_EQ(files.Resolve("/elsewhere/x"), "/elsewhere/x");
}

TEST(FileSystemTest, ReadsWritesListsAndDeletesUnderItsRoots)
{
    Testing::TempFolder temp;
    const FileSystem files(temp / "persistent", temp.Path());

    const std::string cache = Path::Combine(files.GetPersistentDataPath(), "_Cache/pack.zip");
    EXPECT_FALSE(files.DirectoryExists(cache));
    // Makes the missing "_Cache" parent as well. The repeat shows that an existing folder is no
    // error.
    files.CreateDirectory(cache);
    files.CreateDirectory(cache);
    ASSERT_TRUE(files.DirectoryExists(cache));
    EXPECT_FALSE(files.FileExists(cache));

    // The zero bytes and 0xFF would be cut off or changed if the content passed through C strings
    // or text conversion.
    const Bytes binary = {0, 1, 0xFF, 0, 'x'};
    files.WriteAllBytes(cache + "/b.bin", binary);
    files.WriteAllText(cache + "/a.json", "a long first version");
    // Shorter on purpose: without truncation the file would read "shortg first version".
    files.WriteAllText(cache + "/a.json", "short");
    files.CreateDirectory(cache + "/Sub");
    files.WriteAllText(cache + "/Sub/inner.json", "{}");
    // A relative path lies under the working folder, not the process's current folder.
    files.WriteAllText("Recording.json", "[]");

    EXPECT_EQ(files.ReadAllBytes(cache + "/b.bin"), binary);
    EXPECT_EQ(files.ReadAllText(cache + "/a.json"), "short");
    EXPECT_EQ(files.ReadAllText(temp / "Recording.json"), "[]");
    EXPECT_TRUE(files.FileExists("Recording.json"));
    // A missing file answers nullopt, which keeps it apart from an empty one.
    EXPECT_EQ(files.ReadAllText(cache + "/missing.json"), std::nullopt);
    // The list is sorted by name although b.bin was written first. It holds full paths and leaves
    // out both the subfolder and the file within it.
    EXPECT_EQ(files.ListFiles(cache), (std::vector<std::string>{cache + "/a.json", cache + "/b.bin"}));
    EXPECT_TRUE(files.ListFiles(cache + "/none").empty());

    files.DeleteFile(cache + "/a.json");
    files.DeleteFile(cache + "/a.json");
    EXPECT_FALSE(files.FileExists(cache + "/a.json"));
    // The folder still holds files and a subfolder, so deletion has to work through its whole
    // content. The second call finds nothing and stays quiet.
    files.DeleteDirectory(Path::Combine(files.GetPersistentDataPath(), "_Cache"));
    files.DeleteDirectory(Path::Combine(files.GetPersistentDataPath(), "_Cache"));
    EXPECT_FALSE(files.DirectoryExists(Path::Combine(files.GetPersistentDataPath(), "_Cache")));
    EXPECT_TRUE(files.DirectoryExists(files.GetPersistentDataPath()));
}

TEST(FileSystemTest, RefusedOperationsThrowWhileMissingFilesDoNot)
{
    Testing::TempFolder temp;
    const FileSystem files(temp.Path(), temp.Path());
    files.CreateDirectory("folder");
    files.WriteAllText("file", "x");

    // Writing does not create missing folders; the caller has to do that first.
    EXPECT_THROW(files.WriteAllText("no-such-folder/file", "x"), IOException);
    EXPECT_THROW(files.WriteAllText("folder", "x"), IOException);
    EXPECT_THROW(files.ReadAllText("folder"), IOException);
    EXPECT_THROW(files.DeleteFile("folder"), IOException);
    EXPECT_THROW(files.DeleteDirectory("file"), IOException);
    EXPECT_THROW(files.CreateDirectory("file/sub"), IOException);
    EXPECT_NO_THROW(files.DeleteFile("missing"));
    EXPECT_NO_THROW(files.DeleteDirectory("missing"));
}

}  // namespace
}  // namespace Engine
