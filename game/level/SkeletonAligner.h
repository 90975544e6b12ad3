#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Quorvane::Services
{

// A layout aid for content: spreads items evenly along a drawn path. Nothing runs it while the
// game plays; content tooling (and tests) call Align.
class SkeletonAligner final : public Engine::Component
{
public:
    // Authored: the active children of PathContainer, in order, are the path's corners (their
    // local x and y); the active children of ContentContainer are the items.
    Engine::Ref<Engine::SceneObject> PathContainer;
    Engine::Ref<Engine::SceneObject> ContentContainer;

    // With L the path's length and n items, places item k at the path's point L / n x (k + 0.5)
    // along (local z 0), so each item sits in the middle of its share, and names it "{k:000}_Item"
    // ("000_Item", "001_Item", ...). Without either container or without items nothing changes.
    void Align();
};

}  // namespace Quorvane::Services
