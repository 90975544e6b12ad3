#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/Ref.h"
#include "engine/streams/ReactiveProperty.h"
#include "game/entities/State.h"
#include "game/level/PathAviabilityService.h"
#include "game/level/ResourceService.h"
#include "game/level/Resources.h"
#include "game/level/Worker.h"
#include "game/ui/level/UIFloatingResourceService.h"

namespace Quorvane::Entities::StateController::States
{

// A building site: a state that collects the resources it requires (RequireResources) before it
// completes. It keeps the amounts still missing, none until its first entry or a restore. While it
// is entered and its object is reachable with nothing in the way, it takes what it still lacks from
// the level's stock, at once and whenever the path or the stock changes; workers coming back from
// a job with resources reserve what they bring of the missing types and unload it here. Work on the
// site itself does not complete it: only the last missing amount does. Its saved text is the
// missing amounts. Injected by the level scope; main thread only.
class RequireWorkerWithResourcesState final : public State
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // `registry` holds the level types (the bag's saved form) and outlives the state.
    void RequireWorkerWithResourcesStateConstruct(
        std::shared_ptr<Services::ResourceService> resourceService,
        std::shared_ptr<Services::PathAviabilityService> pathAviabilityService,
        std::shared_ptr<UI::CoreGame::UIFloatingResourceService> floatingResourceService,
        std::shared_ptr<Engine::Data::TypeRegistry> registry);

    // The share of the required amount already delivered, from 0 to 1: 1 for a site that requires
    // nothing. Every update notifies, also with an unchanged value.
    const Engine::IReadOnlyReactiveProperty<float>& Progress() const { return _progress; }
    // The amounts still missing, the bag itself; none before the first entry or a restore. A count
    // may fall below 0 when deliveries bring more than was missing.
    const std::shared_ptr<Services::Resources>& GetCurrentRequiredResources() const
    {
        return _currentRequiredResources;
    }

    // The site always shows its hint.
    bool IsNeedToShowHint() const override { return true; }
    // The workers, the work time, then, once the missing amounts exist, a resource requirement
    // holding that bag itself, then the path PathRequire asks for.
    std::vector<std::shared_ptr<IStateRequirement>> GetRequirements() const override;
    // Raises StateInteractFinished and does not complete the site.
    void InteractFinished() override;

    // Starts a new visit: forgets every reservation, makes the missing amounts anew from
    // RequireResources and takes what it can from the stock. A site that requires nothing
    // completes here.
    void Enter() override;

    // True when `bag` holds some of a type that is still missing (a count above 0: an emptied
    // entry brings nothing).
    bool IsRequireSomethingFrom(const Services::Resources& bag) const;
    // True when no type is missing any more (also before the missing amounts exist).
    bool IsFullFilled() const;
    // True when something is missing and the workers' reservations cover all of it. False when
    // nothing is missing.
    bool IsFullFilledWithReserve() const;
    // Promises, for each missing type, what `worker` carries of it up to the missing count. A
    // worker's second reservation replaces its first.
    void Reserve(Services::Worker& worker, const Services::Resources& bag);
    // Delivers what `worker` reserved: subtracts it from `bag` and from the missing amounts, and
    // completes the site once nothing is missing. A worker without a reservation here (a new visit
    // forgot it) delivers nothing; on a site that is no longer entered the reservation is dropped
    // and the bag keeps its amounts, for the worker's next delivery decision.
    void Unload(Services::Worker& worker, Services::Resources& bag);
    // Progress from the missing amounts: 1 - (the missing count of each entry's type, summed over
    // the entries of RequireResources) / (the entries' counts summed), kept within [0, 1]. A type
    // listed twice counts twice on both sides.
    void UpdateProgress();

    // The missing amounts in the bag's own saved form, {"_resources":{"Materials":6}}; empty
    // before they exist.
    std::string Serialize() override;
    // Called by a resume, after the stock was restored. What the site took from the restored
    // stock before (as the restore entered it again, and as the level's start entered it) goes
    // back to the stock, since the saved amounts already count what the saved stock gave; then the
    // saved missing amounts replace the current ones and an entered site takes from the stock
    // again, so nothing is taken twice or lost. An empty text only gives back; an unreadable one is
    // logged with the site's path and keeps the current amounts.
    void Deserialize(const std::string& data) override;

private:
    // What a worker on its way has promised to deliver.
    struct Reservation
    {
        Engine::Ref<Services::Worker> Carrier;
        Services::Resources Amounts;
    };

    // While entered and reachable directly: takes from the stock what it holds of each missing
    // type, in the missing amounts' order, and completes the site once nothing is missing.
    void TakeFromStock();
    std::vector<Reservation>::iterator FindReservation(const Services::Worker& worker);
    // `amounts` leaving the stock or a bag, as pop-ups of the negated amounts over the object's
    // task target; none for an object that is no target.
    void ShowArrived(const Services::Resources& amounts);

    std::shared_ptr<Services::ResourceService> _resourceService;
    std::shared_ptr<Services::PathAviabilityService> _pathAviabilityService;
    std::shared_ptr<UI::CoreGame::UIFloatingResourceService> _floatingResourceService;
    std::shared_ptr<Engine::Data::TypeRegistry> _registry;
    Engine::ReactiveProperty<float> _progress{0.0f, Engine::EReactiveNotify::OnEverySet};
    std::shared_ptr<Services::Resources> _currentRequiredResources;
    // What the site took from the stock since a restore last replaced the stock; the site's own
    // restore gives it back.
    Services::Resources _takenFromStock;
    std::vector<Reservation> _reservations;
};

}  // namespace Quorvane::Entities::StateController::States
