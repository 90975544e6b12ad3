/*
 * Keeps claims in two maps that must agree: target to holder, which settles conflicts, and source
 * to its targets in claim order, which tells the latest. Each method updates both before OnChanged
 * fires, so subscribers see them matched.
 */
#include "game/entities/ClaimService.h"

#include <algorithm>

namespace Quorvane::Entities
{

void ClaimService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<ClaimService>().AsSelf();
}

bool ClaimService::TryPushClaim(const Engine::Object& source, const Engine::Object& target)
{
    const ObjectId sourceId = source.GetInstanceId();
    const ObjectId targetId = target.GetInstanceId();
    if (const auto holder = _targetToSource.find(targetId); holder != _targetToSource.end())
    {
        if (holder->second != sourceId)
        {
            return false;
        }
        // Moves the target to the back: a source holding A then B that pushes A again holds B, A,
        // and its next release frees A. The holder stays the same, so _targetToSource needs no
        // change.
        auto& targets = _sourceToTargets[sourceId];
        std::erase(targets, targetId);
        targets.push_back(targetId);
        return true;
    }
    _targetToSource.emplace(targetId, sourceId);
    _sourceToTargets[sourceId].push_back(targetId);
    OnChanged.OnNext(Engine::Unit{});
    return true;
}

bool ClaimService::ReleaseLatestClaim(const Engine::Object& source)
{
    const auto entry = _sourceToTargets.find(source.GetInstanceId());
    if (entry == _sourceToTargets.end() || entry->second.empty())
    {
        return false;
    }
    _targetToSource.erase(entry->second.back());
    entry->second.pop_back();
    // The notice comes last and the iterator is not used after it, so a subscriber may change the
    // claims.
    OnChanged.OnNext(Engine::Unit{});
    return true;
}

bool ClaimService::ReleaseAllBySource(const Engine::Object& source)
{
    const auto entry = _sourceToTargets.find(source.GetInstanceId());
    if (entry == _sourceToTargets.end())
    {
        return false;
    }
    // The targets are freed first, because erasing the entry destroys the list being walked.
    for (const ObjectId target : entry->second)
    {
        _targetToSource.erase(target);
    }
    _sourceToTargets.erase(entry);
    OnChanged.OnNext(Engine::Unit{});
    return true;
}

}  // namespace Quorvane::Entities
