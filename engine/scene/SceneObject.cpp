/*
 * Keeps the object tree: parent links, sibling order, active state and the scene each object
 * belongs to. The tree's owning pointer to an object sits in its parent's _children or, for a
 * root, in its scene's _roots; moves take it out with TakeFromSiblings and insert it again.
 * Destroyed objects stay in these lists until the manager releases them, so child counts, indices
 * and name searches skip them. Changes of parent or active flag go through
 * UpdateActiveInHierarchy, which passes components to SceneManager::RefreshComponent for their
 * hooks.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Engine
{

namespace
{

int CountLive(const std::vector<std::shared_ptr<SceneObject>>& objects)
{
    return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                          [](const auto& object) { return !object->IsDestroyed(); }));
}

float DivideOrKeep(float value, float divisor, float fallback)
{
    return divisor != 0.0f ? value / divisor : fallback;
}

}  // namespace

SceneObject::SceneObject(ConstructionKey, SceneManager& manager, std::string name)
    : _manager(&manager)
    , _transform(*this)
    , _name(std::move(name))
{
}

SceneObject::~SceneObject()
{
    // Components held elsewhere outlive their object; they must not point back at it.
    for (const auto& component : _components)
    {
        component->_owner = nullptr;
    }
}

std::string SceneObject::GetScenePath() const
{
    // Collected from the object up to its root and then read backwards: C under B under root A
    // gives "/A/B/C".
    std::vector<const SceneObject*> chain;
    for (const SceneObject* node = this; node != nullptr; node = node->_parent)
    {
        chain.push_back(node);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        path.append("/").append((*it)->_name);
    }
    return path;
}

void SceneObject::ThrowIfDestroyed() const
{
    if (_destroyed)
    {
        throw InvalidOperationException("The scene object has been destroyed");
    }
}

SceneManager& SceneObject::GetSceneManager() const
{
    ENGINE_ASSERT(_manager != nullptr, "The scene object was released from its scene");
    return *_manager;
}

bool SceneObject::IsKeptAcrossSceneLoads() const
{
    return _scene != nullptr && _scene->IsKeptObjectsScene();
}

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active)
    {
        return;
    }
    _activeSelf = active;
    // A destroyed object only records the flag. Once released it has no manager, which
    // UpdateActiveInHierarchy needs.
    if (!_destroyed)
    {
        UpdateActiveInHierarchy();
        RectTransform::MarkLayoutDirty(*this);
    }
}

void SceneObject::UpdateActiveInHierarchy()
{
    const bool target = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
    // An unchanged result ends the walk for the whole subtree. When a parent is activated, a child
    // with its own flag off stays inactive, and nothing below it is visited.
    if (target == _activeInHierarchy)
    {
        return;
    }
    _activeInHierarchy = target;

    // Hooks may add, destroy or re-parent anything, or flip this object back: walk snapshots, and
    // stop as soon as a nested change has taken over (it already brought the rest up to date).
    const auto components = _components;
    for (const auto& component : components)
    {
        if (_activeInHierarchy != target)
        {
            return;
        }
        _manager->RefreshComponent(*component);
    }
    const auto children = _children;
    for (const auto& child : children)
    {
        if (_activeInHierarchy != target)
        {
            return;
        }
        // A child moved away by a hook was already updated by its own SetParent, and a destroyed
        // one gets its hooks from the manager.
        if (child->_parent == this && !child->_destroyed)
        {
            child->UpdateActiveInHierarchy();
        }
    }
}

std::vector<std::shared_ptr<SceneObject>>& SceneObject::SiblingList() const
{
    ENGINE_ASSERT(_parent != nullptr || _scene != nullptr, "The scene object is not in the tree");
    // A child has _scene set too, so the parent has to be tested first.
    return _parent != nullptr ? _parent->_children : _scene->_roots;
}

std::shared_ptr<SceneObject> SceneObject::TakeFromSiblings()
{
    // Leaves _parent and _scene untouched, and must run before either changes because SiblingList
    // reads them. The result may be the only owner, so a caller that keeps the object must store
    // it.
    auto& siblings = SiblingList();
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& sibling) { return sibling.get() == this; });
    ENGINE_ASSERT(it != siblings.end(), "The scene object is missing from its sibling list");
    auto self = std::move(*it);
    siblings.erase(it);
    return self;
}

void SceneObject::SetSceneRecursive(Scene* scene)
{
    _scene = scene;
    for (const auto& child : _children)
    {
        child->SetSceneRecursive(scene);
    }
}

bool SceneObject::IsSelfOrAncestorOf(const SceneObject& other) const
{
    for (const SceneObject* object = &other; object != nullptr; object = object->_parent)
    {
        if (object == this)
        {
            return true;
        }
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays)
{
    ThrowIfDestroyed();
    if (parent == _parent)
    {
        return;
    }
    if (parent != nullptr)
    {
        parent->ThrowIfDestroyed();
        ENGINE_ASSERT(parent->_manager == _manager, "SetParent across scene managers");
        if (IsSelfOrAncestorOf(*parent))
        {
            throw ArgumentException("A scene object cannot become a child of itself or of its descendants");
        }
    }

    // Read while the old parent is still linked; after the move the same calls would answer for
    // the new place.
    const Vector3 worldPosition = _transform.GetPosition();
    const Quaternion worldRotation = _transform.GetRotation();
    const Vector3 worldScale = _transform.GetLossyScale();

    if (_parent != nullptr)
    {
        RectTransform::MarkLayoutDirty(*_parent);
    }
    auto self = TakeFromSiblings();
    _parent = parent;
    if (parent != nullptr)
    {
        parent->_children.push_back(std::move(self));
        SetSceneRecursive(parent->_scene);
    }
    else
    {
        // Without a parent the object stays in its current scene and becomes the last root there.
        _scene->_roots.push_back(std::move(self));
    }

    if (worldPositionStays)
    {
        const Vector3 parentScale = parent != nullptr ? parent->_transform.GetLossyScale() : Vector3::One();
        const Vector3 local = _transform._localScale;
        // A world scale of 6 under a parent scale of 2 gives a local 3. On an axis where the
        // parent's scale is 0 no local value can restore it, so the current one stays.
        _transform._localScale = {DivideOrKeep(worldScale.X, parentScale.X, local.X),
                                  DivideOrKeep(worldScale.Y, parentScale.Y, local.Y),
                                  DivideOrKeep(worldScale.Z, parentScale.Z, local.Z)};
        _transform.SetRotation(worldRotation);
        _transform.SetPosition(worldPosition);
    }
    // Needed even when the local values are kept, since a new parent changes the world placement.
    _transform.MarkChanged();
    UpdateActiveInHierarchy();
    RectTransform::MarkLayoutDirty(*this);
}

int SceneObject::GetChildCount() const
{
    return CountLive(_children);
}

SceneObject& SceneObject::GetChild(int index) const
{
    int live = 0;
    for (const auto& child : _children)
    {
        // The counter moves only for live children. With A, a destroyed B and C, index 1 passes A,
        // skips B and returns C. A negative index matches nothing and ends in the exception.
        if (!child->_destroyed && live++ == index)
        {
            return *child;
        }
    }
    throw ArgumentOutOfRangeException("Child index is out of range");
}

std::vector<SceneObject*> SceneObject::GetChildren() const
{
    std::vector<SceneObject*> children;
    children.reserve(_children.size());
    for (const auto& child : _children)
    {
        if (!child->_destroyed)
        {
            children.push_back(child.get());
        }
    }
    return children;
}

int SceneObject::GetSiblingIndex() const
{
    // A released object is in no list, and SiblingList would assert.
    if (_parent == nullptr && _scene == nullptr)
    {
        return 0;
    }
    int index = 0;
    for (const auto& sibling : SiblingList())
    {
        if (sibling.get() == this)
        {
            return index;
        }
        if (!sibling->_destroyed)
        {
            ++index;
        }
    }
    return index;
}

void SceneObject::SetSiblingIndex(int index)
{
    ThrowIfDestroyed();
    auto self = TakeFromSiblings();
    // The object is already out, so `index` counts the others and is its final place. Moving A to
    // 2 in A, B, C searches B, C, finds no live sibling at 2 and appends, giving B, C, A. A
    // negative index inserts before the first live sibling.
    auto& siblings = SiblingList();
    // Insert before the live sibling that now holds `index`, or at the end.
    auto position = siblings.end();
    int live = 0;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
    {
        if ((*it)->_destroyed)
        {
            continue;
        }
        if (live++ >= index)
        {
            position = it;
            break;
        }
    }
    siblings.insert(position, std::move(self));
    RectTransform::MarkLayoutDirty(*this);
}

void SceneObject::SetAsLastSibling()
{
    ThrowIfDestroyed();
    auto self = TakeFromSiblings();
    SiblingList().push_back(std::move(self));
    RectTransform::MarkLayoutDirty(*this);
}

SceneObject& SceneObject::CreateChild(std::string name)
{
    ThrowIfDestroyed();
    return _manager->CreateObjectIn(std::move(name), *_scene, this);
}

SceneObject* SceneObject::FindChild(std::string_view name) const
{
    // Depth-first, so a match deep under an early child wins over a direct child further on. The
    // object itself is not tested, and a destroyed child hides its subtree.
    for (const auto& child : _children)
    {
        if (child->_destroyed)
        {
            continue;
        }
        if (child->_name == name)
        {
            return child.get();
        }
        if (SceneObject* found = child->FindChild(name))
        {
            return found;
        }
    }
    return nullptr;
}

CancellationToken SceneObject::GetDestroyCancellationToken()
{
    if (!_destroySource)
    {
        _destroySource.emplace();
        // RunDestroyHooks cancels only a source that exists when it runs, so one made later is
        // cancelled here.
        if (_destroyHooksRan)
        {
            _destroySource->Cancel();
        }
    }
    return _destroySource->Token();
}

void SceneObject::AttachComponent(std::shared_ptr<Component> component, ComponentTraits traits,
                                  const void* typeKey)
{
    component->_owner = this;
    component->_typeKey = typeKey;
    component->_traits = traits;
    Component& attached = *component;
    _components.push_back(std::move(component));
    RectTransform::MarkLayoutDirty(*this);
    // Comes last because Awake and OnEnable may run inside this call, and they rely on the owner
    // and traits set above. On an inactive object they wait until it is activated.
    _manager->RefreshComponent(attached);
}

}  // namespace Engine
