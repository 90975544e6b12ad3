/*
 * Supplies plain records and one function that describes them to a type registry, so that tests
 * can read and write them by registered name. The records differ in what they ask of the registry:
 * inheritance, shared pointers, optional values, pre-filled collections and members reached
 * through methods. Call RegisterTestTypes on a registry before using these types with it; the
 * records themselves know nothing of the registry.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/data/DateTime.h"
#include "engine/data/OrderedMap.h"
#include "engine/data/TypeRegistry.h"

// Small records shaped like the game's data: a document with every kind of member, an abstract
// reward with derived kinds (one behind a second base, one two levels down), and settings records
// with polymorphic conditions.
namespace Engine::Data::Testing
{

enum class EFruit
{
    Apple,
    Pear,
    Plum,
};

// Abstract, so a pointer to it always refers to a derived kind or is null.
struct Reward
{
    virtual ~Reward() = default;
    virtual int Value() const = 0;
    int Amount = 0;
};

struct CoinReward : Reward
{
    // An Amount of 5 gives 5, or 10 when Doubled is set.
    int Value() const override { return Doubled ? 2 * Amount : Amount; }
    bool Doubled = false;
};

// Inherits Value unchanged, so Multiplier is stored but does not affect it: Amount 5 with
// Multiplier 10 still gives 5.
struct BigCoinReward final : CoinReward
{
    int Multiplier = 10;
};

struct Labelled
{
    virtual ~Labelled() = default;
    std::string Label;
};

// Labelled comes first, so the Reward part does not start at the object's address.
struct BasketReward final : Labelled, Reward
{
    int Value() const override { return Amount; }
    EFruit Fruit = EFruit::Apple;
};

struct Stats
{
    std::int64_t BestTicks = 0;
    float Speed = 0.5f;
};

// Pending and Claimed are shared pointers, so both may own the same reward; they start out null.
struct Profile
{
    std::string Name = "guest";
    std::vector<int> Scores;
    OrderedMap<EFruit, int> Basket;
    std::shared_ptr<Reward> Pending;
    std::shared_ptr<Reward> Claimed;
    DateTime LastSeen;
    Stats Record;
    std::optional<std::string> Nick;

    // Derived from Scores and registered with a getter alone, so there is no setter through which
    // a value could be stored.
    int ScoreCount() const { return static_cast<int>(Scores.size()); }
};

struct Chest
{
    std::vector<std::shared_ptr<Reward>> Rewards;
};

// Construction fills every collection, to show appending and replacing on read.
struct Defaults
{
    std::vector<int> Kept{1, 2};
    std::vector<int> Replaced{1, 2};
    OrderedMap<std::string, int> Counts{{"a", 1}, {"b", 2}};
    OrderedMap<std::string, int> Fresh{{"a", 1}};
    int Untouched = 42;
};

// Its tags are reached only through a getter and a setter.
class Badge
{
public:
    const std::vector<std::string>& GetTags() const { return _tags; }
    void SetTags(std::vector<std::string> tags)
    {
        // The argument is taken by value and moved in. The counter lets a test see that tags came
        // through the setter and how often.
        _tags = std::move(tags);
        ++SetCalls;
    }

    std::set<int> Seen;
    int SetCalls = 0;

private:
    std::vector<std::string> _tags{"new"};
};

// Next and Links own their targets, so nodes may be shared or form a cycle. A cycle keeps itself
// alive until one of its links is reset.
struct Node
{
    std::string Name;
    std::shared_ptr<Node> Next;
    std::vector<std::shared_ptr<Node>> Links;
};

struct Condition
{
    virtual ~Condition() = default;
    virtual bool Pass(int level) const = 0;
};

struct LevelCondition final : Condition
{
    // The bound is inclusive: with MinLevel 5, level 5 passes and level 4 does not.
    bool Pass(int level) const override { return level >= MinLevel; }
    int MinLevel = 0;
};

struct Rule
{
    std::string Id;
    EFruit Fruit = EFruit::Apple;
    float Weight = 0.0f;
    int Limit = 7;
    std::vector<std::shared_ptr<Condition>> Conditions;
    std::vector<std::vector<int>> Grid;
    // Optional, because Apple is the enumeration's zero value and could not stand for "no bonus".
    std::optional<EFruit> Bonus;
    DateTime Until;
};

struct DataVersion
{
    int Version = 0;
    // Unset is distinct from an empty string.
    std::optional<std::string> MinVersion;
};

// Describes every record above to the registry. Each base is registered ahead of the types that
// name it, and a derived type lists only its own members, leaving the inherited ones to Base.
inline void RegisterTestTypes(TypeRegistry& registry)
{
    registry.RegisterEnum<EFruit>("Tests.EFruit",
                                  {{EFruit::Apple, "Apple"}, {EFruit::Pear, "Pear"}, {EFruit::Plum, "Plum"}});
    registry.Register<Reward>("Tests.Reward").Field("Amount", &Reward::Amount);
    registry.Register<CoinReward>("Tests.CoinReward").Base<Reward>().Field("Doubled", &CoinReward::Doubled);
    registry.Register<BigCoinReward>("Tests.BigCoinReward")
        .Base<CoinReward>()
        .Field("Multiplier", &BigCoinReward::Multiplier);
    registry.Register<Labelled>("Tests.Labelled").Field("Label", &Labelled::Label);
    // Both bases are named, since a Reward pointer to this type differs from the address of the
    // whole object.
    registry.Register<BasketReward>("Tests.BasketReward")
        .Base<Labelled>()
        .Base<Reward>()
        .Field("Fruit", &BasketReward::Fruit);
    registry.Register<Stats>("Tests.Stats")
        .Field("BestTicks", &Stats::BestTicks)
        .Field("Speed", &Stats::Speed);
    registry.Register<Profile>("Tests.Profile")
        .Field("Name", &Profile::Name)
        .Field("Scores", &Profile::Scores)
        .Field("Basket", &Profile::Basket)
        .Field("Pending", &Profile::Pending)
        .Field("Claimed", &Profile::Claimed)
        .Field("LastSeen", &Profile::LastSeen)
        .Field("Record", &Profile::Record)
        .Field("Nick", &Profile::Nick)
        .Property("ScoreCount", &Profile::ScoreCount);
    registry.Register<Chest>("Tests.Chest").Field("Rewards", &Chest::Rewards);
    // ReplaceOnRead follows the field it marks, so it belongs to Replaced and Fresh but not to
    // Kept or Counts. Keep each pair together when reordering the chain.
    registry.Register<Defaults>("Tests.Defaults")
        .Field("Kept", &Defaults::Kept)
        .Field("Replaced", &Defaults::Replaced)
        .ReplaceOnRead()
        .Field("Counts", &Defaults::Counts)
        .Field("Fresh", &Defaults::Fresh)
        .ReplaceOnRead()
        .Field("Untouched", &Defaults::Untouched);
    // Tags goes through the getter and setter, while Seen is reached directly, so only Tags
    // changes SetCalls.
    registry.Register<Badge>("Tests.Badge")
        .Property("Tags", &Badge::GetTags, &Badge::SetTags)
        .Field("Seen", &Badge::Seen);
    registry.Register<Node>("Tests.Node")
        .Field("Name", &Node::Name)
        .Field("Next", &Node::Next)
        .Field("Links", &Node::Links);
    registry.Register<Condition>("Tests.Condition");
    registry.Register<LevelCondition>("Tests.LevelCondition")
        .Base<Condition>()
        .Field("MinLevel", &LevelCondition::MinLevel);
    registry.Register<Rule>("Tests.Rule")
        .Field("Id", &Rule::Id)
        .Field("Fruit", &Rule::Fruit)
        .Field("Weight", &Rule::Weight)
        .Field("Limit", &Rule::Limit)
        .Field("Conditions", &Rule::Conditions)
        .Field("Grid", &Rule::Grid)
        .Field("Bonus", &Rule::Bonus)
        .Field("Until", &Rule::Until);
    registry.Register<DataVersion>("Tests.DataVersion")
        .Field("Version", &DataVersion::Version)
        .Field("MinVersion", &DataVersion::MinVersion);
}

}  // namespace Engine::Data::Testing
