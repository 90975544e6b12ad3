/*
 * Turns a builder's registrations into a live scope, resolves types through it and its parents,
 * and tears it down at the end. Construction indexes registrations by exposed type; the build step
 * then creates instances, fills the entry point lists and hooks the frame handlers. Resolution
 * walks from a scope up its ancestors and ends in Obtain, which returns a stored instance or
 * creates one while the shared chain records the types in progress. Creation also fills the
 * teardown list, which Release replays backwards. The disposed flag ties these paths together: it
 * stops entry point loops and makes further resolution throw.
 */
#include "engine/di/Container.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/Runtime.h"
#include "engine/core/Assert.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/Exceptions.h"
#include "engine/di/ResolutionException.h"
#include "engine/di/TypeName.h"
#include "engine/scene/Component.h"

namespace Engine::DI
{

namespace
{

// Keeps a type on the resolution chain for as long as its construction runs.
class ChainEntry
{
public:
    ChainEntry(std::vector<const std::type_info*>& chain, const std::type_info& type) : _chain(chain)
    {
        _chain.push_back(&type);
    }
    // Runs on a normal exit and on an exception alike, so a failed construction leaves the chain
    // as it found it.
    ~ChainEntry() { _chain.pop_back(); }
    // A copy would pop an entry it never pushed.
    ChainEntry(const ChainEntry&) = delete;
    ChainEntry& operator=(const ChainEntry&) = delete;

private:
    std::vector<const std::type_info*>& _chain;
};

// Calls `call` on each item by index, re-reading the list after every call: an item may dispose
// the scope (which empties the lists) while it runs, and is kept alive until its call returns.
template <typename Item, typename Call>
void ForEachWhileLive(const std::vector<std::shared_ptr<Item>>& items, const bool& disposed, Call call)
{
    for (std::size_t i = 0; i < items.size() && !disposed; ++i)
    {
        const auto item = items[i];
        call(*item);
    }
}

// An entry point's owner as its failure names it: its type, and its place in the scene when it is
// a component.
template <typename Item>
std::string DescribeEntryPoint(const Item& item)
{
    // Casts across from the entry point interface: it succeeds when the object's real class also
    // derives from Component.
    if (const auto* component = dynamic_cast<const Component*>(&item))
    {
        return component->Describe();
    }
    // On a reference to a polymorphic object, typeid gives the real class rather than the
    // interface Item stands for.
    return TypeName(typeid(item));
}

// Runs `entryPoint` on each item as ForEachWhileLive does, each one guarded: one that throws is
// logged and the items after it still run.
template <typename Item, typename Call>
void RunEntryPoints(const std::vector<std::shared_ptr<Item>>& items, const bool& disposed,
                    std::string_view entryPoint, Call call)
{
    ForEachWhileLive(items, disposed,
                     [&](Item& item)
                     {
                         CallGuarded(
                             entryPoint, [&item] { return DescribeEntryPoint(item); }, [&] { call(item); });
                     });
}

}  // namespace

std::shared_ptr<Container> Container::Build(std::shared_ptr<Container> parent, ContainerBuilder&& builder)
{
    ENGINE_ASSERT(!builder._spent, "A container builder builds one scope");
    builder._spent = true;
    // Construction and build are separate steps because the build uses weak_from_this and
    // resolution may use shared_from_this; both need a shared_ptr that already owns the scope.
    auto scope = std::make_shared<Container>(Passkey{}, parent, std::move(builder));
    scope->BuildScope();
    // A child whose build throws never gets this far, so the parent does not list it. The link
    // down is weak while the child holds its parent strongly, which avoids an ownership cycle.
    if (parent)
    {
        parent->_children.push_back(scope);
    }
    return scope;
}

// The member order matters: _parent is declared before _chain, so it is already set when the
// _chain initializer reads it.
Container::Container(Passkey, std::shared_ptr<Container> parent, ContainerBuilder&& builder)
    : _parent(std::move(parent))
    , _chain(_parent ? _parent->_chain : std::make_shared<ResolutionChain>())
    , _registrations(std::move(builder._registrations))
    , _buildCallbacks(std::move(builder._buildCallbacks))
    , _disposeCallbacks(std::move(builder._disposeCallbacks))
{
    for (auto& registration : _registrations)
    {
        if (registration->Exposures.empty())
        {
            registration->Exposures.push_back(registration->Self);
        }
        for (const auto& exposure : registration->Exposures)
        {
            // With exposures A and B, one entry goes under A and one under B, both with the same
            // Owner, so both resolve to one instance. The raw pointer stays valid because the
            // registration has its own heap allocation, held by _registrations.
            _bindings[std::type_index(*exposure.Type)].push_back({registration.get(), exposure.Cast});
        }
    }
}

Container::~Container()
{
    Dispose();
}

void Container::BuildScope()
{
    try
    {
        for (auto& registration : _registrations)
        {
            if (registration->CreateAtBuild)
            {
                // An earlier registration may already have created this one as its dependency;
                // Obtain then just returns the stored instance.
                Obtain(*registration);
            }
        }
        CollectEntryPoints();
        ForEachWhileLive(_initializables, _disposed, [](IInitializable& item) { item.Initialize(); });
        ForEachWhileLive(_postInitializables, _disposed,
                         [](IPostInitializable& item) { item.PostInitialize(); });
        AttachToLoop();
        // Set before the callbacks so that they receive a scope that reports itself as built; the
        // catch block takes it back if one throws.
        _built = true;
        for (const auto& callback : _buildCallbacks)
        {
            callback(*this);
        }
    }
    catch (...)
    {
        _built = false;
        // This also marks the scope as disposed, so the destructor's later Dispose returns at
        // once.
        Release(false);
        throw;
    }
}

void Container::CollectEntryPoints()
{
    for (auto& registration : _registrations)
    {
        // A registration that is not created at build may have no Instance yet to query.
        if (!registration->CreateAtBuild || registration->EntryPoints == nullptr)
        {
            continue;
        }
        // One object can land in several lists: a class that is both initializable and tickable
        // gets an entry in each of the two.
        auto set = registration->EntryPoints(registration->Instance);
        if (set.Initializable)
        {
            _initializables.push_back(std::move(set.Initializable));
        }
        if (set.PostInitializable)
        {
            _postInitializables.push_back(std::move(set.PostInitializable));
        }
        if (set.Startable)
        {
            _startables.push_back(std::move(set.Startable));
        }
        if (set.Tickable)
        {
            _tickables.push_back(std::move(set.Tickable));
        }
        if (set.LateTickable)
        {
            _lateTickables.push_back(std::move(set.LateTickable));
        }
    }
}

void Container::AttachToLoop()
{
    // With nothing for the loop to run, the current runtime is not touched and _loop stays null;
    // no handler exists that would read it.
    if (_startables.empty() && _tickables.empty() && _lateTickables.empty())
    {
        return;
    }
    _loop = &Runtime::Current().GetLoop();
    // Whether built between frames or inside frame N, the entry points start with the next frame.
    _buildFrame = _loop->Time().FrameCount;
    // The handlers hold the scope weakly and keep it alive while they run: an entry point may
    // drop the last reference to its own scope.
    const std::weak_ptr<IObjectResolver> weakSelf = weak_from_this();
    const auto attach = [&](EPhase phase, void (Container::*run)())
    {
        return _loop->AddHandler(
            phase,
            [weakSelf, run]
            {
                // When the lock fails the scope is already gone, and the call does nothing.
                if (const auto self = std::static_pointer_cast<Container>(weakSelf.lock()))
                {
                    ((*self).*run)();
                }
            });
    };
    if (!_startables.empty())
    {
        _startHandler = attach(EPhase::Start, &Container::RunStart);
    }
    if (!_tickables.empty())
    {
        _tickHandler = attach(EPhase::Tick, &Container::RunTick);
    }
    if (!_lateTickables.empty())
    {
        _lateTickHandler = attach(EPhase::LateTick, &Container::RunLateTick);
    }
}

void Container::RunStart()
{
    // For a scope built in frame 7, a call with the count still at 7 returns here and keeps the
    // handler; at 8 it goes on.
    if (_loop->Time().FrameCount <= _buildFrame)
    {
        return;
    }
    // Detached before the items run, so later frames do not start them again.
    _startHandler.Remove();
    RunEntryPoints(_startables, _disposed, "Start", [](IStartable& item) { item.Start(); });
}

void Container::RunTick()
{
    if (_loop->Time().FrameCount > _buildFrame)
    {
        RunEntryPoints(_tickables, _disposed, "Tick", [](ITickable& item) { item.Tick(); });
    }
}

void Container::RunLateTick()
{
    // Same gate as RunTick: nothing runs while the count still equals the build frame.
    if (_loop->Time().FrameCount > _buildFrame)
    {
        RunEntryPoints(_lateTickables, _disposed, "LateTick", [](ILateTickable& item) { item.LateTick(); });
    }
}

// Compares addresses. The answer is true from the moment the entry points are collected, even
// before Initialize has run on the object, and false again once Release clears the list.
bool Container::RunsInitialize(const IInitializable& entryPoint) const
{
    return std::any_of(_initializables.begin(), _initializables.end(),
                       [&](const auto& item) { return item.get() == &entryPoint; });
}

bool Container::RunsPostInitialize(const IPostInitializable& entryPoint) const
{
    return std::any_of(_postInitializables.begin(), _postInitializables.end(),
                       [&](const auto& item) { return item.get() == &entryPoint; });
}

std::shared_ptr<IObjectResolver> Container::CreateChild(
    const std::function<void(ContainerBuilder&)>& configure)
{
    EnsureNotDisposed();
    // Prunes dead links, so a long-lived scope that keeps creating children does not collect them
    // without end.
    std::erase_if(_children, [](const std::weak_ptr<Container>& child)
                  { return child.expired() || child.lock()->IsDisposed(); });
    ContainerBuilder builder;
    configure(builder);
    return Build(std::static_pointer_cast<Container>(shared_from_this()), std::move(builder));
}

void Container::Dispose()
{
    if (_disposed)
    {
        return;
    }
    // Still false when an Initialize or PostInitialize disposes its own scope; the dispose
    // callbacks are then skipped.
    const bool wasBuilt = _built;
    _disposed = true;
    Release(wasBuilt);
}

void Container::Release(bool runCallbacks)
{
    // Needed for a failed build, which comes here without going through Dispose.
    _disposed = true;
    // Children first, last created first: they may still use this scope's services.
    auto children = std::move(_children);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        if (const auto child = it->lock())
        {
            child->Dispose();
        }
    }
    // The loop must stop calling the entry points before their services are torn down.
    _startHandler.Remove();
    _tickHandler.Remove();
    _lateTickHandler.Remove();

