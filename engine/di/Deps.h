#pragma once

#include <memory>
#include <type_traits>
#include <vector>

namespace Engine::DI
{

// A class's construction dependencies, spelled once on the class next to its constructor:
//
//     class GameSaveService
//     {
//     public:
//         using Dependencies = DI::Deps<ISaveStorage, TimeService, GameSaveSettings>;
//         GameSaveService(std::shared_ptr<ISaveStorage> storage, std::shared_ptr<TimeService> time,
//                         const GameSaveSettings& settings);
//     };
//
// The container resolves them left to right and passes them to the constructor in that order.
// Each parameter is std::shared_ptr<D> or D itself (by value or reference: a settings record, an
// enum value, IObjectResolver&). A value bound to the registration with WithParameter wins over the
// container's lookup for its type. A class without Dependencies is default constructed.
//
// A service that needs its scope takes IObjectResolver& (or a LazyResolve made from it): a
// std::shared_ptr<IObjectResolver> kept by one of the scope's own services keeps the scope alive
// until it is disposed.
template <typename... Ts>
struct Deps
{
};

// A dependency on every registration of I reachable from the scope, in registration order; the
// constructor takes std::vector<std::shared_ptr<I>>.
template <typename I>
struct All
{
};

template <typename T, typename = void>
struct DependenciesOf
{
    using Type = Deps<>;
};

template <typename T>
struct DependenciesOf<T, std::void_t<typename T::Dependencies>>
{
    using Type = typename T::Dependencies;
};

// One resolved construction argument. Converts to what the constructor's parameter asks for, so a
// dependency is written once in Deps and taken in whichever of the two shapes suits the class.
template <typename D>
class Argument
{
public:
    explicit Argument(std::shared_ptr<D> value) : _value(std::move(value)) {}

    operator std::shared_ptr<D>() const { return _value; }
    operator D&() const { return *_value; }

private:
    std::shared_ptr<D> _value;
};

template <typename I>
class Argument<All<I>>
{
public:
    explicit Argument(std::vector<std::shared_ptr<I>> values) : _values(std::move(values)) {}

    operator const std::vector<std::shared_ptr<I>>&() const { return _values; }

private:
    std::vector<std::shared_ptr<I>> _values;
};

}  // namespace Engine::DI
