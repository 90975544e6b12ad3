#pragma once

#include <memory>
#include <tuple>
#include <type_traits>

#include "engine/di/IObjectResolver.h"

namespace Engine::DI
{

// Method injection. A class that takes its dependencies after construction (a component, a window,
// a designer-authored data object) implements Inject; every class of a hierarchy that needs
// dependencies overrides it, calls its base class's Inject first and then its own
// <Type>Construct through CallConstruct:
//
//     void VictoryWindow::Inject(DI::IObjectResolver& resolver)
//     {
//         UIBaseWindow::Inject(resolver);
//         DI::CallConstruct(resolver, this, &VictoryWindow::VictoryWindowConstruct);
//     }
//
// The container calls Inject on every IInjectable it creates or registers from the scene, right
// after construction; IObjectResolver::Inject runs it on objects the container did not create.
class IInjectable
{
public:
    virtual ~IInjectable() = default;
    virtual void Inject(IObjectResolver& resolver) = 0;
};

namespace Detail
{

template <typename P>
struct ConstructParameter
{
    static_assert(sizeof(P) == 0,
                  "A Construct method takes std::shared_ptr<Service> parameters and IObjectResolver&");
};

template <typename T>
struct ConstructParameter<std::shared_ptr<T>>
{
    static std::shared_ptr<T> Get(IObjectResolver& resolver) { return resolver.Resolve<T>(); }
};

template <>
struct ConstructParameter<IObjectResolver&>
{
    static IObjectResolver& Get(IObjectResolver& resolver) { return resolver; }
};

template <typename P>
using ConstructParameterOf = std::conditional_t<std::is_lvalue_reference_v<P> &&
                                                    std::is_same_v<std::remove_cvref_t<P>, IObjectResolver>,
                                                IObjectResolver&, std::remove_cvref_t<P>>;

template <typename C, typename Method, typename... Params>
void CallConstructWith(IObjectResolver& resolver, C* target, Method method)
{
    // Braced, so the parameters resolve left to right as written.
    std::tuple<decltype(ConstructParameter<ConstructParameterOf<Params>>::Get(resolver))...> values{
        ConstructParameter<ConstructParameterOf<Params>>::Get(resolver)...};
    std::apply([&](auto&&... value) { (target->*method)(std::forward<decltype(value)>(value)...); },
               std::move(values));
}

}  // namespace Detail

// Resolves the parameters of `method` from `resolver`, left to right, and calls it on `target`.
// Parameters are std::shared_ptr<Service> (any constness or reference) or IObjectResolver&.
template <typename C, typename Base, typename... Params>
void CallConstruct(IObjectResolver& resolver, C* target, void (Base::*method)(Params...))
{
    static_assert(std::is_base_of_v<Base, C>, "The Construct method must belong to the target's class");
    Detail::CallConstructWith<C, decltype(method), Params...>(resolver, target, method);
}

}  // namespace Engine::DI
