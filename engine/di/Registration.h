#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Disposable.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/IInjectable.h"
#include "engine/di/IObjectResolver.h"

namespace Engine::DI
{

// Values bound to one registration by type. They are handed to that registration's construction
// only and win over the container's lookup of the same type.
class BoundParameters
{
public:
    template <typename P>
    void Set(std::shared_ptr<P> value)
    {
        ENGINE_ASSERT(value != nullptr, "A bound parameter needs a value");
        for (auto& [type, existing] : _values)
        {
            if (type == typeid(P))
            {
                existing = std::move(value);
                return;
            }
        }
        _values.emplace_back(typeid(P), std::move(value));
    }

    template <typename P>
    std::shared_ptr<P> Find() const
    {
        for (const auto& [type, value] : _values)
        {
            if (type == typeid(P))
            {
                return std::static_pointer_cast<P>(value);
            }
        }
        return nullptr;
    }

private:
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> _values;
};

// The parts of an instance the scope drives, found from its registered type at compile time. Empty
// pointers for the interfaces the type does not implement.
struct EntryPointSet
{
    std::shared_ptr<IInitializable> Initializable;
    std::shared_ptr<IPostInitializable> PostInitializable;
    std::shared_ptr<IStartable> Startable;
    std::shared_ptr<ITickable> Tickable;
    std::shared_ptr<ILateTickable> LateTickable;
    DisposablePtr Disposable;
};

// One registration in its type-erased form, as the scope stores it. The typed helpers of the
// builder (Register, RegisterInstance and the scene and bus forms) fill it; a scope owns its
// registrations and, with them, the instances they hold.
struct Registration
{
    using Caster = std::shared_ptr<void> (*)(const std::shared_ptr<void>& instance);
    using Factory =
        std::function<std::shared_ptr<void>(IObjectResolver& scope, const BoundParameters& bound)>;

    // A type the registration answers for, with the upcast from the instance's own type.
    struct Exposure
    {
        const std::type_info* Type;
        Caster Cast;
    };

    enum class EState
    {
        NotCreated,
        Creating,
        Created,
    };

    // The instance's own type: named in messages and in the resolution chain.
    const std::type_info* Type = nullptr;
    // Used when nothing else was exposed.
    Exposure Self{};
    std::vector<Exposure> Exposures;
    // Registered as itself only: never an entry point, created on first resolution.
    bool SelfOnly = false;
    // Obtained while the scope is built rather than on first resolution.
    bool CreateAtBuild = false;
    // The scope drives the instance's entry points and disposes it; false for instances handed in.
    bool Owned = false;

    // Makes the instance, resolving from the registering scope; empty when Instance is given.
    Factory Create;
    BoundParameters Parameters;
    EntryPointSet (*EntryPoints)(const std::shared_ptr<void>& instance) = nullptr;
    void (*Inject)(const std::shared_ptr<void>& instance, IObjectResolver& scope) = nullptr;
    // Undoes what Create made outside the instance (a scene object it created). Called once for
    // every instance Create returned: after its Dispose when the scope ends, or at once when its
    // injection fails.
    std::function<void(const std::shared_ptr<void>& instance)> Release;

