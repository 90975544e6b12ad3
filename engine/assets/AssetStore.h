#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetOperation.h"
#include "engine/loop/Loop.h"

namespace Engine::Assets
{

// Switches for tests that make the asset system misbehave on purpose.
struct AssetFaults
{
    // Answered as absent: Exists gives 0, loads and downloads fail as unknown.
    std::set<std::string, std::less<>> MissingAddresses;
    // Their files cannot be read: loads of them (and of what depends on them) and downloads that
    // include them fail.
    std::set<std::string, std::less<>> FailingAddresses;
    // Downloads of these labels fail.
    std::set<std::string, std::less<>> FailingLabels;
    // Every download fails.
    bool FailDownloads = false;
    // Each file read and each download takes this many frames (at least 1), its progress moving
    // evenly.
    int OperationFrames = 1;
};

namespace Detail
{

// One asset of the store: loading, loaded or failed, and the loads that hold it.
struct AssetEntry
{
    enum class EState
    {
        Reading,
        Waiting,
        Loaded,
        Failed,
    };

    const CatalogueEntry* Location = nullptr;
    EState State = EState::Reading;
    int References = 0;
    std::int64_t StartFrame = 0;
    int Frames = 1;
    // Out of the store's table: unloaded, or failed.
    bool Dropped = false;
    std::optional<PreparedAsset> Prepared;
    // The loads of the assets this one refers to, held while it is loaded.
    std::vector<std::shared_ptr<LoadState>> Dependencies;
    Content::ResolvedAsset Asset;
    std::exception_ptr Failure;
};

// The loaded and loading assets of one asset system, with the reference counts of their loads.
// Shared with the loads only weakly, so a load that outlives the system releases nothing.
class AssetStore : public std::enable_shared_from_this<AssetStore>
{
public:
    AssetStore(Loop& loop, IContentStorage& storage, const Content::ComponentTypes& types);

    void SetCatalogue(AssetCatalogue catalogue) { _catalogue = std::move(catalogue); }
    const AssetCatalogue& Catalogue() const { return _catalogue; }
    AssetFaults& Faults() { return _faults; }
    const AssetLoader& Loader() const { return _loader; }
    std::int64_t Frame() const { return _loop.Time().FrameCount; }

    // The catalogue entry of `address`, unless a fault hides it.
    const CatalogueEntry* Find(std::string_view address) const;

    // A new load of `address`, holding one reference on its entry.
    std::shared_ptr<LoadState> Load(std::string_view address, AssetAcceptor acceptor);
    // A load under `key` that holds nothing and fails with `failure` in a later frame, as a load of
    // an unknown address does.
    std::shared_ptr<LoadState> FailedLoad(std::string_view key, AssetAcceptor acceptor,
                                          std::exception_ptr failure);
    // Takes one reference off `entry`; the last one unloads it.
    void DropReference(AssetEntry& entry);
    // Advances every entry that still has work and completes the loads that are due. Once per frame.
    void Process();
    // Ends every load still waiting as cancelled (the run is over; no frame will finish it).
    void CancelPending();

    bool IsLoaded(std::string_view address) const;
    int ReferenceCount(std::string_view address) const;

private:
    void Advance(AssetEntry& entry);
    void Read(AssetEntry& entry);
    void FinishIfReady(AssetEntry& entry);
    void FailEntry(AssetEntry& entry, std::exception_ptr failure);
    void CompleteLoads();
    float ProgressOf(const AssetEntry& entry) const;
    // Whether loading `from` already waits, through its dependencies, for `target`.
    bool Reaches(const AssetEntry& from, const AssetEntry& target) const;
    std::shared_ptr<LoadState> NewLoad(std::string_view address, AssetAcceptor acceptor);

    Loop& _loop;
    AssetLoader _loader;
    AssetCatalogue _catalogue;
    AssetFaults _faults;
    std::map<std::string, std::shared_ptr<AssetEntry>, std::less<>> _entries;
    // The entries still reading or waiting for their dependencies, the only ones Process advances;
    // dropped ones leave at the next Process.
    std::vector<std::shared_ptr<AssetEntry>> _working;
    std::vector<std::weak_ptr<LoadState>> _pending;
};

}  // namespace Detail

}  // namespace Engine::Assets
