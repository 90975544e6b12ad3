#pragma once

#include "game/data/DataObjects.h"

namespace Quorvane::Services
{

// The conditions that reward presets and shop slots carry in the remote data. Only their data
// lives here; the economy area gives them their checks.

// Base of a reward preset's conditions.
class RewardCondition
{
public:
    // Abstract: an object in the data must name its concrete type.
    virtual ~RewardCondition() = 0;
};

inline RewardCondition::~RewardCondition() = default;

// Always passes.
class RewardConditionAlwaysPass : public RewardCondition
{
};

// Passes while a running event asks for the item.
class RewardConditionIsAnyEventRequireItem : public RewardCondition
{
public:
    DataObjects::FromBalancy::ItemType Item = DataObjects::FromBalancy::ItemType::Coin;
};

// Base of a shop slot's conditions; `Inverse` negates the check's result.
class StoreCondition
{
public:
    // Abstract: an object in the data must name its concrete type.
    virtual ~StoreCondition() = 0;
    bool Inverse = false;
};

inline StoreCondition::~StoreCondition() = default;

// Passes for a player who has paid.
class IsPayingUserCondition : public StoreCondition
{
};

}  // namespace Quorvane::Services