    std::shared_ptr<void> Instance;
    EState State = EState::NotCreated;
};

namespace Detail
{

template <typename T, typename I>
std::shared_ptr<void> Upcast(const std::shared_ptr<void>& instance)
{
    return std::static_pointer_cast<I>(std::static_pointer_cast<T>(instance));
}

template <typename T>
constexpr bool HasCalledEntryPoints =
    std::is_base_of_v<IInitializable, T> || std::is_base_of_v<IPostInitializable, T> ||
    std::is_base_of_v<IStartable, T> || std::is_base_of_v<ITickable, T> ||
    std::is_base_of_v<ILateTickable, T>;

template <typename T>
EntryPointSet EntryPointsOf(const std::shared_ptr<void>& instance)
{
    const auto typed = std::static_pointer_cast<T>(instance);
    EntryPointSet set;
    if constexpr (std::is_base_of_v<IInitializable, T>)
    {
        set.Initializable = typed;
    }
    if constexpr (std::is_base_of_v<IPostInitializable, T>)
    {
        set.PostInitializable = typed;
    }
    if constexpr (std::is_base_of_v<IStartable, T>)
    {
        set.Startable = typed;
    }
    if constexpr (std::is_base_of_v<ITickable, T>)
    {
        set.Tickable = typed;
    }
    if constexpr (std::is_base_of_v<ILateTickable, T>)
    {
        set.LateTickable = typed;
    }
    if constexpr (std::is_base_of_v<IDisposable, T>)
    {
        set.Disposable = typed;
    }
    return set;
}

template <typename T>
void InjectInto(const std::shared_ptr<void>& instance, IObjectResolver& scope)
{
    scope.Inject(*std::static_pointer_cast<T>(instance));
}

template <typename D>
Argument<D> ResolveArgument(IObjectResolver& scope, const BoundParameters& bound)
{
    if (auto value = bound.Find<D>())
    {
        return Argument<D>(std::move(value));
    }
    return Argument<D>(scope.Resolve<D>());
}

template <typename T>
struct IsAll : std::false_type
{
};
template <typename I>
struct IsAll<All<I>> : std::true_type
{
    using Item = I;
};

template <typename D>
Argument<D> ResolveDependency(IObjectResolver& scope, const BoundParameters& bound)
{
    if constexpr (IsAll<D>::value)
    {
        return Argument<D>(scope.ResolveAll<typename IsAll<D>::Item>());
    }
    else
    {
        return ResolveArgument<D>(scope, bound);
    }
}

template <typename T, typename... D>
std::shared_ptr<void> Construct(IObjectResolver& scope, const BoundParameters& bound, Deps<D...>*)
{
    static_assert(std::is_constructible_v<T, Argument<D>&...>,
                  "The class's constructor must take its Dependencies, in the order they are listed");
    // Braced, so the dependencies resolve left to right as listed.
    std::tuple<Argument<D>...> arguments{ResolveDependency<D>(scope, bound)...};
    return std::apply([](auto&... argument) { return std::make_shared<T>(argument...); }, arguments);
}

template <typename P, typename... D>
constexpr bool IsListed(Deps<D...>*)
{
    return (std::is_same_v<P, D> || ...);
}

// Fills the compile-time facts of an instance of T into `registration`.
template <typename T>
void Describe(Registration& registration)
{
    registration.Type = &typeid(T);
    registration.Self = {&typeid(T), &Upcast<T, T>};
    if constexpr (std::is_base_of_v<IInjectable, T>)
    {
        registration.Inject = &InjectInto<T>;
    }
}

// Marks `registration` as one whose instance the scope drives: entry points, disposal, and
// creation at build when T has entry points to call.
template <typename T>
void DescribeOwned(Registration& registration)
{
    registration.Owned = true;
    registration.EntryPoints = &EntryPointsOf<T>;
    registration.CreateAtBuild = HasCalledEntryPoints<T>;
}

}  // namespace Detail

// The typed view of one registration returned by the builder, for choosing what it answers for
// and, for constructed services, binding construction parameters. With nothing chosen, a
// registration answers for its own type.
template <typename T>
class RegistrationBuilder
{
public:
    explicit RegistrationBuilder(Registration& registration) : _registration(&registration) {}

    // Resolvable as T.
    RegistrationBuilder& AsSelf()
    {
        ENGINE_ASSERT(!_registration->SelfOnly, "A registration as itself only exposes nothing else");
        AddExposure(_registration->Self);
        return *this;
    }

    // Resolvable as each listed interface (T itself only when AsSelf is also called).
    template <typename... Interfaces>
    RegistrationBuilder& As()
    {
        static_assert(sizeof...(Interfaces) > 0, "As needs at least one interface");
        static_assert((std::is_base_of_v<Interfaces, T> && ...), "T must derive from every listed interface");
        ENGINE_ASSERT(!_registration->SelfOnly, "A registration as itself only exposes nothing else");
        (AddExposure({&typeid(Interfaces), &Detail::Upcast<T, Interfaces>}), ...);
        return *this;
    }

    // Resolvable as T only, created on its first resolution and never driven as an entry point
    // (even when T implements one). The scope still owns it: once created, a disposable instance is
    // disposed with the scope.
    RegistrationBuilder& AsSelfOnly()
    {
        ENGINE_ASSERT(_registration->Exposures.empty(), "A registration as itself only exposes nothing else");
        ENGINE_ASSERT(_registration->Create != nullptr,
                      "Only constructed services are registered as itself only");
        _registration->SelfOnly = true;
        _registration->CreateAtBuild = false;
        _registration->Exposures.push_back(_registration->Self);
        return *this;
    }

    // Binds a construction parameter by type: a settings record, an enum value, a template
    // object. P must be one of T's Dependencies; the value is copied into the registration.
    template <typename P>
    RegistrationBuilder& WithParameter(P value)
    {
        return WithParameter(std::make_shared<P>(std::move(value)));
    }

    template <typename P>
    RegistrationBuilder& WithParameter(std::shared_ptr<P> value)
    {
        static_assert(Detail::IsListed<P>(static_cast<typename DependenciesOf<T>::Type*>(nullptr)),
                      "A bound parameter's type must be one of the class's Dependencies");
        ENGINE_ASSERT(_registration->Create != nullptr, "Only constructed services take bound parameters");
        _registration->Parameters.Set(std::move(value));
        return *this;
    }

private:
    void AddExposure(const Registration::Exposure& exposure)
    {
        for (const auto& existing : _registration->Exposures)
        {
            if (*existing.Type == *exposure.Type)
            {
                return;
            }
        }
        _registration->Exposures.push_back(exposure);
    }

    Registration* _registration;
};

}  // namespace Engine::DI