    // Every service gets its Dispose even when an earlier one fails: a failure is logged, since
    // the scope is ending either way (and may be ending inside a destructor).
    auto teardown = std::move(_teardown);
    // If A needs B, B finishes first and the list reads B, A. Walking it backwards disposes A
    // while B is still usable.
    for (auto it = teardown.rbegin(); it != teardown.rend(); ++it)
    {
        const auto describeOwner = [&] { return TypeName(*it->Owner->Type); };
        if (it->Disposable)
        {
            CallGuarded("Dispose", describeOwner, [&] { it->Disposable->Dispose(); });
        }
        if (it->Owner->Release)
        {
            CallGuarded("Release", describeOwner, [&] { it->Owner->Release(it->Instance); });
        }
    }
    teardown.clear();
    if (runCallbacks)
    {
        for (const auto& callback : _disposeCallbacks)
        {
            CallGuarded(
                "A scope-disposed callback", [] { return std::string(); }, callback);
        }
    }

    _initializables.clear();
    _postInitializables.clear();
    _startables.clear();
    _tickables.clear();
    _lateTickables.clear();
    _buildCallbacks.clear();
    _disposeCallbacks.clear();
    // Bindings point into _registrations, so they go first. The parent is let go last: this may be
    // its final reference, and its own disposal then begins after this scope has released its
    // services.
    _bindings.clear();
    _registrations.clear();
    _parent.reset();
}

