/*
 * Checks that extracting an archive makes a folder hold exactly the archive's contents, or nothing
 * at all. Archives are built in memory with Zip::Create, extracted into a temporary folder, and
 * the resulting tree is compared with the expected one. The failing cases cover entries that point
 * outside the folder, special file types and damaged bytes; each must throw and leave the folder
 * present but empty.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Zip.h"
#include "tests/support/TempFolder.h"

namespace Engine
{
namespace
{

namespace fs = std::filesystem;

Bytes ToBytes(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// Lists paths relative to the folder, with a slash after directories. They are sorted because
// directory iteration has no fixed order. A missing folder makes the iterator throw, so a result
// also proves that the folder exists.
std::vector<std::string> TreeOf(const std::string& folder)
{
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        entries.push_back(fs::relative(entry.path(), folder).generic_string() +
                          (entry.is_directory() ? "/" : ""));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(ZipTest, ExtractReplacesTheFolderWithTheArchiveContents)
{
    Testing::TempFolder temp;
    const FileSystem files(temp.Path(), temp.Path());
    const std::string folder = temp / "pack.zip";
    // The stale file must be gone after extraction, which shows that the folder is replaced and
    // not merged.
    files.CreateDirectory(folder + "/Old");
    files.WriteAllText(folder + "/Old/Stale.json", "old");

    Bytes binary(70'000);
    for (std::size_t i = 0; i < binary.size(); ++i)
    {
        // The pattern repeats every 251 bytes, so the data compresses well and the size check
        // below can hold.
        binary[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    }
    // A name ending in a slash makes an empty folder. Sub/ and Sub/Deeper/ have no entry of their
    // own and must be created for their files.
    const auto archive = Zip::Create({
        {"LevelSettings.json", ToBytes("{\"Levels\": []}")},
        {"Empty/", {}},
        {"Sub/Deeper/Data.bin", binary},
        {"Sub/Note.txt", ToBytes("")},
    });
    Zip::ExtractToFolder(archive, folder);

    EXPECT_EQ(TreeOf(folder), (std::vector<std::string>{"Empty/", "LevelSettings.json", "Sub/", "Sub/Deeper/",
                                                        "Sub/Deeper/Data.bin", "Sub/Note.txt"}));
    EXPECT_EQ(files.ReadAllText(folder + "/LevelSettings.json"), "{\"Levels\": []}");
    EXPECT_EQ(files.ReadAllBytes(folder + "/Sub/Deeper/Data.bin"), binary);
    EXPECT_EQ(files.ReadAllText(folder + "/Sub/Note.txt"), "");
    EXPECT_LT(archive.size(), binary.size()) << "entries are compressed";

    Zip::ExtractToFolder(Zip::Create({}), folder);
    EXPECT_TRUE(TreeOf(folder).empty());
}

TEST(ZipTest, EntriesThatWouldLeaveTheFolderFailTheWholeExtraction)
{
    Testing::TempFolder temp;
    const std::string folder = temp / "cache/pack.zip";
    // Where most of the bad names would land if they were followed: beside the target folder.
    // Sub/../../outside.txt, for example, goes down one level and up two.
    const std::string outside = temp / "cache/outside.txt";
    struct Case
    {
        const char* Why;
        std::vector<ZipEntry> BadEntries;
    };
    const Case cases[] = {
        {"parent part", {{"../outside.txt", ToBytes("x")}}},
        {"parent part inside", {{"Sub/../../outside.txt", ToBytes("x")}}},
        {"absolute name", {{outside, ToBytes("x")}}},
        {"backslashes", {{"..\\outside.txt", ToBytes("x")}}},
        {"drive prefix", {{"C:/outside.txt", ToBytes("x")}}},
        {"link", {{"link", ToBytes(".."), S_IFLNK | 0777}}},
        {"file through a link",
         {{"link", ToBytes(".."), S_IFLNK | 0777}, {"link/outside.txt", ToBytes("x")}}},
        {"device entry", {{"device", {}, S_IFCHR | 0644}}},
        {"the folder itself as a file", {{".", ToBytes("x")}}},
    };
    for (const auto& c : cases)
    {
        // The good entry comes first, so an extraction that stopped halfway would leave it behind
        // and fail the empty-tree check.
        std::vector<ZipEntry> entries = {{"Good.json", ToBytes("{}")}};
        entries.insert(entries.end(), c.BadEntries.begin(), c.BadEntries.end());
        EXPECT_THROW(Zip::ExtractToFolder(Zip::Create(entries), folder), ZipException) << c.Why;
        EXPECT_TRUE(fs::is_directory(folder)) << c.Why;
        EXPECT_TRUE(TreeOf(folder).empty()) << c.Why;
        EXPECT_EQ(TreeOf(temp / "cache"), std::vector<std::string>{"pack.zip/"}) << c.Why;
    }
}

TEST(ZipTest, DamagedArchivesFailAndLeaveAnEmptyFolder)
{
    Testing::TempFolder temp;
    const std::string folder = temp / "pack.zip";
    auto archive = Zip::Create({{"Data.json", ToBytes(std::string(5000, 'z') + "end")}});
    auto truncated = archive;
    // A zip keeps its directory at the end, so the first half alone has none.
    truncated.resize(truncated.size() / 2);
    auto corrupted = archive;
    // The header's 30 bytes and the 9 of "Data.json" end at offset 38, so 41 is the third
    // compressed byte.
    corrupted[41] ^= 0xFF;  // inside the compressed data, behind the 30-byte header and the name

    for (const auto& bytes : {ToBytes(""), ToBytes("not a zip archive"), truncated, corrupted})
    {
        EXPECT_THROW(Zip::ExtractToFolder(bytes, folder), ZipException);
        EXPECT_TRUE(TreeOf(folder).empty());
    }
    // Duplicate names are refused when the archive is made, before any extraction.
    EXPECT_THROW(Zip::Create({{"Same", {}}, {"Same", {}}}), ZipException);
}

}  // namespace
}  // namespace Engine
