#include "framework/windows/WindowManager.h"

#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentError.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::Core::UI
{

namespace
{

// A template whose root is itself an instance of another template takes that template's root
// components (and its name unless it names itself); nesting is bounded by the content builder.
const Engine::Content::Template* NestedRootTemplate(const Engine::Content::Template& window)
{
    const Engine::Content::ContentDocument& document = window.Document();
    const Engine::Content::ObjectDescription& root = window.Root();
    if (root.Template.empty() || document.Registry == nullptr)
    {
        return nullptr;
    }
    const auto found = document.Assets.find(root.Template);
    if (found == document.Assets.end())
    {
        return nullptr;
    }
    return Engine::Content::AssetCast<Engine::Content::Template>(found->second, *document.Registry).get();
}

}  // namespace

WindowManager::WindowManager(std::vector<TemplatePtr> windows, Engine::SceneObject& container,
                             Engine::DI::IObjectResolver& resolver)
    : _container(&container)
    , _resolver(resolver.weak_from_this())
{
    for (TemplatePtr& window : windows)
    {
        if (window != nullptr)
        {
            _windows.push_back(std::move(window));
        }
    }
}

bool WindowManager::IsShowAnything() const
{
    const Engine::SceneObject* container = _container.Get();
    return container != nullptr && container->GetChildCount() > 0;
}

std::string_view WindowManager::RootName(const Engine::Content::Template& window)
{
    const Engine::Content::ObjectDescription& root = window.Root();
    if (root.Name.has_value())
    {
        return *root.Name;
    }
    const Engine::Content::Template* nested = NestedRootTemplate(window);
    return nested != nullptr ? RootName(*nested) : std::string_view("Object");
}

bool WindowManager::RootCarries(const Engine::Content::Template& window, const Engine::Data::TypeInfo& wanted)
{
    for (const Engine::Content::ComponentDescription& component : window.Root().Components)
    {
        if (component.Type != nullptr && component.Type->Data != nullptr &&
            component.Type->Data->IsAssignableTo(wanted))
        {
            return true;
        }
    }
    const Engine::Content::Template* nested = NestedRootTemplate(window);
    return nested != nullptr && RootCarries(*nested, wanted);
}

Engine::DI::IObjectResolver& WindowManager::Resolver() const
{
    const auto resolver = _resolver.lock();
    if (!resolver || resolver->IsDisposed())
    {
        throw Engine::InvalidOperationException("The window manager's scope was released");
    }
    // The scope owns this manager, so it outlives the call.
    return *resolver;
}

Engine::SceneObject& WindowManager::Instantiate(const Engine::Content::Template& window) const
{
    Engine::SceneObject* container = _container.Get();
    if (container == nullptr)
    {
        throw Engine::InvalidOperationException("The window manager's container was destroyed");
    }
    std::vector<Engine::Content::ContentError> errors;
    // Built without activating: the clone's root stays held inactive, so none of its components
    // runs before it is injected and shown.
    const Engine::Content::BuiltContent built =
        Engine::Content::ContentBuilder::Build(window.Document(), nullptr, container, errors);
    if (!errors.empty())
    {
        Engine::Content::ContentBuilder::Discard(built);
        throw Engine::Content::ContentException(std::move(errors));
    }
    Engine::SceneObject& clone = *built.Roots.front();
    clone.SetActive(false);
    return clone;
}

void WindowManager::InjectMarkedChildren(Engine::SceneObject& clone, const UIWindowBase& window,
                                         Engine::DI::IObjectResolver& resolver) const
{
    // Collected first: an injection may add components, which are not the template's.
    for (IAutoInject* marked : Extensions::SceneObjectExtensions::Q<IAutoInject>(clone))
    {
        // The window itself is started after its children, once.
        if (dynamic_cast<const UIWindowBase*>(marked) == &window)
        {
            continue;
        }
        ResolverExtensions::InjectAndInitialize(resolver, *marked);
    }
}

}  // namespace Quorvane::Core::UI
