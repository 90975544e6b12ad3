#pragma once

#include <span>

#include "game/start-up/scopes/SceneScope.h"

namespace Quorvane::Scopes
{

// The scope of the "home" scene. It registers nothing: once built, it starts the home bootstrap
// (HomeBootstrap.h) with its own resolver, and nothing awaits it.
class HomeScope : public SceneScope
{
public:
    static std::span<const ScopeStep<HomeScope>> Steps();

protected:
    void Configure(Engine::DI::ContainerBuilder& builder) override;
};

// The scope of a location's map scene. The map's own services join it with the map; until then
// it carries the scene injector and the map's music.
class MapScope : public SceneScope
{
public:
    static std::span<const ScopeStep<MapScope>> Steps();

protected:
    void Configure(Engine::DI::ContainerBuilder& builder) override;
};

// The scope of a meta level scene.
class MetaGameplayScope : public SceneScope
{
public:
    static std::span<const ScopeStep<MetaGameplayScope>> Steps();

protected:
    void Configure(Engine::DI::ContainerBuilder& builder) override;
};

// The scope of the peg-and-ball mini-game scene.
class TumblaGameplayScope : public SceneScope
{
public:
    static std::span<const ScopeStep<TumblaGameplayScope>> Steps();

protected:
    void Configure(Engine::DI::ContainerBuilder& builder) override;
};

// The scope of a comics scene.
class ComicsScope : public SceneScope
{
public:
    static std::span<const ScopeStep<ComicsScope>> Steps();

protected:
    void Configure(Engine::DI::ContainerBuilder& builder) override;
};

}  // namespace Quorvane::Scopes
