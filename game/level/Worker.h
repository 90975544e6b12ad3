#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/content/ContentModel.h"
#include "engine/content/References.h"
#include "engine/core/Disposable.h"
#include "engine/di/IInjectable.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/streams/ReactiveProperty.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreComponent.h"
#include "framework/extensions/BoundsExtensions.h"
#include "game/data/DataObjects.h"
#include "game/level/AITask.h"
#include "game/level/AITaskRunner.h"
#include "game/level/Resources.h"
#include "game/save/ISceneSerializable.h"

namespace Engine
{
class SceneObject;
}

namespace Engine::Data
{
class TypeRegistry;
}

namespace Quorvane::Core::VFX
{
class VFXService;
}

namespace Quorvane::Entities
{
class LevelContextService;
class ObjectService;
}  // namespace Quorvane::Entities

namespace Quorvane::Entities::StateController::States
{
class IState;
class RequireWorkerWithResourcesState;
}  // namespace Quorvane::Entities::StateController::States

namespace Quorvane::UI::CoreGame
{
class UIFloatingResourceService;
class UIProgressBarService;
}  // namespace Quorvane::UI::CoreGame

namespace Quorvane::Services
{

class CoreGameAudioService;
struct LevelGameplaySettings;
class MovementController;
class PathAviabilityService;
class ResourceService;
class SceneSerializationService;
class Task;
class WayPoint;
class WayPointPathGraph;
class WorkerAnimator;
class WorkerService;

// The kinds of workers, by which the worker registry keeps them. The two named kinds are heroes,
// who go back to their own start position when idle. Stored as a 32-bit integer.
enum class EWorkerType : std::int32_t
{
    Standard = 0,
    Elvarin = 1,
    Morvath = 2,
};

// A worker of the level's crew, a scene component that the player commands through tasks. It
// stands on its object beside its own worker scope, which holds its mover, its queue of AI steps
// and its figure, ticks them every frame and injects the worker. The worker joins the worker
// registry once a path leads home (or at once, by its register mode); from then on the task queue
// hands it tasks, for each of which it queues a chain of steps: fetch and carry the reservation,
// walk to the object, wait for its fellow workers, work, collect the reward, deliver it to a site
// that wants it or bring it home, and rest near home. It carries a bag, takes speed boosters and
// saves its position and any collected reward with the level.
//
// The registry and the task queue reach a worker only through its virtual operations (a test
// plays a worker through them). Main thread only.
class Worker : public Core::CoreComponent,
               public Engine::DI::IInjectable,
               public ISceneSerializable,
               public Core::Extensions::IBoundsProvider
{
public:
    // Stored as a 32-bit integer.
    enum class EStatus : std::int32_t
    {
        Free = 0,
        Busy = 1,
    };

    // The work animation a state asks its workers for. Stored as a 32-bit integer.
    enum class EWorkType : std::int32_t
    {
        None = -1,
        Interacting = 0,
        Picking = 1,
        Digging = 2,
        Building = 3,
        Chopping = 4,
        // The worker is hidden inside the object while it works.
        Hidden = 5,
    };

    // When the worker joins the registry. Stored as a 32-bit integer.
    enum class ERegisterMode : std::int32_t
    {
        // Once a path leads from the worker to the level's start object.
        MainBuildingPathAvailable = 0,
        Always = 1,
    };

    // The tag of every AI step of a worker. Stored as a 32-bit integer.
    enum class ETaskTag : std::int32_t
    {
        // Part of a job: the worker is busy while one is queued.
        Priority = 0,
        // An idle move: the worker stays free.
        NonPriority = 1,
    };

    using BoosterType = DataObjects::FromBalancy::BoosterType;
    using Step = AITask<Worker, ETaskTag>;
    using StepPtr = std::shared_ptr<Step>;
    using TaskRunner = AITaskRunner<Worker, ETaskTag>;
    // The work animation and the facing in the plane it is played towards.
    using WorkPose = std::pair<EWorkType, Engine::Vector2>;

    // The work speed factor of one speed booster; with both running the worker walks and works
    // 1.5 x 1.5 = 2.25 times as fast.
    static constexpr float SpeedBoosterFactor = 1.5f;
    // Work shorter than this shows no progress bar.
    static constexpr float MinWorkTimeWithBar = 1.0f;
    // How long a Standard worker stands after a job with nothing to carry before it walks home.
    static constexpr float IdleWaitBeforeReturn = 5.0f;

    // The worker's saved text: {"Position":[x,y,z],"RecoverResources":{"_resources":{...}}}.
    struct SaveData
    {
        Engine::Vector3 Position;
        // A collected reward that was still on its way; the restore credits it to the stock.
        Resources RecoverResources;
    };

    Worker();
    ~Worker() override;

    // Authored.
    EWorkerType Type = EWorkerType::Standard;
    ERegisterMode RegisterMode = ERegisterMode::MainBuildingPathAvailable;
    // Played once at the worker when a speed booster starts; may be unset.
    Engine::Content::AssetRef<Engine::Content::Template> VFXSpeedExplosion;
    // Follows the worker as a child while a speed booster runs; may be unset.
    Engine::Content::AssetRef<Engine::Content::Template> VFXSpeedTrail;
    // Relative to the worker's position.
    Engine::Bounds Bounds;

    // Starts (None, zero); every set notifies, also with the same value, so the figure replays.
    Engine::ReactiveProperty<WorkPose> WorkTypeAndDirection{{EWorkType::None, Engine::Vector2{}},
                                                            Engine::EReactiveNotify::OnEverySet};

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // By the register mode: registers at once, or follows the graph's path changes until a path
    // leads home; then saves the worker with the level. Throws NotImplementedException for a
    // register mode outside the listed values.
    void WorkerConstruct(std::shared_ptr<MovementController> movementController,
                         std::shared_ptr<TaskRunner> taskRunner, std::shared_ptr<WorkerService> workerService,
                         std::shared_ptr<Entities::LevelContextService> levelContextService,
                         std::shared_ptr<ResourceService> resourceService,
                         std::shared_ptr<WayPointPathGraph> pathGraph,
                         std::shared_ptr<Core::VFX::VFXService> vfxService,
                         std::shared_ptr<CoreGameAudioService> coreGameAudioService,
                         std::shared_ptr<Entities::ObjectService> objectService,
                         std::shared_ptr<SceneSerializationService> sceneSerializationService,
                         std::shared_ptr<LevelGameplaySettings> levelGameplaySettings,
                         std::shared_ptr<Engine::Data::TypeRegistry> registry,
                         std::shared_ptr<UI::CoreGame::UIFloatingResourceService> uiFloatingResourceService,
                         std::shared_ptr<UI::CoreGame::UIProgressBarService> uiProgressBarService,
                         Engine::DI::IObjectResolver& container);

    // The base disposal, then the end of the wait for a path home. A disposed worker (its scope
    // ended) takes no more work: the operations of the registry and the queue do nothing.
    void Dispose() override;

    // Where the worker stood when it registered; a hero goes back there when idle.
    virtual Engine::Vector3 GetStartPosition() const { return _startPosition; }
    // Busy while the worker has a task or priority work queued.
    virtual EStatus GetStatus() const;
    // Starts the worker's part of `task`, as its main worker or as an assistant: cancels what it
    // did and queues the job's chain. Called by the task queue only.
    virtual void RunTask(std::shared_ptr<Task> task, bool isMain);
    // Forgets the task, empties the bag, stops the mover and drops the queued work.
    virtual void CancelCurrentTask();
    // Cancels what the worker did and walks to `point` on free ground without queuing work, so the
    // worker stays free; false when no path leads there.
    virtual bool RunFreeMovementTask(const Engine::Vector3& point);
    // Only the speed boosters act on a worker; the others are ignored. One factor and one trail
    // per booster type, however often it is applied.
    virtual void ApplyBooster(BoosterType boosterType);
    virtual void StopBooster(BoosterType boosterType);
    // The resources the worker carries, the bag itself.
    virtual const std::shared_ptr<Resources>& GetBag() const { return _bag; }

    // Adds to the bag; OnBagChanged follows.
    void PushBag(const Resources& resources);
    // Empties the bag; OnBagChanged follows.
    void ClearBag();
    // After every change of the bag, with the bag.
    const Engine::IObservable<Resources>& OnBagChanged() const { return _onBagChanged; }

    // A hit of the work animation: reaches the state being worked on; the name is not looked at.
    void OnAnimationEvent(const std::string& eventName);

    float GetWorkSpeedModifier() const { return _workSpeedModifier; }
    void SetWorkSpeedModifier(float modifier) { _workSpeedModifier = modifier; }
    MovementController& GetMovementController() const { return *_movementController; }
    // The state the worker's hits reach; null when it is not working.
    Entities::StateController::States::IState* GetCurrentInteractState() const
    {
        return _currentInteractState;
    }

    // The bounds moved by the worker's current position.
    Engine::Bounds GetBounds() const override;

    // Emitted on every change of the bag, so that the level is saved again.
    const Engine::IObservable<Engine::Unit>& OnChanged() const override { return _onChanged; }
    // The worker object's scene path with sibling indices.
    std::string Key() const override;
    std::string Serialize() override;
    // Puts the worker at the saved position, registers it again as a fresh worker would (by its
    // register mode) and credits a saved reward to the stock. Throws FormatException for a text
    // that cannot be read, leaving the worker as it was.
    void Deserialize(const std::string& data) override;

    // `registry` knows the resource types.
    static std::string WriteSaveData(const Engine::Data::TypeRegistry& registry, const SaveData& data);
    // Throws FormatException for a text that is not a worker's.
    static SaveData ReadSaveData(const Engine::Data::TypeRegistry& registry, const std::string& text);

private:
    // Also before the injection.
    bool IsDisposed() const;
    bool IsRegistered() const;
    void OnPathChanged();
    void RegisterWorker();
    void WaitForPathHome();
    // The worker's figure driver, from the worker's scope: it is built after the worker, whom it
    // needs, so it is asked for when first used.
    WorkerAnimator& Animator();
    void CheckIfBecameBlocked();

    Engine::SceneObject* StartObject() const;
    Engine::Vector3 Position() const;
    Engine::Vector2 DirectionTo(const Engine::SceneObject& target) const;

    // The delivery decision: an action that decides when it runs.
    StepPtr MakeReturnStep();
    void AddReturnTasks();
    void DecideDelivery();
    void PushIdleTasks();
    std::vector<StepPtr> MakeUnloadTasks();
    // The nearest entered building site reached by a direct path that still wants some of the bag
    // and is not covered by the reservations of others; null when none (or when the level answers
    // no paths).
    Entities::StateController::States::RequireWorkerWithResourcesState* FindDeliverySite() const;
    std::vector<StepPtr> MakeDeliveryTasks(
        Entities::StateController::States::RequireWorkerWithResourcesState& site);
    std::shared_ptr<PathAviabilityService> PathAviability() const;
    // Shown rising over the home's task target when `overHome`, else over the worker.
    void UnloadBagIntoStock(bool overHome);
    // The steps that show and remove the work's bar, around the countdown of `left` from
    // `workTime`.
    std::pair<StepPtr, StepPtr> MakeBarSteps(const std::shared_ptr<Task>& task, float workTime,
                                             const std::shared_ptr<const float>& left);
    WayPoint* GetWaypointForWorkerToRest() const;
    void WalkToRestPoint();
    void StepAside(const Task& task);

    // The last saved text and what it was made of: a worker at its work is saved unchanged in
    // every frame with a change elsewhere in the level.
    struct SavedText
    {
        SaveData Data;
        std::string Text;
    };

    std::optional<SavedText> _savedText;
    std::shared_ptr<Resources> _bag = std::make_shared<Resources>();
    std::shared_ptr<CoreGameAudioService> _coreGameAudioService;
    Entities::StateController::States::IState* _currentInteractState = nullptr;
    std::shared_ptr<Entities::LevelContextService> _levelContextService;
    std::shared_ptr<MovementController> _movementController;
    std::shared_ptr<Entities::ObjectService> _objectService;
    Engine::DisposablePtr _pathChangedSubscription;
    std::shared_ptr<WayPointPathGraph> _pathGraph;
    std::shared_ptr<ResourceService> _resourceService;
    std::shared_ptr<SceneSerializationService> _sceneSerializationService;
    std::shared_ptr<Task> _task;
    std::shared_ptr<TaskRunner> _taskRunner;
    std::shared_ptr<UI::CoreGame::UIFloatingResourceService> _uiFloatingResourceService;
    std::shared_ptr<UI::CoreGame::UIProgressBarService> _uiProgressBarService;
    std::shared_ptr<Core::VFX::VFXService> _vfxService;
    std::shared_ptr<WorkerService> _workerService;
    std::shared_ptr<WorkerAnimator> _workerAnimator;
    float _workSpeedModifier = 1.0f;
    Engine::Subject<Resources> _onBagChanged;
    // The trail of each running speed booster type.
    std::map<BoosterType, Engine::Ref<Engine::SceneObject>> _speedBoosterEffects;
    Engine::Vector3 _startPosition;
    std::shared_ptr<LevelGameplaySettings> _levelGameplaySettings;
    std::shared_ptr<Engine::Data::TypeRegistry> _registry;
    // Asked for the path-availability service when a delivery is decided: it lives in the level
    // scope beside the task queue.
    std::weak_ptr<Engine::DI::IObjectResolver> _container;
    Engine::Subject<Engine::Unit> _onChanged;
};

}  // namespace Quorvane::Services
