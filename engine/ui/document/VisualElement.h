#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/math/Vector2.h"
#include "engine/ui/document/UIEvents.h"

namespace Engine::UI::Document
{

enum class EDisplayStyle
{
    Flex,
    // The element and everything below it are not shown.
    None,
};

// The inline style the game sets on an element. Plain data: write the fields directly.
struct Style
{
    EDisplayStyle Display = EDisplayStyle::Flex;
    float Opacity = 1.0f;
    Vector2 Scale = Vector2::One();
};

// Identifies one callback registered on one element, for UnregisterCallback. 0 is never one.
using CallbackId = std::uint64_t;

// A node of a document's element tree: a name, style classes, an inline style, event callbacks
// and an ordered list of children. Parents own their children (std::shared_ptr); the document
// owns its root. A pointer to an element stays valid while it is in a tree or someone holds it.
// Nothing is drawn: the tree keeps what the game sets and reads back. Main thread only.
//
// Queries walk the element itself and its descendants depth-first, an element before its
// children, elements hidden by their style included. An empty name or class matches any element.
class VisualElement : public std::enable_shared_from_this<VisualElement>
{
public:
    explicit VisualElement(std::string name = {});
    virtual ~VisualElement();
    VisualElement(const VisualElement&) = delete;
    VisualElement& operator=(const VisualElement&) = delete;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Classes in the order added; adding one already there does nothing.
    const std::vector<std::string>& GetClasses() const { return _classes; }
    void AddToClassList(std::string className);
    void RemoveFromClassList(std::string_view className);
    bool ClassListContains(std::string_view className) const;

    // ---- Hierarchy ----
    VisualElement* GetParent() const { return _parent; }
    int GetChildCount() const { return static_cast<int>(_children.size()); }
    // Throws ArgumentOutOfRangeException outside [0, GetChildCount()).
    VisualElement& ElementAt(int index) const;
    std::vector<VisualElement*> GetChildren() const;
    // -1 when `child` is not a child of this element.
    int IndexOf(const VisualElement& child) const;
    // Adds `child` as the last child, taking it from its previous parent; returns it. A null child
    // is an ArgumentNullException, this element or one of its ancestors an ArgumentException.
    template <class T>
    T& Add(std::shared_ptr<T> child)
    {
        T& added = *child;
        Insert(GetChildCount(), std::move(child));
        return added;
    }
    // As Add, at `index` in [0, GetChildCount()] (ArgumentOutOfRangeException otherwise).
    void Insert(int index, std::shared_ptr<VisualElement> child);
    // Takes `child` out; it is released unless someone else holds it. Throws ArgumentException
    // when `child` is not a child of this element.
    void Remove(VisualElement& child);
    // Takes this element out of its parent (nothing happens without one); the element is released
    // unless someone else holds it.
    void RemoveFromHierarchy();
    void Clear();

    // ---- Style ----
    Style& GetStyle() { return _style; }
    const Style& GetStyle() const { return _style; }
    // Asks the front end to redraw the element; it reads and clears the flag.
    void MarkDirtyRepaint() { _repaintPending = true; }
    bool IsRepaintPending() const { return _repaintPending; }
    void ClearRepaintPending() { _repaintPending = false; }

    // ---- Events ----
    // Calls `callback` for every TEvent sent to this element or bubbling up through it. Throws
    // ArgumentNullException for an empty callback.
    template <class TEvent>
    CallbackId RegisterCallback(std::function<void(TEvent&)> callback);
    // Unregistering during a dispatch keeps the callback from running in it; an unknown id does
    // nothing.
    void UnregisterCallback(CallbackId id);
    // Sends `event` to this element as its target (see EventBase). Callbacks may change the tree;
    // every element on the path stays alive until the dispatch ends.
    void SendEvent(EventBase& event);

    // ---- Queries ----
    // The first T named `name` with class `className`, or null.
    template <class T = VisualElement>
    T* Q(std::string_view name = {}, std::string_view className = {});
    // Every such T.
    template <class T = VisualElement>
    std::vector<T*> Query(std::string_view name = {}, std::string_view className = {});

private:
    struct Callback
    {
        CallbackId Id;
        std::type_index EventType;
        std::function<void(EventBase&)> Invoke;
        bool Live;
    };

    CallbackId AddCallback(std::type_index eventType, std::function<void(EventBase&)> invoke);
    void RunCallbacks(EventBase& event);
    bool Matches(std::string_view name, std::string_view className) const;
    // Calls visit(VisualElement&) on this element and its descendants until it returns true.
    template <class F>
    bool Visit(F&& visit);

    std::string _name;
    std::vector<std::string> _classes;
    VisualElement* _parent = nullptr;
    std::vector<std::shared_ptr<VisualElement>> _children;
    Style _style;
    bool _repaintPending = false;
    std::vector<std::shared_ptr<Callback>> _callbacks;
    CallbackId _lastCallbackId = 0;
};

template <class TEvent>
CallbackId VisualElement::RegisterCallback(std::function<void(TEvent&)> callback)
{
    static_assert(std::is_base_of_v<EventBase, TEvent>, "Document events derive from EventBase");
    if (!callback)
    {
        throw ArgumentNullException("callback");
    }
    return AddCallback(typeid(TEvent), [callback = std::move(callback)](EventBase& event)
                       { callback(static_cast<TEvent&>(event)); });
}

template <class F>
bool VisualElement::Visit(F&& visit)
{
    if (visit(*this))
    {
        return true;
    }
    for (const auto& child : _children)
    {
        if (child->Visit(visit))
        {
            return true;
        }
    }
    return false;
}

template <class T>
T* VisualElement::Q(std::string_view name, std::string_view className)
{
    T* found = nullptr;
    Visit(
        [&](VisualElement& element)
        {
            if (auto* typed = dynamic_cast<T*>(&element);
                typed != nullptr && element.Matches(name, className))
            {
                found = typed;
            }
            return found != nullptr;
        });
    return found;
}

template <class T>
std::vector<T*> VisualElement::Query(std::string_view name, std::string_view className)
{
    std::vector<T*> found;
    Visit(
        [&](VisualElement& element)
        {
            if (auto* typed = dynamic_cast<T*>(&element);
                typed != nullptr && element.Matches(name, className))
            {
                found.push_back(typed);
            }
            return false;
        });
    return found;
}

}  // namespace Engine::UI::Document
