/*
 * Checks registrations that tie a scope to components in a scene: found in existing objects, added
 * to them, or made on new ones. The fixture builds a small object tree, and each parameterized
 * case supplies one registration function together with what it should lead to. A successful case
 * is followed from injection and initialization during Build to disposal and, for objects made for
 * the scope, destruction. A failing case must throw a ResolutionException with an exact message
 * and leave the number of root objects unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolutionException.h"
#include "engine/di/SceneRegistration.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/di/CallLog.h"

namespace Engine::DI
{
namespace
{

using Calls = std::vector<std::string>;
using Testing::CallLog;

// A view that the scope injects, initialises and disposes, like the game's layouts and buttons.
class ViewComponent final : public Component, public IInjectable, public IInitializable, public IDisposable
{
public:
    void Inject(IObjectResolver& resolver) override
    {
        CallConstruct(resolver, this, &ViewComponent::ViewComponentConstruct);
    }
    // Must run before Initialize and Dispose, since both write through _log and it is null until
    // then.
    void ViewComponentConstruct(std::shared_ptr<CallLog> log)
    {
        _log = std::move(log);
        _log->Add("Construct");
    }
    void Initialize() override { _log->Add("Initialize"); }
    void Dispose() override { _log->Add("Dispose"); }

private:
    std::shared_ptr<CallLog> _log;
};

// A root "path-graph" with a view, then the level scope's object "LevelScope" with an inactive
// "ui/layout" holding a view, a bare "play-btn" and an "exit-btn" that already has its view.
class SceneRegistrationTest : public testing::Test
{
protected:
    // Runs after all the members below are initialized, so both root objects already exist. Adding
    // the views logs nothing, because a view has no log until a scope injects it.
    SceneRegistrationTest()
    {
        PathGraph.AddComponent<ViewComponent>();
        SceneObject& ui = ScopeObject.CreateChild("ui");
        ui.CreateChild("layout").AddComponent<ViewComponent>();
        // Makes the view in "layout" inactive through its parent, so a search that finds it has to
        // look into inactive objects too.
        ui.SetActive(false);
        ScopeObject.CreateChild("play-btn");
        ScopeObject.CreateChild("exit-btn").AddComponent<ViewComponent>();
    }

    // Registers the fixture's log first, because each ViewComponent needs it at injection.
    // Exceptions from the configuration and from the build both reach the caller.
    std::shared_ptr<IObjectResolver> Build(const std::function<void(ContainerBuilder&)>& configure)
    {
        ContainerBuilder builder;
        builder.RegisterInstance(Log);
        configure(builder);
        return builder.Build();
    }

    // Declared first because the members below it refer to its scene manager and objects. It is
    // also destroyed after the shared log pointer, the last member.
    Engine::Runtime Engine;
    SceneManager& Scenes = Engine.GetSceneManager();
    // Created before LevelScope, which makes its view the first one met in the loaded scenes.
    SceneObject& PathGraph = Scenes.CreateObject("path-graph");
    SceneObject& ScopeObject = Scenes.CreateObject("LevelScope");
    std::shared_ptr<CallLog> Log = std::make_shared<CallLog>();
};

// One way of registering ViewComponent. Host is the name of the object the view should end up on,
// Kept tells whether that object survives scene loads, and DestroyedWithScope whether it goes away
// with the scope.
struct ComponentFormCase
{
    const char* Name;
    std::function<void(ContainerBuilder&, SceneObject& scopeObject)> Register;
    const char* Host;
    bool Kept;
    bool DestroyedWithScope;
};

class ComponentFormTest : public SceneRegistrationTest, public testing::WithParamInterface<ComponentFormCase>
{
};

TEST_P(ComponentFormTest, RegistersTheComponentAndDrivesItWithTheScope)
{
    const ComponentFormCase& form = GetParam();
    const auto scope = Build([&](ContainerBuilder& builder) { form.Register(builder, ScopeObject); });

    // Nothing is resolved before this, so both entries come from the build, with injection ahead
    // of Initialize.
    EXPECT_EQ(Log->Take(), (Calls{"Construct", "Initialize"}));
    const auto view = scope->Resolve<ViewComponent>();
    SceneObject& host = view->GetSceneObject();
    EXPECT_EQ(host.GetName(), form.Host);
    EXPECT_EQ(host.IsKeptAcrossSceneLoads(), form.Kept);
    // Guards the named-child form: "exit-btn" already has a view, which must be reused, while
    // "play-btn" has none and gets one.
    EXPECT_EQ(host.GetComponents<ViewComponent>().size(), 1u);
    // Taken while the host is alive; it compares equal to null once the object has been destroyed,
    // which a plain pointer could not tell.
    const Ref<SceneObject> hostRef(&host);

    scope->Dispose();
    // A frame passes before the checks, by which time an object made for the scope must be gone.
    Engine.Step(0.1f);
    // The view is disposed once in every form, also where its object belonged to the scene and
    // stays.
    EXPECT_EQ(Log->Take(), (Calls{"Dispose"}));
    EXPECT_EQ(hostRef == nullptr, form.DestroyedWithScope);
}

// The first four forms use objects that already exist, so these outlive the scope. The last three
// create an object, which must be destroyed with it. The search under LevelScope must give
// "layout" although "exit-btn" has a view too.
INSTANTIATE_TEST_SUITE_P(
    Forms, ComponentFormTest,
    testing::Values(ComponentFormCase{"InTheScopeHierarchy",
                                      [](ContainerBuilder& b, SceneObject& scope)
                                      { RegisterComponentInHierarchy<ViewComponent>(b, scope); },
                                      "layout", false, false},
                    ComponentFormCase{"FirstInTheLoadedScenes",
                                      [](ContainerBuilder& b, SceneObject&)
                                      { RegisterComponentInLoadedScenes<ViewComponent>(b); },
                                      "path-graph", false, false},
                    ComponentFormCase{"GotOnANamedChild",
                                      [](ContainerBuilder& b, SceneObject& scope)
                                      { RegisterComponentOnNamedChild<ViewComponent>(b, scope, "exit-btn"); },
                                      "exit-btn", false, false},
                    ComponentFormCase{"AddedOnANamedChild",
                                      [](ContainerBuilder& b, SceneObject& scope)
                                      { RegisterComponentOnNamedChild<ViewComponent>(b, scope, "play-btn"); },
                                      "play-btn", false, false},
                    ComponentFormCase{"OnANewObject",
                                      [](ContainerBuilder& b, SceneObject&) {
                                          RegisterComponentOnNewObject<ViewComponent>(
                                              b, "PauseHandler", ENewObjectLifetime::ActiveScene);
                                      },
                                      "PauseHandler", false, true},
                    ComponentFormCase{"OnANewObjectKeptAcrossLoads",
                                      [](ContainerBuilder& b, SceneObject&)
                                      {
                                          // Being kept across scene loads does not free the object
                                          // from the scope: it is still expected to be destroyed
                                          // with it.
                                          RegisterComponentOnNewObject<ViewComponent>(
                                              b, "FocusProvider", ENewObjectLifetime::KeptAcrossSceneLoads);
                                      },
                                      "FocusProvider", true, true},
                    ComponentFormCase{"InANewTemplateInstance",
                                      [](ContainerBuilder& b, SceneObject&)
                                      {
                                          RegisterComponentInNewInstance<ViewComponent>(
                                              b,
                                              []() -> SceneObject&
                                              {
                                                  // This lambda captures nothing, so it reaches the
                                                  // scene manager through the current Runtime instead
                                                  // of the fixture.
                                                  SceneObject& root =
                                                      Runtime::Current().GetSceneManager().CreateObject(
                                                          "RootLayout");
                                                  // The view sits on a child and not on the returned
                                                  // root, so the registration has to search the new
                                                  // instance, and the expected host is "canvas".
                                                  root.CreateChild("canvas").AddComponent<ViewComponent>();
                                                  return root;
                                              });
                                      },
                                      "canvas", false, true}),
    [](const testing::TestParamInfo<ComponentFormCase>& paramInfo)
    { return std::string(paramInfo.param.Name); });

// Not an entry point: its template is instantiated only when someone needs it.
class RootLayout final : public Component
{
};

TEST_F(SceneRegistrationTest, TemplateInstanceIsMadeWhenFirstNeededAndOnlyOnce)
{
    int instances = 0;
    const auto scope = Build(
        [&](ContainerBuilder& builder)
        {
            RegisterComponentInNewInstance<RootLayout>(builder,
                                                       [&]() -> SceneObject&
                                                       {
                                                           // Counts how often the factory runs, since neither
                                                           // the build nor a second resolution may make another
                                                           // instance.
                                                           ++instances;
                                                           SceneObject& root =
                                                               Scenes.CreateObject("RootLayout");
                                                           root.AddComponent<RootLayout>();
                                                           return root;
                                                       });
        });
    // RootLayout has no entry point interface, so Build has no reason to create it and the factory
    // has not run.
    EXPECT_EQ(instances, 0);

    const auto layout = scope->Resolve<RootLayout>();
    EXPECT_EQ(scope->Resolve<RootLayout>(), layout);
    EXPECT_EQ(instances, 1);
    EXPECT_EQ(layout->GetSceneObject().GetName(), "RootLayout");
}

// A component the scope ticks, whose tick fails.
class FailingTicker final : public Component, public ITickable
{
public:
    // The exception must not leave Engine.Step; the scope is expected to log it instead.
    void Tick() override { throw std::runtime_error("tick broke"); }
};

TEST_F(SceneRegistrationTest, AFailingComponentEntryPointIsLoggedWithItsTypeAndPlace)
{
    // Starts capturing before the tick, so the error logged during Step can be read afterwards.
    ScopedLogCapture capture;
    ScopeObject.CreateChild("hud").AddComponent<FailingTicker>();
    // Held in a local so that the scope is still alive when the step ticks its component.
    const auto scope = Build([&](ContainerBuilder& builder)
                             { RegisterComponentInHierarchy<FailingTicker>(builder, ScopeObject); });
    Engine.Step(0.1f);
    // The message joins the entry point, the type, the path from the root object and the
    // exception's text. The path tells apart components of one type on different objects.
    EXPECT_EQ(capture->Messages(ELogLevel::Error),
              (Calls{"Tick of FailingTicker at /LevelScope/hud failed: tick broke"}));
}

class MissingService
{
};

// Needs a service no scope registers, so injecting it fails.
class BrokenView final : public Component, public IInjectable, public IInitializable
{
public:
    // Resolving the constructor argument throws here, so neither BrokenViewConstruct nor
    // Initialize is reached.
    void Inject(IObjectResolver& resolver) override
    {
        CallConstruct(resolver, this, &BrokenView::BrokenViewConstruct);
    }
    void BrokenViewConstruct(std::shared_ptr<MissingService>) {}
    // Empty, but implementing it makes the view an entry point, so the failed injection shows in
    // Build and not at a later Resolve.
    void Initialize() override {}
};

// A registration that cannot succeed, with the full text of the exception it should cause.
struct FailureCase
{
    const char* Name;
    std::function<void(ContainerBuilder&, SceneObject& scopeObject)> Register;
    const char* Message;
};

class ComponentFailureTest : public SceneRegistrationTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(ComponentFailureTest, FailsTheBuildNamingWhatWasMissingAndLeavesNoNewObject)
{
    const FailureCase& failure = GetParam();
    // Taken after the fixture has made its own root objects, so only a root added by the failed
    // build would change it.
    const int rootsBefore = Scenes.GetActiveScene().GetRootCount();
    try
    {
        (void)Build([&](ContainerBuilder& builder) { failure.Register(builder, ScopeObject); });
        FAIL() << "the build succeeded";
    }
    catch (const ResolutionException& error)
    {
        EXPECT_STREQ(error.what(), failure.Message);
    }
    // No frame step runs after the failure, so a new object must be out of the count as soon as
    // the exception arrives.
    EXPECT_EQ(Scenes.GetActiveScene().GetRootCount(), rootsBefore);
}

// The fixture holds only ViewComponents, so the searches for RootLayout and BrokenView find
// nothing, and no child is called "settings-btn". The last two cases get as far as making an
// object and fail afterwards, which is where the unchanged root count matters.
INSTANTIATE_TEST_SUITE_P(
    Failures, ComponentFailureTest,
    testing::Values(FailureCase{"NothingInTheHierarchy",
                                [](ContainerBuilder& b, SceneObject& scope)
                                { RegisterComponentInHierarchy<RootLayout>(b, scope); },
                                "No RootLayout found under 'LevelScope'"},
                    FailureCase{"NothingInTheLoadedScenes",
                                [](ContainerBuilder& b, SceneObject&)
                                { RegisterComponentInLoadedScenes<BrokenView>(b); },
                                "No BrokenView found in the loaded scenes"},
                    FailureCase{"NoSuchChild",
                                [](ContainerBuilder& b, SceneObject& scope)
                                { RegisterComponentOnNamedChild<ViewComponent>(b, scope, "settings-btn"); },
                                "No child named 'settings-btn' under 'LevelScope' (for ViewComponent)"},
                    FailureCase{"InjectionOfANewObjectsComponent",
                                [](ContainerBuilder& b, SceneObject&) {
                                    // The object can be made, but its component needs
                                    // MissingService, so the failure comes from injection and must
                                    // take "PauseHandler" with it.
                                    RegisterComponentOnNewObject<BrokenView>(b, "PauseHandler",
                                                                             ENewObjectLifetime::ActiveScene);
                                },
                                "No registration for MissingService (while resolving BrokenView)"},
                    FailureCase{"TemplateWithoutTheComponent",
                                [](ContainerBuilder& b, SceneObject&)
                                {
                                    RegisterComponentInNewInstance<ViewComponent>(
                                        b,
                                        []() -> SceneObject& {
                                            // A valid object with neither the component nor
                                            // children: the factory succeeds and the search in its
                                            // result fails. The message names the instance,
                                            // "Empty".
                                            return Runtime::Current().GetSceneManager().CreateObject("Empty");
                                        });
                                },
                                "No ViewComponent found in the new instance 'Empty'"}),
    [](const testing::TestParamInfo<FailureCase>& paramInfo) { return std::string(paramInfo.param.Name); });

}  // namespace
}  // namespace Engine::DI
