#pragma once

#include <type_traits>

#include "engine/di/EntryPoints.h"
#include "engine/di/IInjectable.h"
#include "engine/di/IObjectResolver.h"

namespace Quorvane::Core
{

// Starting objects the container did not create (a window, a row cloned into a list).
class ResolverExtensions
{
public:
    // Injects `instance` from `resolver` (its whole Inject chain), then runs its Initialize and
    // then its PostInitialize where it implements them. Errors reach the caller at the step that
    // raised them; the later steps do not run.
    template <typename T>
    static void InjectAndInitialize(Engine::DI::IObjectResolver& resolver, T& instance)
    {
        static_assert(std::is_class_v<T>, "InjectAndInitialize starts an object of a class type");
        if (auto* injectable = As<Engine::DI::IInjectable>(instance))
        {
            resolver.Inject(*injectable);
        }
        if (auto* initializable = As<Engine::DI::IInitializable>(instance))
        {
            initializable->Initialize();
        }
        if (auto* postInitializable = As<Engine::DI::IPostInitializable>(instance))
        {
            postInitializable->PostInitialize();
        }
    }

private:
    // The interface seen through the static type when it has it, else through the dynamic type.
    template <typename I, typename T>
    static I* As(T& instance)
    {
        if constexpr (std::is_base_of_v<I, T>)
        {
            return &instance;
        }
        else if constexpr (std::is_polymorphic_v<T>)
        {
            return dynamic_cast<I*>(&instance);
        }
        else
        {
            return nullptr;
        }
    }
};

}  // namespace Quorvane::Core
