#pragma once

namespace Engine::UI::Document
{

class VisualElement;

// Base of the events sent through a document's element tree. An event is sent to a target
// element and bubbles up from it: the target's callbacks for the event's exact type run first,
// then its parent's, and so on to the root, unless a callback stops the propagation (the rest of
// the callbacks on the current element still run). Derive from it for the game's own events.
class EventBase
{
public:
    virtual ~EventBase() = default;

    // The element the event was sent to; null before sending.
    VisualElement* GetTarget() const { return _target; }
    // The element whose callbacks run now; null outside dispatch.
    VisualElement* GetCurrentTarget() const { return _currentTarget; }

    void StopPropagation() { _propagationStopped = true; }
    bool IsPropagationStopped() const { return _propagationStopped; }

private:
    friend class VisualElement;

    VisualElement* _target = nullptr;
    VisualElement* _currentTarget = nullptr;
    bool _propagationStopped = false;
};

// A click (press and release) on an element.
class ClickEvent final : public EventBase
{
};

}  // namespace Engine::UI::Document
