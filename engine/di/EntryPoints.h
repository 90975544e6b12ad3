#pragma once

namespace Engine::DI
{

// The container's entry points. A class registered with a scope that derives from one of these is
// detected at compile time; the scope creates it when it is built and calls it as below, always in
// registration order. Together with Engine::IDisposable (Dispose once, when the scope ends, in
// reverse order of creation) they are the whole lifecycle a service sees from its scope.

// Initialize runs once while the scope is built, after every entry point of the scope exists.
class IInitializable
{
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// PostInitialize runs once while the scope is built, after every Initialize of the scope.
class IPostInitializable
{
public:
    virtual ~IPostInitializable() = default;
    virtual void PostInitialize() = 0;
};

// Start runs once, in the loop's Start phase of the first frame after the scope was built.
class IStartable
{
public:
    virtual ~IStartable() = default;
    virtual void Start() = 0;
};

// Tick runs in the loop's Tick phase of every frame after the scope was built, until it is disposed.
class ITickable
{
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

// LateTick runs in the loop's LateTick phase of every frame after the scope was built, until it is
// disposed.
class ILateTickable
{
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

}  // namespace Engine::DI
