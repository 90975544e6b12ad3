#pragma once

#include <exception>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/ContentModel.h"
#include "engine/core/Exceptions.h"
#include "engine/data/TypeInfo.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"
#include "framework/core/ResolverExtensions.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/windows/UIBaseWindow.h"

namespace Quorvane::Core::UI
{

// Opens the windows of one dependency-injection scope. It keeps the scope's window templates, the
// container object whose children are the open windows, and the scope (held weakly: the scope owns
// the manager). It keeps no list, stack or queue of its own: every Show makes a new window above
// the ones already open, and a window leaves the container when it destroys itself.
//
// Opening runs at the call, before anything is awaited: the template is instantiated inactive as
// the container's last child, the window gets its arguments, the marked (IAutoInject) components
// of the clone, inactive included, in hierarchy order, and then the window itself are injected
// and initialised from the scope, and the window's Show is started. An error in any of those steps
// reaches the caller from Show itself after the clone was destroyed, so a failed open leaves
// nothing under the container. The returned task completes with the window once its Show has;
// when the window's Show fails after it started, the window is destroyed first and the task then
// fails with Show's error, so a failed opening leaves nothing open either. A window destroyed
// before its opening finished still completes it, with a handle that reads none.
//
// A template qualifies for a window type when its root carries a component registered (in the
// template's type registry) as that type or as a registered subclass of it. Ending the scope does
// not close the windows: they belong to the scene. Main thread only.
class WindowManager : public CoreObject
{
public:
    using TemplatePtr = std::shared_ptr<const Engine::Content::Template>;

    // `windows` in the order the layout lists them; null entries are skipped.
    WindowManager(std::vector<TemplatePtr> windows, Engine::SceneObject& container,
                  Engine::DI::IObjectResolver& resolver);

    // The first template in order that carries TWindow. Throws InvalidOperationException, before
    // anything is instantiated, when none does.
    template <class TWindow>
    Engine::Task<Engine::Ref<TWindow>> Show(typename TWindow::Arguments args)
    {
        return Open<TWindow>(GetWindow<TWindow>(nullptr), std::move(args));
    }

    // A template supplied by the caller (one loaded at run time). Throws InvalidOperationException
    // when its root carries no TWindow.
    template <class TWindow>
    Engine::Task<Engine::Ref<TWindow>> Show(typename TWindow::Arguments args,
                                            const Engine::Content::Template& window)
    {
        return Open<TWindow>(window, std::move(args));
    }

    // The first template in order whose root is named exactly `name` and carries TWindow. Throws
    // InvalidOperationException, before anything is instantiated, when none is.
    template <class TWindow>
    Engine::Task<Engine::Ref<TWindow>> Show(std::string_view name, typename TWindow::Arguments args)
    {
        return Open<TWindow>(GetWindow<TWindow>(&name), std::move(args));
    }

    // The first TWindow under the container, depth-first, inactive included: with several open, the
    // one opened first; a closing window, or a closed one not yet destroyed, is still found.
    template <class TWindow>
    Engine::Ref<TWindow> TryGetWindow() const
    {
        Engine::SceneObject* container = _container.Get();
        return container != nullptr ? Extensions::SceneObjectExtensions::Q1<TWindow>(*container) : nullptr;
    }

    // HideAndDestroy of TryGetWindow's window; a completed task when there is none.
    template <class TWindow>
    Engine::Task<void> Hide()
    {
        const Engine::Ref<TWindow> window = TryGetWindow<TWindow>();
        return window ? window->HideAndDestroy() : Engine::CompletedTask();
    }

    // True while the container has any child: a window opening, open, closing, or hidden and not
    // yet destroyed.
    bool IsShowAnything() const;

private:
    template <class TWindow>
    const Engine::Content::Template& GetWindow(const std::string_view* name) const
    {
        for (const TemplatePtr& candidate : _windows)
        {
            const Engine::Content::Template& window = *candidate;
            if (name != nullptr && RootName(window) != *name)
            {
                continue;
            }
            const Engine::Data::TypeInfo* wanted =
                window.Document().Registry != nullptr ? window.Document().Registry->Find<TWindow>() : nullptr;
            if (wanted != nullptr && RootCarries(window, *wanted))
            {
                return window;
            }
        }
        throw Engine::InvalidOperationException("No window template matches the requested window");
    }

    template <class TWindow>
    Engine::Task<Engine::Ref<TWindow>> Open(const Engine::Content::Template& window,
                                            typename TWindow::Arguments args)
    {
        static_assert(std::is_base_of_v<UIBaseWindow<typename TWindow::Arguments>, TWindow>,
                      "Windows derive from UIBaseWindow of their arguments");
        Engine::DI::IObjectResolver& resolver = Resolver();
        Engine::SceneObject& clone = Instantiate(window);
        TWindow* opened = nullptr;
        Engine::Task<void> showing;
        try
        {
            opened = clone.GetComponent<TWindow>();
            if (opened == nullptr)
            {
                throw Engine::InvalidOperationException("The window template's root carries no such window");
            }
            opened->SetArguments(std::move(args));
            InjectMarkedChildren(clone, *opened, resolver);
            ResolverExtensions::InjectAndInitialize(resolver, *opened);
            showing = opened->Show();
        }
        catch (...)
        {
            // Gone at once, so the container does not count it as a shown window.
            Engine::Destroy(clone);
            throw;
        }
        return AwaitShown(Engine::Ref<TWindow>(opened), std::move(showing));
    }

    template <class TWindow>
    static Engine::Task<Engine::Ref<TWindow>> AwaitShown(Engine::Ref<TWindow> window,
                                                         Engine::Task<void> showing)
    {
        try
        {
            co_await std::move(showing);
        }
        catch (...)
        {
            // Nobody holds a window whose opening failed, so nothing would ever close it, and
            // everything that waits for no window to be open would wait for good.
            if (window)
            {
                Engine::Destroy(window->GetSceneObject());
            }
            throw;
        }
        co_return window;
    }

    static std::string_view RootName(const Engine::Content::Template& window);
    static bool RootCarries(const Engine::Content::Template& window, const Engine::Data::TypeInfo& wanted);

    // The live scope; throws InvalidOperationException once it is gone.
    Engine::DI::IObjectResolver& Resolver() const;
    // A new instance of `window`, inactive, as the container's last child; throws
    // InvalidOperationException once the container is gone and ContentException, leaving nothing,
    // when the template cannot be built.
    Engine::SceneObject& Instantiate(const Engine::Content::Template& window) const;
    void InjectMarkedChildren(Engine::SceneObject& clone, const UIWindowBase& window,
                              Engine::DI::IObjectResolver& resolver) const;

    Engine::Ref<Engine::SceneObject> _container;
    std::weak_ptr<Engine::DI::IObjectResolver> _resolver;
    std::vector<TemplatePtr> _windows;
};

}  // namespace Quorvane::Core::UI
