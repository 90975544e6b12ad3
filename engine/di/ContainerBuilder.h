#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Registration.h"

namespace Engine::DI
{

class Container;

// Collects the registrations of one scope, in order, and builds the scope. A scope's
// configuration is a plain function of the builder, so conditional registrations are ordinary
// `if` statements. Every registration is a singleton of the scope being built.
//
//     builder.Register<TimeService>();                                  // as itself
//     builder.Register<GameSaveService>().AsSelf().As<IGameSaveService>();
//     builder.Register<PreferencesStorage>().As<ISaveStorage>();       // one interface only
//     builder.Register<LoadingGameState>().As<IGameState>();           // its interfaces only
//     builder.Register<PauseService>().AsSelfOnly();                   // lazy, no entry points
//     builder.Register<StarService>().WithParameter(EItemType::Star);  // bound parameter
//     builder.RegisterInstance(settings);                              // a value or shared object
//
// Whatever a registration exposes, a constructed class that implements an entry point interface
// (EntryPoints.h) is created when the scope is built and driven as that entry point, unless it is
// registered as itself only. Other services are created on their first resolution. A builder is
// used for one scope and is spent by building it. Components are registered through
// SceneRegistration.h, message brokers through MessageBrokerRegistration.h.
class ContainerBuilder
{
public:
    ContainerBuilder();
    ~ContainerBuilder();
    ContainerBuilder(ContainerBuilder&&) noexcept;
    ContainerBuilder& operator=(ContainerBuilder&&) noexcept;
    ContainerBuilder(const ContainerBuilder&) = delete;
    ContainerBuilder& operator=(const ContainerBuilder&) = delete;

    // A service the scope constructs from T::Dependencies (Deps.h) and owns: it is injected when T
    // is IInjectable, driven through the entry points it implements, and disposed with the scope
    // when it is disposable.
    template <typename T>
    RegistrationBuilder<T> Register()
    {
        static_assert(std::is_class_v<T> && !std::is_abstract_v<T>, "Register needs a concrete class");
        auto& registration = Add();
        Detail::Describe<T>(registration);
        Detail::DescribeOwned<T>(registration);
        registration.Create = [](IObjectResolver& scope, const BoundParameters& bound) {
            return Detail::Construct<T>(scope, bound,
                                        static_cast<typename DependenciesOf<T>::Type*>(nullptr));
        };
        return RegistrationBuilder<T>(registration);
    }

    // An object made outside the scope, resolvable by any service of the scope. The scope neither
    // injects, drives nor disposes it: its owner does.
    template <typename T>
    RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance)
    {
        ENGINE_ASSERT(instance != nullptr, "RegisterInstance needs an instance");
        auto& registration = Add();
        Detail::Describe<T>(registration);
        registration.Inject = nullptr;
        registration.Instance = std::move(instance);
        registration.State = Registration::EState::Created;
        return RegistrationBuilder<T>(registration);
    }

    // A value (a settings record, an enum value), copied into the scope.
    template <typename T>
    RegistrationBuilder<T> RegisterInstance(T value)
    {
        return RegisterInstance(std::make_shared<T>(std::move(value)));
    }

    // Runs once the scope is built: after every Initialize and PostInitialize, with the built
    // scope. Callbacks run in registration order; one that throws fails the build.
    void RegisterBuildCallback(std::function<void(IObjectResolver&)> callback);

    // Runs when a scope that finished building is disposed, after its services were disposed. A
    // scope whose build failed never runs it.
    void RegisterDisposeCallback(std::function<void()> callback);

    // Appends a registration in its type-erased form; for the typed helpers of other forms.
    Registration& Add();

    // Builds this builder's registrations as a root scope. Throws what the build throws; the
    // services created until then are disposed and nothing of the scope remains.
    std::shared_ptr<IObjectResolver> Build();

private:
    friend class Container;

    std::vector<std::unique_ptr<Registration>> _registrations;
    std::vector<std::function<void(IObjectResolver&)>> _buildCallbacks;
    std::vector<std::function<void()>> _disposeCallbacks;
    bool _spent = false;
};

}  // namespace Engine::DI
