/*
 * Turns the pointer messages of a scope's bus into short strings in order of arrival, so a test
 * can compare them as plain text. The constructor subscribes to each message type through one
 * template, which takes the function that describes it. Take hands over the lines gathered so far
 * and leaves the journal empty.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/bus/MessageBroker.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/streams/CompositeDisposable.h"
#include "game/level/InputEvents.h"

namespace Quorvane::Testing
{

// Everything the four pointer messages of a scope's bus said, in one journal: "Over A",
// "Down none (empty)", "Up"...
class InputJournal
{
public:
    explicit InputJournal(Engine::DI::IObjectResolver& scope)
    {
        Listen<Services::EventInputDown>(
            scope, [](const Services::EventInputDown& message)
            { return "Down " + NameOf(message.Target) + (message.IsEmptyClick() ? " (empty)" : ""); });
        Listen<Services::EventInputUp>(scope,
                                       [](const Services::EventInputUp&) { return std::string("Up"); });
        Listen<Services::EventInputOver>(
            scope, [](const Services::EventInputOver& message) { return "Over " + NameOf(message.Target); });
        Listen<Services::EventInputOut>(
            scope, [](const Services::EventInputOut& message) { return "Out " + NameOf(message.Target); });
    }

    // What was heard since the last call.
    std::vector<std::string> Take() { return std::exchange(_heard, {}); }

private:
    static std::string NameOf(const Engine::Ref<Engine::SceneObject>& target)
    {
        // The name is read as the message arrives, so the line stays the same if the object is
        // later renamed or destroyed.
        return target ? target->GetName() : "none";
    }

    template <class TMessage, class Describe>
    void Listen(Engine::DI::IObjectResolver& scope, Describe describe)
    {
        // The callback keeps this journal's address, so the journal must stay in place while it is
        // subscribed.
        _subscriptions.Add(scope.Resolve<Engine::ISubscriber<TMessage>>()->Subscribe(
            [this, describe](const TMessage& message) { _heard.push_back(describe(message)); }));
    }

    std::vector<std::string> _heard;
    // Declared after _heard, so it is destroyed first, while the vector its callbacks write to
    // still exists.
    Engine::CompositeDisposable _subscriptions;
};

}  // namespace Quorvane::Testing
