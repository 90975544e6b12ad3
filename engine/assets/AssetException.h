#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Assets
{

// Why an asset operation failed.
enum class EAssetError
{
    // The address (or label) is not in the catalogue.
    UnknownAddress,
    // The asset's file, or one it depends on, cannot be read or holds errors, or the asset is not
    // of the type asked for.
    LoadFailed,
    // A dependency download failed.
    DownloadFailed,
    // A scene loaded but could not be built into objects.
    ActivationFailed,
};

// The failure of an asset operation, kept in the operation and thrown by awaiting it. The message
// names the address or label.
class AssetException : public std::runtime_error
{
public:
    AssetException(EAssetError kind, std::string key, const std::string& message)
        : std::runtime_error(message)
        , _kind(kind)
        , _key(std::move(key))
    {
    }

    EAssetError Kind() const { return _kind; }
    // The address or label the operation was asked for.
    const std::string& Key() const { return _key; }

private:
    EAssetError _kind;
    std::string _key;
};

}  // namespace Engine::Assets
