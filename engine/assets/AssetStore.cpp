/*
 * Keeps one entry per address, shared by the loads that ask for it, and counts those loads as
 * references. Process moves each working entry from Reading through Waiting to Loaded or Failed,
 * then completes the loads whose entries have ended. An entry takes its dependencies through Load
 * like an outside caller, so it owns references on them, and dropping the last reference on an
 * asset can unload a whole chain. Callbacks and waiters run inside these calls and may start or
 * release loads, which is why lists are moved out before they are walked.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <utility>

#include "engine/assets/AssetException.h"

namespace Engine::Assets::Detail
{

namespace
{

// Used for dependencies, whose expected type is not known when they are requested. Finish checks
// the nested templates later.
bool AcceptAny(const Content::ResolvedAsset&, const Data::TypeRegistry&)
{
    return true;
}

std::exception_ptr LoadFailure(const std::string& address, const std::string& reason)
{
    return std::make_exception_ptr(
        AssetException(EAssetError::LoadFailed, address, "Could not load '" + address + "': " + reason));
}

// An exception_ptr can only be read by rethrowing it. `failure` must not be null, which holds for
// the failed dependencies this is called with.
std::string Describe(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "unknown failure";
    }
}

}  // namespace

AssetStore::AssetStore(Loop& loop, IContentStorage& storage, const Content::ComponentTypes& types)
    : _loop(loop)
    , _loader(storage, types)
{
}

// An address in the missing faults is hidden even if the catalogue has it, so direct loads and
// dependencies both see it as unknown.
const CatalogueEntry* AssetStore::Find(std::string_view address) const
{
    return _faults.MissingAddresses.contains(address) ? nullptr : _catalogue.Find(address);
}

// The store must be owned by a shared_ptr: otherwise weak_from_this gives an empty pointer, and
// releasing the load would never reach DropReference.
std::shared_ptr<LoadState> AssetStore::NewLoad(std::string_view address, AssetAcceptor acceptor)
{
    auto state = std::make_shared<LoadState>();
    state->Store = weak_from_this();
    state->Address = std::string(address);
    state->Registry = &_loader.Types().Registry();
    state->Acceptor = acceptor;
    state->RequestFrame = Frame();
    return state;
}

std::shared_ptr<LoadState> AssetStore::Load(std::string_view address, AssetAcceptor acceptor)
{
    const CatalogueEntry* location = Find(address);
    // An unknown address still gives a load, so the caller learns of it by the same route as other
    // failures, in a later frame.
    if (location == nullptr)
    {
        return FailedLoad(
            address, acceptor,
            std::make_exception_ptr(AssetException(EAssetError::UnknownAddress, std::string(address),
                                                   "No asset at address '" + std::string(address) + "'")));
    }
    std::shared_ptr<LoadState> state = NewLoad(address, acceptor);
    // Finds the entry or inserts a null one to be filled below. A second load of the same address
    // joins the entry in whatever state it is.
    std::shared_ptr<AssetEntry>& entry = _entries[state->Address];
    if (entry == nullptr)
    {
        entry = std::make_shared<AssetEntry>();
        entry->Location = location;
        entry->StartFrame = Frame();
        // At least one frame, so the file is not read in the frame of the request. ProgressOf also
        // divides by this.
        entry->Frames = std::max(1, _faults.OperationFrames);
        _working.push_back(entry);
    }
    ++entry->References;
    state->Entry = entry;
    // The list holds loads weakly, so waiting for completion does not keep a load alive once its
    // handles are gone.
    _pending.push_back(state);
    return state;
}

std::shared_ptr<LoadState> AssetStore::FailedLoad(std::string_view key, AssetAcceptor acceptor,
                                                  std::exception_ptr failure)
{
    std::shared_ptr<LoadState> state = NewLoad(key, acceptor);
    state->EarlyFailure = std::move(failure);
    _pending.push_back(state);
    return state;
}

// Takes one reference off and unloads the asset when none is left: of two loads, the first release
// changes only the count, the second frees the asset.
void AssetStore::DropReference(AssetEntry& entry)
{
    if (--entry.References > 0)
    {
        return;
    }
    // Kept alive to the end of this call: erasing it from the table may free it otherwise.
    std::shared_ptr<AssetEntry> keep;
    // The address may belong to a newer entry by now, because FailEntry takes a failed one out of
    // the table. Comparing pointers keeps this call from erasing its successor.
    if (const auto it = _entries.find(entry.Location->Address);
        it != _entries.end() && it->second.get() == &entry)
    {
        keep = std::move(it->second);
        _entries.erase(it);
    }
    // Tells Process to skip the entry, which its working list may still hold.
    entry.Dropped = true;
    entry.Prepared.reset();
    entry.Asset = {};
    // Releasing the dependencies may unload them in turn.
    auto dependencies = std::move(entry.Dependencies);
    entry.Dependencies.clear();
    dependencies.clear();
}

void AssetStore::Process()
{
    if (!_working.empty())
    {
        // Loads started meanwhile add to the member list and first advance in the next frame.
        auto working = std::exchange(_working, {});
        // In address order, as the table holds them: of two assets that refer to each other and
        // read in one frame, the later one is the one that fails.
        std::sort(working.begin(), working.end(),
                  [](const auto& a, const auto& b) { return a->Location->Address < b->Location->Address; });
        for (const auto& entry : working)
        {
            // Tested again for each entry, because advancing an earlier one can fail it and so
            // unload dependencies that are in this same list.
            if (!entry->Dropped)
            {
                Advance(*entry);
            }
        }
        for (auto& entry : working)
        {
            if (!entry->Dropped &&
                (entry->State == AssetEntry::EState::Reading || entry->State == AssetEntry::EState::Waiting))
            {
                _working.push_back(std::move(entry));
            }
        }
    }
    // Comes after the advancing, so a load completes in the frame its entry ends. A parent sees
    // that one frame later: requested in frame 10 with one frame of delay, it reads in 11, its
    // dependency reads and completes in 12, and the parent finishes in 13.
    CompleteLoads();
}

// The two tests are separate on purpose: a file without dependencies goes from Reading through
// Waiting to Loaded in one call.
void AssetStore::Advance(AssetEntry& entry)
{
    if (entry.State == AssetEntry::EState::Reading && Frame() - entry.StartFrame >= entry.Frames)
    {
        Read(entry);
    }
    if (entry.State == AssetEntry::EState::Waiting)
    {
        FinishIfReady(entry);
    }
}

void AssetStore::Read(AssetEntry& entry)
{
    const CatalogueEntry& location = *entry.Location;
    if (_faults.FailingAddresses.contains(location.Address))
    {
        FailEntry(entry, LoadFailure(location.Address, "the file cannot be read"));
        return;
    }
    std::vector<Content::ContentError> errors;
    PreparedAsset prepared = _loader.Prepare(location, errors);
    if (!errors.empty())
    {
        // The exception is built only for its text, which joins the errors into one message.
        FailEntry(entry, LoadFailure(location.Address, Content::ContentException(std::move(errors)).what()));
        return;
    }
    std::vector<std::string> requested;
    for (const Content::ContentDependency& dependency : prepared.Dependencies)
    {
        // A file may name one asset at several paths; it is loaded, and counted, once.
        if (std::find(requested.begin(), requested.end(), dependency.Address) != requested.end())
        {
            continue;
        }
        // Checked before Load so that the message can give the path of the reference. Failing
        // halfway also releases the dependencies already requested.
        if (Find(dependency.Address) == nullptr)
        {
            FailEntry(entry,
                      LoadFailure(location.Address, "at " + dependency.Path + ": no asset at address '" +
                                                        dependency.Address + "'"));
            return;
        }
        const auto existing = _entries.find(dependency.Address);
        // Refuses a reference that would close a ring, since its members would wait for each other
        // for good. If A was read first and requested B, then B naming A finds that A reaches B,
        // so B fails and A fails after it.
        if (dependency.Address == location.Address ||
            (existing != _entries.end() && Reaches(*existing->second, entry)))
        {
            FailEntry(entry,
                      LoadFailure(location.Address, "at " + dependency.Path + ": '" + dependency.Address +
                                                        "' depends on this asset in turn"));
            return;
        }
        requested.push_back(dependency.Address);
        // The load is kept in the entry, also after it has loaded, so the dependency stays loaded
        // as long as this asset does.
        entry.Dependencies.push_back(Load(dependency.Address, &AcceptAny));
    }
    entry.Prepared = std::move(prepared);
    entry.State = AssetEntry::EState::Waiting;
}

// Tried in each Process while the entry waits, building the table afresh. Dependencies are looked
// at in order, so a failed one is noticed only when those listed before it are done.
void AssetStore::FinishIfReady(AssetEntry& entry)
{
    Content::AssetTable dependencies;
    for (const auto& dependency : entry.Dependencies)
    {
        if (dependency->Status == EOperationStatus::Failed)
        {
            FailEntry(entry, LoadFailure(entry.Location->Address, Describe(dependency->Exception)));
            return;
        }
        if (!dependency->IsDone())
        {
            return;
        }
        dependencies.emplace(dependency->Address, dependency->Result);
    }
    std::vector<Content::ContentError> errors;
    // Happens once per entry: the prepared data is moved away, and both outcomes below leave the
    // Waiting state.
    Content::ResolvedAsset asset =
        _loader.Finish(*entry.Location, std::move(*entry.Prepared), std::move(dependencies), errors);
    entry.Prepared.reset();
    if (!errors.empty())
    {
        FailEntry(entry,
                  LoadFailure(entry.Location->Address, Content::ContentException(std::move(errors)).what()));
        return;
    }
    entry.Asset = std::move(asset);
    entry.State = AssetEntry::EState::Loaded;
}

// Ends the entry but leaves its reference count alone, because its loads still hold it.
// CompleteLoads passes them the failure, and each still drops its reference when released.
void AssetStore::FailEntry(AssetEntry& entry, std::exception_ptr failure)
{
    entry.State = AssetEntry::EState::Failed;
    entry.Failure = std::move(failure);
    entry.Prepared.reset();
    // Out of the table, so that a later load tries again; its loads still hold it and fail.
    std::shared_ptr<AssetEntry> keep;
    if (const auto it = _entries.find(entry.Location->Address);
        it != _entries.end() && it->second.get() == &entry)
    {
        keep = std::move(it->second);
        _entries.erase(it);
    }
    entry.Dropped = true;
    auto dependencies = std::move(entry.Dependencies);
    entry.Dependencies.clear();
    // Releases this entry's hold on its dependencies, which may unload them; those that other
    // loads use stay.
    dependencies.clear();
}

void AssetStore::CancelPending()
{
    // Completions resume their waiters at once, which may ask for more loads: take rounds until
    // nothing waits.
    while (!_pending.empty())
    {
        // The list taken here lives as long as the loop, while loads requested by resumed waiters
        // go into the emptied member for the next round.
        for (const auto& weak : std::exchange(_pending, {}))
        {
            const std::shared_ptr<LoadState> state = weak.lock();
            if (state != nullptr && !state->IsDone())
            {
                state->Fail(std::make_exception_ptr(
                    OperationCanceledException("The load of '" + state->Address + "' ended with the run")));
            }
        }
    }
}

void AssetStore::CompleteLoads()
{
    auto pending = std::move(_pending);
    _pending.clear();
    std::vector<std::weak_ptr<LoadState>> kept;
    for (const auto& weak : pending)
    {
        const std::shared_ptr<LoadState> state = weak.lock();
        if (state == nullptr || state->IsDone())
        {
            continue;
        }
        // A load never completes in the frame it was asked for, even if its asset is loaded
        // already: asked for in frame 10, it waits here until 11.
        if (Frame() <= state->RequestFrame)
        {
            kept.push_back(state);
            continue;
        }
        if (state->EarlyFailure)
        {
            state->Fail(state->EarlyFailure);
            continue;
        }
        if (state->Entry == nullptr)
        {
            continue;
        }
        const AssetEntry& entry = *state->Entry;
        if (entry.State == AssetEntry::EState::Failed)
        {
            state->Fail(entry.Failure);
        }
        else if (entry.State != AssetEntry::EState::Loaded)
        {
            state->ReportProgress(ProgressOf(entry));
            // Kept even if the progress callback has just released the load; the next pass then
            // finds it done and lets it go.
            kept.push_back(state);
        }
        else if (!state->Acceptor(entry.Asset, *state->Registry))
        {
            // Only this load fails. The entry stays loaded for others that ask for the right type.
            state->Fail(LoadFailure(
                state->Address,
                "its kind is " + std::string(ToString(entry.Location->Kind)) + ", not the type asked for"));
        }
        else
        {
            // Set before Succeed, which may resume waiters that read it at once.
            state->Result = entry.Asset;
            state->Succeed();
        }
    }
    // Loads asked for by the completions above were appended to the member list meanwhile.
    _pending.insert(_pending.begin(), kept.begin(), kept.end());
}

// Reading fills the first half and the dependencies the second. Two of four frames give 0.5 * 2 /
// 4 = 0.25; one finished dependency and one at 0.5 give 0.5 + 0.5 * 1.5 / 2 = 0.875. A failed
// dependency counts as finished.
float AssetStore::ProgressOf(const AssetEntry& entry) const
{
    switch (entry.State)
    {
        case AssetEntry::EState::Reading:
            return 0.5f * std::min(1.0f, static_cast<float>(Frame() - entry.StartFrame) /
                                             static_cast<float>(entry.Frames));
        case AssetEntry::EState::Waiting:
        {
            float sum = 0.0f;
            for (const auto& dependency : entry.Dependencies)
            {
                sum += dependency->IsDone() ? 1.0f : dependency->Progress;
            }
            return 0.5f + 0.5f * (entry.Dependencies.empty()
                                      ? 1.0f
                                      : sum / static_cast<float>(entry.Dependencies.size()));
        }
        case AssetEntry::EState::Loaded:
            return 1.0f;
        case AssetEntry::EState::Failed:
            return 0.0f;
    }
    return 0.0f;
}

// Searches depth first and compares entries by identity, not by address. It ends because Read
// refuses each reference that would close a ring.
bool AssetStore::Reaches(const AssetEntry& from, const AssetEntry& target) const
{
    if (&from == &target)
    {
        return true;
    }
    return std::any_of(from.Dependencies.begin(), from.Dependencies.end(),
                       [&](const auto& dependency)
                       { return dependency->Entry != nullptr && Reaches(*dependency->Entry, target); });
}

// Looks up without inserting. A failed entry has left the table, so it counts as not loaded.
bool AssetStore::IsLoaded(std::string_view address) const
{
    const auto it = _entries.find(address);
    return it != _entries.end() && it->second->State == AssetEntry::EState::Loaded;
}

// Counts handles' loads and those held by dependent assets alike. A failed entry gives 0 even
// while loads still hold it.
int AssetStore::ReferenceCount(std::string_view address) const
{
    const auto it = _entries.find(address);
    return it != _entries.end() ? it->second->References : 0;
}

}  // namespace Engine::Assets::Detail
