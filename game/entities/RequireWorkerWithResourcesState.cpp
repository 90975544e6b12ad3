/*
 * Lowers one bag of missing amounts from two sources: the level's stock through TakeFromStock, and
 * workers through Reserve and then Unload. Enter makes the bag and subscribes to path and stock
 * changes; both sources then publish progress and complete the state once the bag is empty.
 * Changing the stock calls back into TakeFromStock, so the bag must be current before the stock is
 * touched.
 */
#include "game/entities/RequireWorkerWithResourcesState.h"

#include <algorithm>
#include <cstdint>

#include "engine/data/JsonSerializer.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/SceneObject.h"
#include "framework/logging/Log.h"
#include "game/entities/IStateController.h"
#include "game/entities/StateRequirements.h"
#include "game/level/ITaskTarget.h"

namespace Quorvane::Entities::StateController::States
{

void RequireWorkerWithResourcesState::Inject(Engine::DI::IObjectResolver& resolver)
{
    State::Inject(resolver);
    Engine::DI::CallConstruct(resolver, this,
                              &RequireWorkerWithResourcesState::RequireWorkerWithResourcesStateConstruct);
}

void RequireWorkerWithResourcesState::RequireWorkerWithResourcesStateConstruct(
    std::shared_ptr<Services::ResourceService> resourceService,
    std::shared_ptr<Services::PathAviabilityService> pathAviabilityService,
    std::shared_ptr<UI::CoreGame::UIFloatingResourceService> floatingResourceService,
    std::shared_ptr<Engine::Data::TypeRegistry> registry)
{
    _resourceService = std::move(resourceService);
    _pathAviabilityService = std::move(pathAviabilityService);
    _floatingResourceService = std::move(floatingResourceService);
    _registry = std::move(registry);
    // The stock was just replaced, so what came out of the old one is no longer owed back. If 4
    // were taken and the restore sets the stock to 20, keeping the record would let Deserialize
    // raise it to 24.
    RegisterDisposable(
        _resourceService->Restored().Subscribe([this](const Engine::Unit&) { _takenFromStock.Clear(); }));
}

std::vector<std::shared_ptr<IStateRequirement>> RequireWorkerWithResourcesState::GetRequirements() const
{
    std::vector<std::shared_ptr<IStateRequirement>> requirements = State::GetRequirements();
    const auto resources = std::find_if(
        requirements.begin(), requirements.end(),
        [](const auto& requirement) { return dynamic_cast<StateResourceRequirement*>(requirement.get()); });
    if (resources == requirements.end())
    {
        return requirements;
    }
    // The requirement shares the bag, so later pulls show through it. Enter and Deserialize
    // install a new bag, and a list fetched earlier keeps the old one.
    if (_currentRequiredResources == nullptr)
    {
        requirements.erase(resources);
    }
    else
    {
        static_cast<StateResourceRequirement&>(**resources).Resources = _currentRequiredResources;
    }
    return requirements;
}

void RequireWorkerWithResourcesState::InteractFinished()
{
    RaiseInteractFinished();
}

void RequireWorkerWithResourcesState::Enter()
{
    State::Enter();
    // Reservations of an earlier visit were made against amounts that no longer exist.
    _reservations.clear();
    // A separate bag, since deliveries subtract from it while RequireResources stays whole as the
    // total for UpdateProgress. The record of stock taken is not cleared here: it spans visits
    // until a restore settles it.
    _currentRequiredResources = std::make_shared<Services::Resources>(RequireResources);
    UpdateProgress();
    if (IsFullFilled())
    {
        CompleteState();
        return;
    }
    // Before the first take: a take that completes the site leaves it, which ends these.
    RegisterExitDisposable(
        _pathAviabilityService->Changed().Subscribe([this](const Engine::Unit&) { TakeFromStock(); }));
    RegisterExitDisposable(
        _resourceService->OnChanged().Subscribe([this](const Engine::Unit&) { TakeFromStock(); }));
    TakeFromStock();
}

void RequireWorkerWithResourcesState::TakeFromStock()
{
    if (!IsEntered() || _currentRequiredResources == nullptr)
    {
        return;
    }
    IStateController* controller = GetStateController();
    if (controller == nullptr || _pathAviabilityService->GetAvailableState(controller->GetSceneObject()) !=
                                     Services::PathAviabilityService::EPathAviabilityState::Direct)
    {
        return;
    }
    Services::Resources taken;
    for (const auto& [type, missing] : _currentRequiredResources->Enumerate())
    {
        // With 4 in stock and 6 missing this takes 4 and leaves 2. A type already below 0 gives a
        // negative amount and is skipped.
        const std::int32_t amount = std::min(_resourceService->GetCount(type), missing);
        if (amount > 0)
        {
            taken.Push(Services::Resource{amount, type});
        }
    }
    if (taken.IsEmpty())
    {
        return;
    }
    // The missing amounts first: the pull notifies the stock's watchers, this site among them.
    _currentRequiredResources->Pull(taken);
    // Remembered so that Deserialize can return it. Worker deliveries stay out of this record, as
    // Unload takes them from a bag and not from the stock.
    _takenFromStock.Push(taken);
    _resourceService->Pull(taken);
    ShowArrived(taken);
    UpdateProgress();
    InvokeOnChanged();
    // When the last amount was taken, the call nested in the pull found nothing to take and
    // returned early, so completion falls to this outer call.
    if (IsFullFilled())
    {
        CompleteState();
    }
}

bool RequireWorkerWithResourcesState::IsRequireSomethingFrom(const Services::Resources& bag) const
{
    if (_currentRequiredResources == nullptr)
    {
        return false;
    }
    return std::any_of(bag.Enumerate().begin(), bag.Enumerate().end(),
                       [this](const auto& entry)
                       { return entry.second > 0 && _currentRequiredResources->GetCount(entry.first) > 0; });
}

bool RequireWorkerWithResourcesState::IsFullFilled() const
{
    return _currentRequiredResources == nullptr || _currentRequiredResources->IsEmpty();
}

bool RequireWorkerWithResourcesState::IsFullFilledWithReserve() const
{
    if (IsFullFilled())
    {
        return false;
    }
    // A copy, so promises leave the real amounts alone. With 6 missing and promises of 4 and 2 it
    // is emptied; if the second worker is destroyed, 2 stay uncovered and the answer is false.
    Services::Resources uncovered = *_currentRequiredResources;
    for (const Reservation& reservation : _reservations)
    {
        // A worker that is gone never delivers.
        if (reservation.Carrier)
        {
            uncovered.Pull(reservation.Amounts);
        }
    }
    return uncovered.IsEmpty();
}

std::vector<RequireWorkerWithResourcesState::Reservation>::iterator
RequireWorkerWithResourcesState::FindReservation(const Services::Worker& worker)
{
    return std::find_if(_reservations.begin(), _reservations.end(),
                        [&](const Reservation& reservation) { return reservation.Carrier == &worker; });
}

void RequireWorkerWithResourcesState::Reserve(Services::Worker& worker, const Services::Resources& bag)
{
    // Other workers' promises are not subtracted: with 6 missing, two workers carrying 6 each both
    // promise 6. A count can so fall below 0 while another type keeps the site open.
    Services::Resources promised;
    if (_currentRequiredResources != nullptr)
    {
        for (const auto& [type, missing] : _currentRequiredResources->Enumerate())
        {
            const std::int32_t amount = std::min(missing, bag.GetCount(type));
            if (amount > 0)
            {
                promised.Push(Services::Resource{amount, type});
            }
        }
    }
    const auto held = FindReservation(worker);
    // An empty promise is stored too, so a worker that no longer brings anything needed loses its
    // old claim.
    if (held != _reservations.end())
    {
        held->Amounts = std::move(promised);
        return;
    }
    _reservations.push_back({Engine::Ref<Services::Worker>(&worker), std::move(promised)});
}

void RequireWorkerWithResourcesState::Unload(Services::Worker& worker, Services::Resources& bag)
{
    const auto held = FindReservation(worker);
    if (held == _reservations.end())
    {
        return;
    }
    // Taken out before the notification and completion below, which may run code that changes the
    // reservations. A second Unload without a new Reserve finds nothing.
    const Services::Resources delivered = std::move(held->Amounts);
    _reservations.erase(held);
    // A site that was left (completed, or moved on by its controller) takes nothing: what would
    // land here would complete whatever state came after it.
    if (!IsEntered() || _currentRequiredResources == nullptr)
    {
        return;
    }
    bag.Pull(delivered);
    _currentRequiredResources->Pull(delivered);
    ShowArrived(delivered);
    UpdateProgress();
    InvokeOnChanged();
    if (IsFullFilled())
    {
        CompleteState();
    }
}

void RequireWorkerWithResourcesState::ShowArrived(const Services::Resources& amounts)
{
    IStateController* controller = GetStateController();
    auto* target =
        controller != nullptr ? controller->GetSceneObject().GetComponent<Services::ITaskTarget>() : nullptr;
    if (target != nullptr)
    {
        _floatingResourceService->Show(*target, amounts.NegativeCopy());
    }
}

void RequireWorkerWithResourcesState::UpdateProgress()
{
    // Summed in 64 bits so large counts do not overflow. With 10 required and 6 missing the share
    // is 0.4; without a bag nothing counts as missing and it is 1.
    std::int64_t missing = 0;
    std::int64_t required = 0;
    for (const Services::Resource& entry : RequireResources)
    {
        if (_currentRequiredResources != nullptr)
        {
            missing += _currentRequiredResources->GetCount(entry.Type);
        }
        required += entry.Count;
    }
    // Nothing required is nothing missing, not 0/0.
    const double share =
        required == 0 ? 1.0 : 1.0 - static_cast<double>(missing) / static_cast<double>(required);
    // Counts below 0 push the share past 1: -2 missing of 10 gives 1.2, published as 1.
    _progress.SetValueAndForceNotify(static_cast<float>(std::clamp(share, 0.0, 1.0)));
}

std::string RequireWorkerWithResourcesState::Serialize()
{
    if (_currentRequiredResources == nullptr)
    {
        return {};
    }
    return Engine::Data::JsonSerializer(*_registry).WritePlain(*_currentRequiredResources);
}

void RequireWorkerWithResourcesState::Deserialize(const std::string& data)
{
    std::shared_ptr<Services::Resources> saved;
    if (!data.empty())
    {
        saved = Engine::Data::JsonSerializer(*_registry).ReadPlain<Services::Resources>(data);
        if (saved == nullptr)
        {
            Logging::Log::Error("The saved missing amounts of the site at " +
                                GetSceneObject().GetScenePath() +
                                " cannot be read; it keeps its current ones: " + data);
        }
    }
    // The saved amounts first: giving back notifies the stock's watchers, and an entered site
    // among them takes for the saved amounts.
    if (saved != nullptr)
    {
        _currentRequiredResources = saved;
    }
    // Emptied before the push, which can make TakeFromStock record a new take that a later clear
    // would erase. Say 6 are saved as missing and 3 were taken from a now empty stock: the push
    // returns 3, the entered, reachable site takes them again, and 3 stay missing with 3 recorded.
    const Services::Resources taken = std::move(_takenFromStock);
    _takenFromStock.Clear();
    if (!taken.IsEmpty())
    {
        _resourceService->Push(taken);
    }
    // The take set off by the push may already have completed and left the site; then only the
    // progress is refreshed.
    if (saved == nullptr || !IsEntered())
    {
        if (saved != nullptr)
        {
            UpdateProgress();
        }
        return;
    }
    UpdateProgress();
    // Saved as it completed: nothing is left to take, and nothing else would complete it.
    if (IsFullFilled())
    {
        CompleteState();
        return;
    }
    // Needed when nothing was given back, since no stock notification has then made the site take.
    TakeFromStock();
}

}  // namespace Quorvane::Entities::StateController::States
