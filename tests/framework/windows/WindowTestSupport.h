#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentModel.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/EntryPoints.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/ui/Image.h"
#include "framework/core/IAutoInject.h"
#include "framework/windows/UIBaseWindow.h"
#include "framework/windows/WindowManager.h"
#include "tests/support/HeadlessRuntime.h"

namespace Quorvane::Core::UI::Tests
{

// What the windows and their parts saw, in order; shared with the opener as the window's arguments.
struct Journal
{
    std::string Name;
    std::vector<std::string> Entries;
};

// A service of the test scope, so injection has something to resolve.
struct Greeting
{
    std::string Text = "hello";
};

class JournalWindow : public UIBaseWindow<std::shared_ptr<Journal>>, public Engine::DI::IInitializable
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override
    {
        UIBaseWindow::Inject(resolver);
        Engine::DI::CallConstruct(resolver, this, &JournalWindow::JournalWindowConstruct);
    }
    void Initialize() override { Note("window initialize"); }

    using UIWindowBase::GetBlurMaterial;

private:
    void JournalWindowConstruct(std::shared_ptr<Greeting> greeting)
    {
        Note("window construct " + greeting->Text + " " + (GetBlurMaterial() ? "blur" : "no-blur"));
    }
    void Note(const std::string& what)
    {
        if (Args)
        {
            Args->Entries.push_back(what + " " + Args->Name);
        }
    }
};

// A second window type, opened with a plain value.
class CounterWindow : public UIBaseWindow<int>
{
};

// A window whose data fails after `Args` frames, while its opening (the blur) is animating.
class FailingDataWindow : public UIBaseWindow<int>
{
public:
    Engine::Task<void> GetDataTask() override
    {
        co_await Engine::DelayFrame(Args);
        throw std::runtime_error("the window's data failed");
    }
};

// A marked part of a window, injected before the window itself.
class MarkedPart : public Engine::Component,
                   public IAutoInject,
                   public Engine::DI::IInjectable,
                   public Engine::DI::IInitializable
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override
    {
        Engine::DI::CallConstruct(resolver, this, &MarkedPart::MarkedPartConstruct);
    }
    void Initialize() override { Note("part initialize"); }

private:
    void MarkedPartConstruct(std::shared_ptr<Greeting> /*greeting*/) { Note("part construct"); }
    void Note(const std::string& what)
    {
        auto* window = GetSceneObject().GetComponentInParent<JournalWindow>(true);
        if (window != nullptr && window->Args)
        {
            window->Args->Entries.push_back(what + " " + window->Args->Name);
        }
    }
};

// Content types, a scope and a container for windows. Templates are built in code from a live
// object and captured, as the content pipeline would load them.
class WindowFixture : public Engine::Testing::HeadlessRuntime
{
public:
    WindowFixture() : HeadlessRuntime("Quorvane", 0.05f)
    {
        Types.Register<JournalWindow>("Tests.JournalWindow");
        Types.Register<CounterWindow>("Tests.CounterWindow");
        Types.Register<FailingDataWindow>("Tests.FailingDataWindow");
        Types.Register<MarkedPart>("Tests.MarkedPart");
        // Every image of a template shares one material, as images sharing a material asset do.
        Types.Register<Engine::UI::Image>("Tests.Image")
            .Property(
                "Material",
                [](const Engine::UI::Image& image)
                { return std::string(image.GetMaterial() != nullptr ? "blur" : ""); },
                [material = SharedBlur](Engine::UI::Image& image, const std::string& name)
                {
                    if (!name.empty())
                    {
                        image.SetMaterial(material);
                    }
                });
        SharedBlur->SetFloat(UIWindowBase::BlurPowerProperty, 0.0f);
        Engine::DI::ContainerBuilder builder;
        builder.RegisterInstance(std::make_shared<Greeting>());
        Scope = builder.Build();
    }

    enum class EBackdrop
    {
        None,
        Active,
        Inactive,
    };

    // A template named `name` whose root carries TWindow, with a body "window" holding a marked part
    // and, as asked, a blurred backdrop image.
    template <class TWindow>
    WindowManager::TemplatePtr MakeTemplate(const std::string& name, EBackdrop backdrop = EBackdrop::Active,
                                            bool withBody = true)
    {
        Engine::SceneObject& root = Runtime.GetSceneManager().CreateObject(name);
        root.SetActive(false);
        root.AddComponent<TWindow>();
        if (backdrop != EBackdrop::None)
        {
            Engine::SceneObject& image = root.CreateChild("backdrop");
            image.AddComponent<Engine::UI::Image>().SetMaterial(SharedBlur);
            image.SetActive(backdrop == EBackdrop::Active);
        }
        if (withBody)
        {
            root.CreateChild("window").AddComponent<MarkedPart>();
        }
        auto made = std::make_shared<const Engine::Content::Template>(
            Engine::Content::ContentBuilder::Capture(Types, root));
        Engine::Destroy(root);
        return made;
    }

    std::shared_ptr<Engine::Material> SharedBlur = std::make_shared<Engine::Material>("UI/Blur", "blur");
    Engine::DI::ObjectResolverPtr Scope;
    Engine::SceneObject& Container = Runtime.GetSceneManager().CreateObject("windows");
};

}  // namespace Quorvane::Core::UI::Tests
