#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Exceptions.h"
#include "game/common/LevelReferences.h"

namespace Quorvane::Services
{

class GameEventInfo;
class GameLocation;

// The kinds of location; GlobalContextService names them as its own members
// (GlobalContextService::CoreLevel and so on).
namespace LocationKinds
{

struct CoreLevel
{
    Common::LevelReference LevelReference;

    // "CoreLevel (" + the level's text + ")".
    std::string ToString() const { return "CoreLevel (" + LevelReference.ToString() + ")"; }
    bool operator==(const CoreLevel&) const = default;
};

struct MetaLevel
{
    Common::MetaLevelReference LevelReference;

    bool operator==(const MetaLevel&) const = default;
};

struct Map
{
    Common::MapReference MapReference;

    bool operator==(const Map&) const = default;
};

// Home has no scene address of its own: the engine loads it by the scene name "home".
struct Home
{
    bool operator==(const Home&) const = default;
};

// Equal only to one that holds the same reference object and the same event object.
struct EventScene
{
    std::shared_ptr<Common::EventSceneReference> EventSceneReference;
    std::shared_ptr<GameEventInfo> Event;

    bool operator==(const EventScene&) const = default;
};

// `NextLocation` is loaded when the comics end; none when the comics were set without one.
struct ComicsScene
{
    Common::ComicsReference ComicsReference;
    std::shared_ptr<const GameLocation> NextLocation;

    bool operator==(const ComicsScene& other) const;
};

}  // namespace LocationKinds

// Where the player is or is going: exactly one kind of location with its data. A value: copies
// are independent, equality compares kind and data, and it can be a key of a hash map.
class GameLocation
{
public:
    using Variant = std::variant<LocationKinds::CoreLevel, LocationKinds::MetaLevel, LocationKinds::Map,
                                 LocationKinds::Home, LocationKinds::EventScene, LocationKinds::ComicsScene>;

    // Home.
    GameLocation() = default;
    GameLocation(LocationKinds::CoreLevel value)
        : _value(std::move(value)) {}  // NOLINT: a kind is a location
    GameLocation(LocationKinds::MetaLevel value) : _value(std::move(value)) {}    // NOLINT
    GameLocation(LocationKinds::Map value) : _value(std::move(value)) {}          // NOLINT
    GameLocation(LocationKinds::Home value) : _value(value) {}                    // NOLINT
    GameLocation(LocationKinds::EventScene value) : _value(std::move(value)) {}   // NOLINT
    GameLocation(LocationKinds::ComicsScene value) : _value(std::move(value)) {}  // NOLINT

    static GameLocation Core(Common::LevelReference level)
    {
        return LocationKinds::CoreLevel{std::move(level)};
    }
    static GameLocation Meta(Common::MetaLevelReference level) { return LocationKinds::MetaLevel{level}; }
    static GameLocation OfMap(Common::MapReference map) { return LocationKinds::Map{std::move(map)}; }
    static GameLocation OfHome() { return LocationKinds::Home{}; }
    static GameLocation Event(std::shared_ptr<Common::EventSceneReference> reference,
                              std::shared_ptr<GameEventInfo> event)
    {
        return LocationKinds::EventScene{std::move(reference), std::move(event)};
    }
    static GameLocation Comics(Common::ComicsReference comics, GameLocation next)
    {
        return LocationKinds::ComicsScene{comics, std::make_shared<const GameLocation>(std::move(next))};
    }

    template <class Kind>
    bool Is() const
    {
        return std::holds_alternative<Kind>(_value);
    }

    // The data of the expected kind; throws InvalidOperationException naming both kinds when the
    // location is of another kind.
    template <class Kind>
    const Kind& As() const
    {
        if (const Kind* value = std::get_if<Kind>(&_value))
        {
            return *value;
        }
        throw Engine::InvalidOperationException("The location is " + KindName() + ", not " +
                                                KindName(Variant(std::in_place_type<Kind>)));
    }

    // Calls the one handler that takes this location's kind and returns its result; `handlers`
    // is one callable per kind (an overload set).
    template <class Handlers>
    decltype(auto) Match(Handlers&& handlers) const
    {
        return std::visit(std::forward<Handlers>(handlers), _value);
    }

    // "CoreLevel", "MetaLevel", "Map", "Home", "EventScene" or "ComicsScene".
    std::string KindName() const { return KindName(_value); }

    // The scene address of the kind's reference, even for an invalid reference. Throws
    // Engine::NotImplementedException for home, which has none.
    std::string TryGetScenePath() const;

    std::size_t GetHashCode() const;

    bool operator==(const GameLocation&) const = default;

private:
    static std::string KindName(const Variant& value);

    Variant _value{LocationKinds::Home{}};
};

// An overload set made of lambdas, for GameLocation::Match.
template <class... Fs>
struct Overloaded : Fs...
{
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace Quorvane::Services

template <>
struct std::hash<Quorvane::Services::GameLocation>
{
    std::size_t operator()(const Quorvane::Services::GameLocation& value) const
    {
        return value.GetHashCode();
    }
};
