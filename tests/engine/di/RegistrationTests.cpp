/*
 * Checks what a registration exposes, when its object is created and how its dependencies are
 * found. Small service types declare their constructor arguments through Dependencies, a builder
 * registers them, and the built scope is then asked for them by class or by interface. Entry
 * points such as Service are created and initialized during Build, whereas plain services wait for
 * their first resolution, so faults in their dependencies show up in Resolve. The failure tests
 * compare whole exception messages, including the chain of types being resolved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/LazyResolve.h"
#include "engine/di/ResolutionException.h"
#include "engine/di/TypeName.h"
#include "engine/loop/Loop.h"
#include "tests/engine/di/CallLog.h"

namespace Engine::DI
{
namespace
{

using Testing::AddCallLog;
using Testing::CallLog;

class IService
{
public:
    virtual ~IService() = default;
};

class IOtherService
{
public:
    virtual ~IOtherService() = default;
};

// An initialisable service that reports its construction and its Initialize.
class Service final : public IService, public IOtherService, public IInitializable
{
public:
    using Dependencies = Deps<CallLog>;
    // Logging from the constructor lets a test tell creation from Initialize, and see during which
    // call each of them happened.
    explicit Service(std::shared_ptr<CallLog> log) : _log(std::move(log)) { _log->Add("created"); }
    void Initialize() override { _log->Add("initialized"); }

private:
    std::shared_ptr<CallLog> _log;
};

// One way of registering Service, with the types it should then answer to and the log entries that
// Build alone should produce.
struct FormCase
{
    const char* Name;
    std::function<void(ContainerBuilder&)> Register;
    bool AsSelf;
    bool AsService;
    bool AsOther;
    std::vector<std::string> CallsAtBuild;
};

class RegistrationFormTest : public testing::TestWithParam<FormCase>
{
};

TEST_P(RegistrationFormTest, ExposesTheChosenTypesAndDrivesEntryPointsUnlessSelfOnly)
{
    const FormCase& form = GetParam();
    ContainerBuilder builder;
    const auto log = AddCallLog(builder);
    form.Register(builder);
    const auto scope = builder.Build();

    // Read before any resolution: with AsSelfOnly, the TryResolve below is what creates the
    // service, and its "created" entry would otherwise count as part of the build.
    EXPECT_EQ(log->Take(), form.CallsAtBuild);
    EXPECT_EQ(scope->TryResolve<Service>() != nullptr, form.AsSelf);
    EXPECT_EQ(scope->TryResolve<IService>() != nullptr, form.AsService);
    EXPECT_EQ(scope->TryResolve<IOtherService>() != nullptr, form.AsOther);
    // When both types are exposed they must lead to one object, not to one instance per exposed
    // type.
    if (form.AsSelf && form.AsService)
    {
        EXPECT_EQ(scope->Resolve<Service>().get(), scope->Resolve<IService>().get());
    }
}

// Expected by the forms whose service is an entry point, where Build both constructs and
// initializes it.
const std::vector<std::string> kCreatedAndInitialized{"created", "initialized"};

INSTANTIATE_TEST_SUITE_P(
    Forms, RegistrationFormTest,
    testing::Values(FormCase{"Itself", [](ContainerBuilder& b) { b.Register<Service>(); }, true, false, false,
                             kCreatedAndInitialized},
                    FormCase{"ItselfAndInterfaces",
                             [](ContainerBuilder& b)
                             { b.Register<Service>().AsSelf().As<IService, IOtherService>(); },
                             true, true, true, kCreatedAndInitialized},
                    FormCase{"OneInterfaceOnly",
                             [](ContainerBuilder& b) { b.Register<Service>().As<IService>(); }, false, true,
                             false, kCreatedAndInitialized},
                    FormCase{"ItselfOnlyIsCreatedOnFirstResolution",
                             [](ContainerBuilder& b) { b.Register<Service>().AsSelfOnly(); },
                             true,
                             false,
                             false,
                             {}},
                    FormCase{"InstanceIsNeitherCreatedNorDriven",
                             [](ContainerBuilder& b)
                             {
                                 auto log = std::make_shared<CallLog>();
                                 b.RegisterInstance(std::make_shared<Service>(log)).As<IService>();
                             },
                             false,
                             true,
                             false,
                             {}}),
    [](const testing::TestParamInfo<FormCase>& paramInfo) { return std::string(paramInfo.param.Name); });

// AsSelfOnly keeps Service from being treated as an entry point although it implements
// IInitializable, so the log has one "created" after two resolutions and no "initialized".
TEST(RegistrationTest, ItselfOnlyIsCreatedOnceOnFirstResolutionAndNeverInitialized)
{
    ContainerBuilder builder;
    const auto log = AddCallLog(builder);
    builder.Register<Service>().AsSelfOnly();
    const auto scope = builder.Build();

    const auto first = scope->Resolve<Service>();
    EXPECT_EQ(scope->Resolve<Service>(), first);
    EXPECT_EQ(log->Take(), std::vector<std::string>{"created"});
}

enum class EItemType
{
    Coin,
    Star,
};

struct CounterSettings
{
    int Limit = 0;
};

struct TemplateObject
{
    std::string Name;
};

// Takes its dependencies in different shapes: shared pointers, a const reference and an enum by
// value. The order in Dependencies matches the order of the constructor's parameters.
class Counter
{
public:
    using Dependencies = Deps<CallLog, CounterSettings, EItemType, TemplateObject>;
    Counter(std::shared_ptr<CallLog> log, const CounterSettings& settings, EItemType item,
            std::shared_ptr<TemplateObject> prefab)
        : Log(std::move(log))
        , Limit(settings.Limit)
        , Item(item)
        , Prefab(std::move(prefab))
    {
    }

    std::shared_ptr<CallLog> Log;
    int Limit;
    EItemType Item;
    std::shared_ptr<TemplateObject> Prefab;
};

// Needs the same CounterSettings type as Counter but gets no bound parameter, so it shows what the
// scope itself supplies.
class SettingsReader
{
public:
    using Dependencies = Deps<CounterSettings>;
    explicit SettingsReader(CounterSettings settings) : Limit(settings.Limit) {}
    int Limit;
};

TEST(RegistrationTest, BoundParametersWinOverTheScopeAndReachOnlyTheirRegistration)
{
    ContainerBuilder builder;
    const auto log = AddCallLog(builder);
    // The scope offers a limit of 1 and Coin, while Counter is bound to 5 and Star below. The
    // values differ so that each assertion can tell which source was used.
    builder.RegisterInstance(CounterSettings{1});
    builder.RegisterInstance(EItemType::Coin);
    const auto prefab = std::make_shared<TemplateObject>(TemplateObject{"counter"});
    // Binds three of Counter's four dependencies. The log still comes from the scope, and the
    // prefab comes from the binding alone, since no TemplateObject is registered.
    builder.Register<Counter>()
        .WithParameter(CounterSettings{5})
        .WithParameter(EItemType::Star)
        .WithParameter(prefab);
    builder.Register<SettingsReader>();
    const auto scope = builder.Build();

    const auto counter = scope->Resolve<Counter>();
    EXPECT_EQ(counter->Log, log);
    EXPECT_EQ(counter->Limit, 5);
    EXPECT_EQ(counter->Item, EItemType::Star);
    EXPECT_EQ(counter->Prefab, prefab);
    // The 5 bound to Counter does not leak: another consumer of CounterSettings still gets the
    // registered 1.
    EXPECT_EQ(scope->Resolve<SettingsReader>()->Limit, 1);
    EXPECT_EQ(*scope->Resolve<EItemType>(), EItemType::Coin);
}

// GameLoader -> SaveService -> ISaveStorage, with the storage missing or present.
class ISaveStorage
{
public:
    virtual ~ISaveStorage() = default;
};

// Registered as ISaveStorage where a test needs the last link of the chain to be present.
class PreferencesStorage final : public ISaveStorage
{
};

class SaveService
{
public:
    using Dependencies = Deps<ISaveStorage>;
    explicit SaveService(std::shared_ptr<ISaveStorage> storage) : Storage(std::move(storage)) {}
    std::shared_ptr<ISaveStorage> Storage;
};

class GameLoader
{
public:
    using Dependencies = Deps<SaveService>;
    explicit GameLoader(std::shared_ptr<SaveService> save) : Save(std::move(save)) {}
    std::shared_ptr<SaveService> Save;
};

TEST(RegistrationTest, MissingRegistrationNamesTheChainThatAskedForIt)
{
    ContainerBuilder builder;
    builder.Register<GameLoader>();
    builder.Register<SaveService>();
    // Build does not notice the missing storage, because neither service is an entry point and so
    // neither is created yet.
    const auto scope = builder.Build();

    try
    {
        (void)scope->Resolve<GameLoader>();
        FAIL() << "resolution succeeded";
    }
    catch (const ResolutionException& error)
    {
        // The chain runs from the type asked for to the one whose dependency is missing; the
        // missing type stands only at the front of the message.
        EXPECT_STREQ(error.what(),
                     "No registration for ISaveStorage (while resolving GameLoader -> SaveService)");
    }
    try
    {
        (void)scope->Resolve<ISaveStorage>();
        FAIL() << "resolution succeeded";
    }
    catch (const ResolutionException& error)
    {
        // Asked for directly, the type has no requester, so the message carries no chain.
        EXPECT_STREQ(error.what(), "No registration for ISaveStorage");
    }
    // A failed resolution leaves nothing half made: the same registrations still fail the same
    // way, and TryResolve of a registered type reports the fault rather than an absence.
    EXPECT_THROW((void)scope->TryResolve<SaveService>(), ResolutionException);
}

TEST(RegistrationTest, ConditionalRegistrationIsAPlainBranchOfTheConfiguration)
{
    const auto configure = [](ContainerBuilder& builder, bool withStorage)
    {
        // Registered in both rounds but never resolved, so the round without storage does not fail
        // on it.
        builder.Register<SaveService>();
        if (withStorage)
        {
            builder.Register<PreferencesStorage>().As<ISaveStorage>();
        }
    };
    for (const bool withStorage : {false, true})
    {
        ContainerBuilder builder;
        configure(builder, withStorage);
        const auto scope = builder.Build();
        // For a type with no registration, TryResolve returns null instead of throwing, which
        // makes the branch visible from outside.
        EXPECT_EQ(scope->TryResolve<ISaveStorage>() != nullptr, withStorage);
    }
}

// Declared ahead because CycleA names CycleB in its Dependencies before CycleB is defined.
class CycleB;
class CycleA
{
public:
    using Dependencies = Deps<CycleB>;
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
class CycleB
{
public:
    using Dependencies = Deps<CycleA>;
    explicit CycleB(std::shared_ptr<CycleA>) {}
};

TEST(RegistrationTest, ConstructionCycleIsReportedWithItsChain)
{
    ContainerBuilder builder;
    builder.Register<CycleA>();
    builder.Register<CycleB>();
    const auto scope = builder.Build();

    try
    {
        (void)scope->Resolve<CycleA>();
        FAIL() << "resolution succeeded";
    }
    catch (const ResolutionException& error)
    {
        // The chain ends with the type that was already being resolved, so the whole loop can be
        // read from the message.
        EXPECT_STREQ(error.what(), "Circular dependency: CycleA -> CycleB -> CycleA");
    }
}

class IProvider
{
public:
    virtual ~IProvider() = default;
    virtual std::string Name() const = 0;
};

// Each N makes a distinct type, so one template supplies several registrations of IProvider that
// can be told apart by name: Provider<2> answers "provider2".
template <int N>
class Provider final : public IProvider
{
public:
    std::string Name() const override { return "provider" + std::to_string(N); }
};

// Asks for All<IProvider>, which arrives as a vector with one entry per registration instead of
// only the last one.
class ProviderList
{
public:
    using Dependencies = Deps<All<IProvider>>;
    explicit ProviderList(std::vector<std::shared_ptr<IProvider>> providers) : Providers(std::move(providers))
    {
    }
    std::vector<std::shared_ptr<IProvider>> Providers;
};

std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<IProvider>>& providers)
{
    std::vector<std::string> names;
    for (const auto& provider : providers)
    {
        names.push_back(provider->Name());
    }
    return names;
}

TEST(RegistrationTest, ResolveAllListsRegistrationsInOrderParentsFirst)
{
    ContainerBuilder builder;
    // Registered as 2, then 1, so the expected order can come only from registration and not from
    // the numbers.
    builder.Register<Provider<2>>().As<IProvider>();
    // Stands between the two providers, yet its list contains both: it is filled when the list is
    // resolved, after the whole configuration is known.
    builder.Register<ProviderList>();
    builder.Register<Provider<1>>().As<IProvider>();
    const auto root = builder.Build();
    const auto child =
        root->CreateChild([](ContainerBuilder& b) { b.Register<Provider<3>>().As<IProvider>(); });

    // The root's two providers come before the child's own, each group in registration order.
    EXPECT_EQ(NamesOf(child->ResolveAll<IProvider>()),
              (std::vector<std::string>{"provider2", "provider1", "provider3"}));
    // Resolved in the root, the list sees the root's registrations only.
    EXPECT_EQ(NamesOf(child->Resolve<ProviderList>()->Providers),
              (std::vector<std::string>{"provider2", "provider1"}));
    // Having no registration is no error for ResolveAll; it gives an empty list where Resolve
    // would throw.
    EXPECT_TRUE(root->ResolveAll<ISaveStorage>().empty());
    // The last registration of a type is the one Resolve answers.
    EXPECT_EQ(root->Resolve<IProvider>()->Name(), "provider1");
}

// The configuration is only a function run on two builders. Within one scope the services are
// shared, down to the storage inside SaveService, but between the two scopes neither service is
// the same object.
TEST(RegistrationTest, TwoScopesBuiltFromTheSameConfigurationShareNothing)
{
    const auto configure = [](ContainerBuilder& builder)
    {
        builder.Register<PreferencesStorage>().As<ISaveStorage>();
        builder.Register<SaveService>();
    };
    ContainerBuilder first;
    configure(first);
    ContainerBuilder second;
    configure(second);
    const auto a = first.Build();
    const auto b = second.Build();

    EXPECT_EQ(a->Resolve<SaveService>(), a->Resolve<SaveService>());
    EXPECT_NE(a->Resolve<SaveService>(), b->Resolve<SaveService>());
    EXPECT_NE(a->Resolve<ISaveStorage>(), b->Resolve<ISaveStorage>());
    EXPECT_EQ(a->Resolve<SaveService>()->Storage, a->Resolve<ISaveStorage>());
}

TEST(RegistrationTest, TypeNamesAreDemangledWithoutTheirNamespace)
{
    EXPECT_EQ(TypeName<int>(), "int");
    EXPECT_EQ(TypeName<Engine::Loop>(), "Loop");
    // Only the namespace of the outer type is dropped; the template argument keeps its own, so the
    // result still contains "Engine::Loop".
    EXPECT_EQ(TypeName<LazyResolve<Engine::Loop>>(), "LazyResolve<Engine::Loop>");
    EXPECT_EQ(TypeName<GameLoader>(), "GameLoader");
}

}  // namespace
}  // namespace Engine::DI
