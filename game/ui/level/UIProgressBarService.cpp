/*
 * Keeps the list of live bars and ends each one on request, on its provider's dispose signal or
 * with the service. Create validates, adds the bar and then subscribes to the signal; every ending
 * leads to Despawn, which drops the subscription and the provider. A bar leaves the list before it
 * is despawned, so code run by a released provider no longer finds it there.
 */
#include "game/ui/level/UIProgressBarService.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"

namespace Quorvane::UI::CoreGame
{

UIProgressBarService::ProgressBarController::ProgressBarController(
    EProgressBarType type, int steps, std::shared_ptr<IProgressBarProvider> provider)
    : _type(type)
    , _steps(steps)
    , _provider(std::move(provider))
{
}

UIProgressBarService::ProgressBarController::~ProgressBarController()
{
    Despawn();
}

// The subscription ends before the provider is let go, as this may be the provider's last
// reference. The empty provider is also what makes IsLive false for callers still holding the bar.
void UIProgressBarService::ProgressBarController::Despawn()
{
    if (_disposeSubscription != nullptr)
    {
        _disposeSubscription->Dispose();
        _disposeSubscription.reset();
    }
    _provider.reset();
}

UIProgressBarService::~UIProgressBarService()
{
    // Callers may hold bars longer than the service lives, so destroying the list alone would not
    // end their subscriptions, whose handlers capture this.
    RemoveAll();
}

void UIProgressBarService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UIProgressBarService>().AsSelf();
}

std::shared_ptr<UIProgressBarService::ProgressBarController> UIProgressBarService::Create(
    std::shared_ptr<IProgressBarProvider> provider, EProgressBarType type)
{
    // All checks come before the bar is made, so a throw leaves the list unchanged.
    if (provider == nullptr)
    {
        throw Engine::ArgumentNullException("provider");
    }
    // An enum can carry any stored integer: a value of 3 is refused here.
    if (type != EProgressBarType::Round && type != EProgressBarType::Horizontal &&
        type != EProgressBarType::Tapable)
    {
        throw Engine::ArgumentOutOfRangeException("Unknown progress bar type " +
                                                  std::to_string(static_cast<std::int32_t>(type)));
    }
    // Providers are compared by identity. A removed bar is no longer in the list, so its provider
    // can get a new one.
    if (std::any_of(_bars.begin(), _bars.end(), [&](const auto& bar) { return bar->_provider == provider; }))
    {
        throw Engine::DuplicateKeyException("The provider already has a live progress bar");
    }

    const int steps = provider->GetSteps();
    auto bar = std::make_shared<ProgressBarController>(type, steps, provider);
    _bars.push_back(bar);
    // The provider is held while its signal runs: the removal lets the bar's reference go.
    bar->_disposeSubscription = provider->OnDispose().Subscribe(
        [this, weakProvider = std::weak_ptr<IProgressBarProvider>(provider)](const Engine::Unit&)
        {
            // The handler keeps only a weak pointer; a shared one could let the provider's own
            // signal keep it alive.
            if (const std::shared_ptr<IProgressBarProvider> held = weakProvider.lock())
            {
                Remove(*held);
            }
        });
    return bar;
}

void UIProgressBarService::Remove(const IProgressBarProvider& provider)
{
    RemoveWhere([&](const ProgressBarController& bar) { return bar._provider.get() == &provider; });
}

void UIProgressBarService::Remove(const ProgressBarController& bar)
{
    RemoveWhere([&](const ProgressBarController& candidate) { return &candidate == &bar; });
}

// Stopping at the first match is enough, because a provider has at most one live bar and a bar is
// listed once.
void UIProgressBarService::RemoveWhere(const std::function<bool(const ProgressBarController&)>& match)
{
    const auto found = std::find_if(_bars.begin(), _bars.end(), [&](const auto& bar) { return match(*bar); });
    if (found == _bars.end())
    {
        return;
    }
    // Held until the bar is released: the caller may hold it only through this list.
    const std::shared_ptr<ProgressBarController> removed = *found;
    _bars.erase(found);
    removed->Despawn();
}

void UIProgressBarService::Dispose()
{
    RemoveAll();
    CoreObject::Dispose();
}

void UIProgressBarService::RemoveAll()
{
    // Taken out first: a despawn may release a provider whose own teardown asks for a removal.
    std::vector<std::shared_ptr<ProgressBarController>> bars = std::move(_bars);
    _bars.clear();
    for (const std::shared_ptr<ProgressBarController>& bar : bars)
    {
        bar->Despawn();
    }
}

}  // namespace Quorvane::UI::CoreGame
