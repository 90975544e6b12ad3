#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/bus/MessageBroker.h"
#include "engine/content/ContentModel.h"
#include "engine/content/References.h"
#include "engine/di/MessageBrokerRegistration.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/entities/ClaimService.h"
#include "game/entities/StateBroadcastMessage.h"
#include "game/entities/WaitUntilConditionBase.h"
#include "game/level/CoreGameInputProcessor.h"
#include "game/ui/level/UIArrowService.h"
#include "game/ui/level/UIBlockedPathDrawer.h"
#include "game/ui/level/UIFloatingResourceService.h"
#include "game/ui/level/UIHintService.h"
#include "game/ui/level/UIProgressBarService.h"
#include "tests/game/level/QueueBed.h"

namespace Quorvane::Testing
{

// A condition the test meets by hand: Signal raises its completion while it runs. It writes its
// starts and stops into its journal ("start c1", "stop c1"); with a Failure set its start throws
// ArgumentException with that text instead.
class SignalCondition final : public Entities::StateController::Conditions::WaitUntilConditionBase
{
public:
    explicit SignalCondition(std::string name = "c", std::vector<std::string>* journal = nullptr)
        : _name(std::move(name))
        , _journal(journal)
    {
    }

    std::string Failure;
    // Signals within its own start.
    bool MetAtStart = false;

    void Initialize(Entities::StateController::States::IState&) override
    {
        if (!Failure.empty())
        {
            throw Engine::ArgumentException(Failure);
        }
        Write("start");
        _isRunning = true;
        if (MetAtStart)
        {
            InvokeOnComplete();
        }
    }
    void Dispose() override
    {
        if (_isRunning)
        {
            Write("stop");
        }
        _isRunning = false;
    }
    bool IsRunning() const { return _isRunning; }
    void Signal()
    {
        if (_isRunning)
        {
            InvokeOnComplete();
        }
    }

private:
    void Write(const std::string& what)
    {
        if (_journal != nullptr)
        {
            _journal->push_back(what + " " + _name);
        }
    }

    std::string _name;
    std::vector<std::string>* _journal;
    bool _isRunning = false;
};

// The queue's level with what the waiting states use besides: the progress bars, the rising
// amounts, the claims, the level's sounds, the broadcast messages and the tap processing.
struct WaitBed : QueueBed
{
    using EPathStatus = QueueBed::EPathStatus;

    // An interactive object on `point` (none: standing free) with `before` plain states, then a T,
    // then `after` plain states, named "s0", "s1", ... in that order. The T blocks its way point,
    // the plain states do not.
    template <class T>
    T& AddHost(const std::string& name, const std::string& point, int after = 3, int before = 0)
    {
        auto& controller = AddTarget(name, point, {});
        T* host = nullptr;
        for (int i = 0; i <= before + after; ++i)
        {
            Engine::SceneObject& object = controller.GetSceneObject().CreateChild("s" + std::to_string(i));
            if (i == before)
            {
                host = &object.template AddComponent<T>();
                host->PathState = EPathStatus::Blocked;
                continue;
            }
            auto& plain = object.AddComponent<ScriptedState>();
            plain.PathState = EPathStatus::Free;
            plain.Journal = &Journal;
        }
        return *host;
    }
    static Entities::StateController::ForwardStateController& ControllerOf(
        Entities::StateController::States::IState& state)
    {
        return dynamic_cast<Entities::StateController::ForwardStateController&>(*state.GetStateController());
    }

    // Builds the level scope; the level is played.
    void StartPlaying()
    {
        Start(
            [](Engine::DI::ContainerBuilder& builder)
            {
                UI::CoreGame::UIProgressBarService::Install(builder);
                UI::CoreGame::UIFloatingResourceService::Install(builder);
                Entities::ClaimService::Install(builder);
                Services::CoreGameAudioService::Install(builder, {});
                Engine::DI::RegisterMessageBroker<Entities::StateBroadcastMessage>(builder, {});
                UI::CoreGame::UIBlockedPathDrawer::Install(builder);
                UI::CoreGame::UIHintService::Install(builder);
                UI::CoreGame::UIArrowService::Install(builder);
                Services::CoreGameInputProcessor::Settings input;
                Engine::Content::ContentDocument effect;
                effect.Roots.emplace_back();
                input.EmptyClickVFX = Engine::Content::AssetRef<Engine::Content::Template>(
                    "empty-click", std::make_shared<const Engine::Content::Template>(std::move(effect)));
                Services::CoreGameInputProcessor::Install(builder, input);
            });
        Bars = Scope->Resolve<UI::CoreGame::UIProgressBarService>();
        Floating = Scope->Resolve<UI::CoreGame::UIFloatingResourceService>();
        Claims = Scope->Resolve<Entities::ClaimService>();
        Input = Scope->Resolve<Services::CoreGameInputProcessor>();
        Play();
    }

    // A broadcast on the level's bus.
    void Broadcast(const std::string& message)
    {
        Scope->Resolve<Engine::IPublisher<Entities::StateBroadcastMessage>>()->Publish({message});
    }
    // The player taps `state`'s object.
    void Tap(Entities::StateController::States::IState& state)
    {
        Input->ProcessAction(state.GetSceneObject().GetTransform().GetPosition(), &state.GetSceneObject());
    }
    // Played frames of `seconds` each.
    void Seconds(float seconds, int frames = 1) { Runtime.Step(seconds, frames); }

    std::shared_ptr<UI::CoreGame::UIProgressBarService> Bars;
    std::shared_ptr<UI::CoreGame::UIFloatingResourceService> Floating;
    std::shared_ptr<Entities::ClaimService> Claims;
    std::shared_ptr<Services::CoreGameInputProcessor> Input;
};

}  // namespace Quorvane::Testing
