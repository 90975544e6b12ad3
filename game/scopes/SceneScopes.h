#pragma once

#include <span>

#include "game/scopes/SceneScope.h"

namespace Quorvane::Scopes
{

// The scope of the "home" scene. It registers nothing: once built, it starts the home bootstrap
// (HomeBootstrap.h) with its own resolver, and nothing awaits it.
class HomeScope : public TableScope<HomeScope>
{
public:
    static std::span<const ScopeStep<HomeScope>> Steps();
};

// The scope of a location's map scene. The map's own services join it with the map; until then
// it carries the scene injector and the map's music.
class MapScope : public TableScope<MapScope>
{
public:
    static std::span<const ScopeStep<MapScope>> Steps();
};

// The scope of a meta level scene.
class MetaGameplayScope : public TableScope<MetaGameplayScope>
{
public:
    static std::span<const ScopeStep<MetaGameplayScope>> Steps();
};

// The scope of the peg-and-ball mini-game scene.
class TumblaGameplayScope : public TableScope<TumblaGameplayScope>
{
public:
    static std::span<const ScopeStep<TumblaGameplayScope>> Steps();
};

// The scope of a comics scene.
class ComicsScope : public TableScope<ComicsScope>
{
public:
    static std::span<const ScopeStep<ComicsScope>> Steps();
};

}  // namespace Quorvane::Scopes
