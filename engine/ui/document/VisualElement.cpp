/*
 * Keeps the element tree consistent and sends events up it. A link has two sides, the parent's
 * owning pointer and the child's raw `_parent`, and the methods that add, move or remove children
 * update both. SendEvent records the path from the target to the root, then RunCallbacks runs the
 * matching callbacks on one element after another. Both work on copies, so callbacks may change
 * the tree or the callback lists meanwhile.
 */
#include "engine/ui/document/VisualElement.h"

#include <algorithm>

namespace Engine::UI::Document
{

VisualElement::VisualElement(std::string name) : _name(std::move(name)) {}

VisualElement::~VisualElement()
{
    // Children held elsewhere outlive their parent; they must not point back at it.
    for (const auto& child : _children)
    {
        child->_parent = nullptr;
    }
}

void VisualElement::AddToClassList(std::string className)
{
    if (!ClassListContains(className))
    {
        _classes.push_back(std::move(className));
    }
}

void VisualElement::RemoveFromClassList(std::string_view className)
{
    std::erase(_classes, className);
}

bool VisualElement::ClassListContains(std::string_view className) const
{
    return std::find(_classes.begin(), _classes.end(), className) != _classes.end();
}

VisualElement& VisualElement::ElementAt(int index) const
{
    if (index < 0 || index >= GetChildCount())
    {
        throw ArgumentOutOfRangeException("Element index is out of range");
    }
    return *_children[static_cast<std::size_t>(index)];
}

// The returned vector is a copy, so the tree may change while a caller loops over it, but its raw
// pointers keep no element alive.
std::vector<VisualElement*> VisualElement::GetChildren() const
{
    std::vector<VisualElement*> children;
    children.reserve(_children.size());
    for (const auto& child : _children)
    {
        children.push_back(child.get());
    }
    return children;
}

int VisualElement::IndexOf(const VisualElement& child) const
{
    const auto it = std::find_if(_children.begin(), _children.end(),
                                 [&child](const auto& candidate) { return candidate.get() == &child; });
    return it != _children.end() ? static_cast<int>(it - _children.begin()) : -1;
}

void VisualElement::Insert(int index, std::shared_ptr<VisualElement> child)
{
    if (child == nullptr)
    {
        throw ArgumentNullException("child");
    }
    if (index < 0 || index > GetChildCount())
    {
        throw ArgumentOutOfRangeException("Element index is out of range");
    }
    // Climbs from this element to the root; meeting `child` on the way means the insertion would
    // close a cycle. The checks come before the first change, so a throw leaves both parents as
    // they were.
    for (const VisualElement* element = this; element != nullptr; element = element->_parent)
    {
        if (element == child.get())
        {
            throw ArgumentException("An element cannot become a child of itself or of its descendants");
        }
    }
    if (VisualElement* previous = child->_parent)
    {
        const int previousIndex = previous->IndexOf(*child);
        // Taking the child out of this same list shifts later places down by one. With [A, B, C],
        // Insert(2, A) lowers the index to 1 and gives [B, A, C]. Adding A again starts from index
        // 3, which would lie past the end of the two remaining elements.
        if (previous == this && previousIndex < index)
        {
            --index;
        }
        // The `child` parameter still owns the element, so dropping the old parent's pointer does
        // not destroy it.
        previous->_children.erase(previous->_children.begin() + previousIndex);
    }
    child->_parent = this;
    _children.insert(_children.begin() + index, std::move(child));
}

void VisualElement::Remove(VisualElement& child)
{
    const int index = IndexOf(child);
    if (index < 0)
    {
        throw ArgumentException("The element is not a child of this element");
    }
    // Released only once this call is done with it.
    const auto keep = std::move(_children[static_cast<std::size_t>(index)]);
    _children.erase(_children.begin() + index);
    keep->_parent = nullptr;
}

void VisualElement::RemoveFromHierarchy()
{
    if (_parent != nullptr)
    {
        // This element may be destroyed by the time the call returns, so nothing here may touch it
        // afterwards.
        _parent->Remove(*this);
    }
}

void VisualElement::Clear()
{
    // The children are released when this local goes out of scope, after the list is empty and
    // their parent pointers are cleared.
    const auto children = std::move(_children);
    _children.clear();
    for (const auto& child : children)
    {
        child->_parent = nullptr;
    }
}

CallbackId VisualElement::AddCallback(std::type_index eventType, std::function<void(EventBase&)> invoke)
{
    auto callback =
        std::make_shared<Callback>(Callback{++_lastCallbackId, eventType, std::move(invoke), true});
    _callbacks.push_back(callback);
    return callback->Id;
}

void VisualElement::UnregisterCallback(CallbackId id)
{
    const auto it = std::find_if(_callbacks.begin(), _callbacks.end(),
                                 [id](const auto& callback) { return callback->Id == id; });
    if (it != _callbacks.end())
    {
        (*it)->Live = false;
        // A running RunCallbacks shares this entry through its snapshot, so there it is the
        // cleared flag that stops the callback; the erase affects later runs.
        _callbacks.erase(it);
    }
}

void VisualElement::RunCallbacks(EventBase& event)
{
    // This is the event's dynamic type, compared exactly: a callback registered for a base type
    // does not run for a derived event. The match is also what makes the static_cast in
    // RegisterCallback valid.
    const std::type_index type = typeid(event);
    const auto snapshot = _callbacks;
    for (const auto& callback : snapshot)
    {
        if (callback->Live && callback->EventType == type)
        {
            callback->Invoke(event);
        }
    }
}

void VisualElement::SendEvent(EventBase& event)
{
    // The path is fixed when the event is sent; elements held by a tree are kept alive for the
    // dispatch, so a callback that removes one does not pull it from under the loop.
    std::vector<VisualElement*> path;
    std::vector<std::shared_ptr<VisualElement>> keepAlive;
    for (VisualElement* element = this; element != nullptr; element = element->_parent)
    {
        path.push_back(element);
        // An element that no shared_ptr owns gives null here; it stays on the path but is not kept
        // alive.
        if (auto shared = element->weak_from_this().lock())
        {
            keepAlive.push_back(std::move(shared));
        }
    }
    event._target = this;
    // Cleared so that an event object stopped in an earlier dispatch can be sent again.
    event._propagationStopped = false;
    for (VisualElement* element : path)
    {
        event._currentTarget = element;
        element->RunCallbacks(event);
        if (event._propagationStopped)
        {
            break;
        }
    }
    event._currentTarget = nullptr;
}

bool VisualElement::Matches(std::string_view name, std::string_view className) const
{
    return (name.empty() || _name == name) && (className.empty() || ClassListContains(className));
}

}  // namespace Engine::UI::Document