void Container::EnsureNotDisposed() const
{
    if (_disposed)
    {
        throw InvalidOperationException("The scope was disposed");
    }
}

// Looks in this scope alone; null tells the caller to try the parent.
const Container::Binding* Container::Find(const std::type_info& type) const
{
    const auto it = _bindings.find(std::type_index(type));
    if (it == _bindings.end() || it->second.empty())
    {
        return nullptr;
    }
    // The last registration of a type wins.
    return &it->second.back();
}

std::shared_ptr<void> Container::ResolveType(const std::type_info& type)
{
    if (auto instance = TryResolveType(type))
    {
        return instance;
    }
    // If C is missing while A is constructing B, the message ends with "(while resolving A -> B)".
    const std::string chain = ChainText();
    throw ResolutionException("No registration for " + TypeName(type) +
                              (chain.empty() ? std::string() : " (while resolving " + chain + ")"));
}

std::shared_ptr<void> Container::TryResolveType(const std::type_info& type)
{
    EnsureNotDisposed();
    // Answered before the bindings are searched, so a service asking for the resolver gets the
    // scope it is being created in.
    if (type == typeid(IObjectResolver))
    {
        return shared_from_this();
    }
    for (Container* scope = this; scope != nullptr; scope = scope->_parent.get())
    {
        if (const Binding* binding = scope->Find(type))
        {
            // The scope that holds the binding creates the instance, not the one that was asked. A
            // parent's service therefore gets its dependencies from the parent and cannot see a
            // child's registrations.
            return binding->Cast(scope->Obtain(*binding->Owner));
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<void>> Container::ResolveAllOfType(const std::type_info& type)
{
    EnsureNotDisposed();
    std::vector<Container*> scopes;
    for (Container* scope = this; scope != nullptr; scope = scope->_parent.get())
    {
        scopes.push_back(scope);
    }
    std::vector<std::shared_ptr<void>> result;
    // Outermost scope first: with A1 and A2 in the root and A3 in a child, the child returns A1,
    // A2, A3. Nothing found gives an empty list.
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
    {
        const auto found = (*it)->_bindings.find(std::type_index(type));
        if (found == (*it)->_bindings.end())
        {
            continue;
        }
        for (const Binding& binding : found->second)
        {
            result.push_back(binding.Cast((*it)->Obtain(*binding.Owner)));
        }
    }
    return result;
}

std::shared_ptr<void> Container::Obtain(Registration& registration)
{
    // Checked before the state, so an object still being injected is handed out instead of being
    // reported as a cycle.
    if (registration.Instance)
    {
        return registration.Instance;
    }
    // Creating with no instance means the factory led back to itself. If A needs B and B needs A,
    // the chain holds A and B and the message reads A -> B -> A.
    if (registration.State == Registration::EState::Creating)
    {
        throw ResolutionException("Circular dependency: " + ChainText() + " -> " +
                                  TypeName(*registration.Type));
    }
    ENGINE_ASSERT(registration.Create != nullptr, "A registration without an instance needs a factory");
    const ChainEntry entry(*_chain, *registration.Type);
    registration.State = Registration::EState::Creating;
    try
    {
        return CreateInstance(registration);
    }
    catch (...)
    {
        // Injection may have failed after the instance was stored; left in place, it would be
        // returned by the next resolution. Clearing both fields lets that resolution start over.
        registration.Instance.reset();
        registration.State = Registration::EState::NotCreated;
        throw;
    }
}

std::shared_ptr<void> Container::CreateInstance(Registration& registration)
{
    auto instance = registration.Create(*this, registration.Parameters);
    ENGINE_ASSERT(instance != nullptr, "A registration's factory returned nothing");
    // Visible before injection, so a Construct method may reach back to the object it belongs to.
    registration.Instance = instance;
    registration.State = Registration::EState::Created;
    if (registration.Inject != nullptr)
    {
        try
        {
            registration.Inject(instance, *this);
        }
        catch (...)
        {
            // The teardown entry is added after injection, so Release(bool) would not know of this
            // instance and its scene work must be undone here.
            if (registration.Release)
            {
                registration.Release(instance);
            }
            throw;
        }
    }
    DisposablePtr disposable;
    if (registration.Owned && registration.EntryPoints != nullptr)
    {
        disposable = registration.EntryPoints(instance).Disposable;
    }
    // Recorded once construction and injection have succeeded, which puts dependencies ahead of
    // the services that asked for them. An instance with nothing to undo is left out.
    if (disposable || registration.Release)
    {
        _teardown.push_back({&registration, instance, std::move(disposable)});
    }
    return instance;
}

// Joins the chain from the outermost type inwards; the text is empty when nothing is under
// construction.
std::string Container::ChainText() const
{
    std::string text;
    for (const auto* type : *_chain)
    {
        if (!text.empty())
        {
            text += " -> ";
        }
        text += TypeName(*type);
    }
    return text;
}

}  // namespace Engine::DI
