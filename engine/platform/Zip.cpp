#include "engine/platform/Zip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace Engine
{

namespace fs = std::filesystem;

namespace
{

struct ArchiveCloser
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct SourceFreer
{
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;
using SourcePtr = std::unique_ptr<zip_source_t, SourceFreer>;

// Owns a libzip error record for the length of one call.
class ZipError
{
public:
    ZipError() { zip_error_init(&_error); }
    ~ZipError() { zip_error_fini(&_error); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;

    zip_error_t* Get() { return &_error; }
    std::string Text() { return zip_error_strerror(&_error); }

private:
    zip_error_t _error;
};

[[noreturn]] void Fail(const std::string& message)
{
    throw ZipException(message);
}

struct PlannedEntry
{
    zip_uint64_t Index = 0;
    std::string Name;
    fs::path Target;
    bool IsFolder = false;
};

// Why `name` may not be unpacked, or empty when it may.
std::string CheckName(const std::string& name)
{
    if (name.empty())
    {
        return "empty name";
    }
    if (name.front() == '/')
    {
        return "absolute name";
    }
    if (name.size() >= 2 && name[1] == ':')
    {
        return "drive prefix";
    }
    if (name.find('\\') != std::string::npos)
    {
        return "backslash in name";
    }
    std::size_t start = 0;
    while (start <= name.size())
    {
        const auto end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0)
        {
            return "\"..\" in name";
        }
        start = end + 1;
    }
    return {};
}

// Why the entry's stored file kind may not be unpacked, or empty when it is a file or a folder.
std::string CheckKind(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
    {
        return "unreadable attributes";
    }
    if (system != ZIP_OPSYS_UNIX)
    {
        return {};
    }
    const auto type = (attributes >> 16) & S_IFMT;
    if (type == S_IFLNK)
    {
        return "link entry";
    }
    if (type != 0 && type != S_IFREG && type != S_IFDIR)
    {
        return "entry is not a file or folder";
    }
    return {};
}

bool IsInside(const fs::path& root, const fs::path& target)
{
    const auto relative = target.lexically_relative(root);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

std::vector<PlannedEntry> PlanEntries(zip_t* archive, const fs::path& root)
{
    const auto count = zip_get_num_entries(archive, 0);
    std::vector<PlannedEntry> plan;
    plan.reserve(static_cast<std::size_t>(count));
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i)
    {
        const char* rawName = zip_get_name(archive, i, ZIP_FL_ENC_RAW);
        if (rawName == nullptr)
        {
            Fail("Entry " + std::to_string(i) + " has no readable name: " + zip_strerror(archive));
        }
        PlannedEntry entry{i, rawName, {}, false};
        std::string reason = CheckName(entry.Name);
        if (reason.empty())
        {
            reason = CheckKind(archive, i);
        }
        entry.IsFolder = entry.Name.back() == '/';
        entry.Target = (root / entry.Name).lexically_normal();
        if (reason.empty() && !IsInside(root, entry.Target) && !(entry.IsFolder && entry.Target == root / ""))
        {
            reason = "resolves outside the folder";
        }
        if (!reason.empty())
        {
            Fail("Entry \"" + entry.Name + "\" refused: " + reason);
        }
        plan.push_back(std::move(entry));
    }
    return plan;
}

void WriteEntry(zip_t* archive, const PlannedEntry& entry, const fs::path& root)
{
    std::error_code error;
    const auto parent = entry.Target.parent_path();
    fs::create_directories(parent, error);
    // Links are refused, so nothing inside the folder can point out of it; this keeps it so even if
    // something else put one there meanwhile.
    if (error || !IsInside(root, fs::canonical(parent, error) / "x") || error)
    {
        Fail("Entry \"" + entry.Name +
             "\" cannot be placed: " + (error ? error.message() : "outside the folder"));
    }
    EntryPtr source(zip_fopen_index(archive, entry.Index, 0));
    if (!source)
    {
        Fail("Entry \"" + entry.Name + "\" cannot be opened: " + zip_strerror(archive));
    }
    const int fd = ::open(entry.Target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        Fail("Entry \"" + entry.Name + "\" cannot be written: " + std::strerror(errno));
    }
    char buffer[64 * 1024];
    std::string failure;
    for (;;)
    {
        const auto n = zip_fread(source.get(), buffer, sizeof(buffer));
        if (n < 0)
        {
            failure = std::string("cannot be read: ") + zip_file_strerror(source.get());
            break;
        }
        if (n == 0)
        {
            break;
        }
        if (::write(fd, buffer, static_cast<std::size_t>(n)) != n)
        {
            failure = std::string("cannot be written: ") + std::strerror(errno);
            break;
        }
    }
    if (::close(fd) != 0 && failure.empty())
    {
        failure = std::string("cannot be written: ") + std::strerror(errno);
    }
    if (!failure.empty())
    {
        Fail("Entry \"" + entry.Name + "\" " + failure);
    }
}

void ExtractInto(std::span<const std::uint8_t> bytes, const fs::path& root)
{
    // libzip reads zero bytes as an archive without entries; a download that came back empty is
    // not one.
    if (bytes.empty())
    {
        Fail("Cannot read the archive: no data");
    }
    ZipError error;
    SourcePtr source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, error.Get()));
    if (!source)
    {
        Fail("Cannot read the archive: " + error.Text());
    }
    ArchivePtr archive(zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, error.Get()));
    if (!archive)
    {
        Fail("Cannot read the archive: " + error.Text());
    }
    // The archive took its own reference on success; ours is released with `source`.
    zip_source_keep(source.get());

    for (const auto& entry : PlanEntries(archive.get(), root))
    {
        if (entry.IsFolder)
        {
            std::error_code folderError;
            fs::create_directories(entry.Target, folderError);
            if (folderError)
            {
                Fail("Entry \"" + entry.Name + "\" cannot be created: " + folderError.message());
            }
        }
        else
        {
            WriteEntry(archive.get(), entry, root);
        }
    }
}

