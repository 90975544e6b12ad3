#pragma once

#include <string>

#include "engine/streams/Observable.h"

namespace Quorvane::Services
{

// An object or service of a level whose state survives an interruption of the level. It hands one
// text under its key to the scene serialization service and takes it back on resume.
class ISceneSerializable
{
public:
    virtual ~ISceneSerializable() = default;

    // Signals every change of the saved state.
    virtual const Engine::IObservable<Engine::Unit>& OnChanged() const = 0;
    // Unique among the objects registered at the same time; a later object with the same key
    // overwrites the earlier one's text.
    virtual std::string Key() const = 0;
    virtual std::string Serialize() = 0;
    // Restores the state from a text Serialize made. May throw: the object then keeps the state it
    // had, and the others are restored all the same.
    virtual void Deserialize(const std::string& data) = 0;
};

}  // namespace Quorvane::Services
