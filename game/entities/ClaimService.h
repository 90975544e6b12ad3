#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreObject.h"

namespace Quorvane::Entities
{

// Which interactive object holds which other one: a source may hold several targets, oldest
// first, and a target has at most one holder. Objects are known by their instance ids, which no
// later object reuses, so a destroyed object's entries never pass to a new one.
class ClaimService final : public Core::CoreObject
{
public:
    // Registers the service as a singleton of the level scope, as itself.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // False, changing nothing, when another source holds `target`. When `source` holds it
    // already, it becomes the source's latest claim without a notice. Otherwise `source` takes it
    // as its latest claim and OnChanged fires. True in both of those cases.
    bool TryPushClaim(const Engine::Object& source, const Engine::Object& target);
    // Releases the latest claim of `source` and fires OnChanged; false when it holds none. The
    // source stays known with an empty list.
    bool ReleaseLatestClaim(const Engine::Object& source);
    // Releases every claim of `source` and forgets it, firing OnChanged (also when it held none);
    // false when the source is not known.
    bool ReleaseAllBySource(const Engine::Object& source);

    Engine::Subject<Engine::Unit> OnChanged;

private:
    using ObjectId = std::int64_t;

    std::map<ObjectId, std::vector<ObjectId>> _sourceToTargets;
    std::map<ObjectId, ObjectId> _targetToSource;
};

}  // namespace Quorvane::Entities