// Deletes `folder` and creates it empty; answers its full path.
fs::path RecreateFolder(const std::string& folder)
{
    std::error_code error;
    fs::remove_all(folder, error);
    if (!error)
    {
        fs::create_directories(folder, error);
    }
    if (error)
    {
        Fail("Cannot prepare folder '" + folder + "': " + error.message());
    }
    return fs::canonical(folder);
}

Bytes ReadSource(zip_source_t* source)
{
    if (zip_source_open(source) != 0)
    {
        Fail("Cannot read the written archive");
    }
    zip_source_seek(source, 0, SEEK_END);
    const auto size = zip_source_tell(source);
    zip_source_seek(source, 0, SEEK_SET);
    Bytes bytes(static_cast<std::size_t>(std::max<zip_int64_t>(size, 0)));
    const auto read = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    if (read != static_cast<zip_int64_t>(bytes.size()))
    {
        Fail("Cannot read the written archive");
    }
    return bytes;
}

void AddEntry(zip_t* archive, const ZipEntry& entry)
{
    if (entry.Name.empty())
    {
        Fail("An entry needs a name");
    }
    const bool isFolder = entry.Name.back() == '/';
    zip_int64_t index;
    if (isFolder)
    {
        index = zip_dir_add(archive, entry.Name.c_str(), ZIP_FL_ENC_UTF_8);
    }
    else
    {
        zip_source_t* content = zip_source_buffer(archive, entry.Content.data(), entry.Content.size(), 0);
        index = content ? zip_file_add(archive, entry.Name.c_str(), content, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0 && content != nullptr)
        {
            zip_source_free(content);
        }
    }
    if (index < 0)
    {
        Fail("Cannot add entry \"" + entry.Name + "\": " + zip_strerror(archive));
    }
    const auto i = static_cast<zip_uint64_t>(index);
    if (!isFolder)
    {
        zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 9);
    }
    if (entry.UnixMode != 0)
    {
        zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, entry.UnixMode << 16);
    }
}

}  // namespace

namespace Zip
{

void ExtractToFolder(std::span<const std::uint8_t> archive, const std::string& folder)
{
    const auto root = RecreateFolder(folder);
    try
    {
        ExtractInto(archive, root);
    }
    catch (const ZipException&)
    {
        RecreateFolder(folder);
        throw;
    }
}

Bytes Create(const std::vector<ZipEntry>& entries)
{
    if (entries.empty())
    {
        // libzip writes nothing for an archive without entries; the empty archive is just its
        // end-of-central-directory record.
        Bytes empty(22, 0);
        empty[0] = 0x50;
        empty[1] = 0x4b;
        empty[2] = 0x05;
        empty[3] = 0x06;
        return empty;
    }
    ZipError error;
    SourcePtr buffer(zip_source_buffer_create(nullptr, 0, 0, error.Get()));
    if (!buffer)
    {
        Fail("Cannot create an archive: " + error.Text());
    }
    ArchivePtr archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, error.Get()));
    if (!archive)
    {
        Fail("Cannot create an archive: " + error.Text());
    }
    // Keep the buffer past zip_close, which releases the archive's reference.
    zip_source_keep(buffer.get());
    for (const auto& entry : entries)
    {
        AddEntry(archive.get(), entry);
    }
    if (zip_close(archive.get()) != 0)
    {
        Fail(std::string("Cannot write the archive: ") + zip_strerror(archive.get()));
    }
    archive.release();
    return ReadSource(buffer.get());
}

}  // namespace Zip

}  // namespace Engine
