/*
 * Runs a level's opening as one coroutine, started by OnStart and ended by OnFinish. ApplyBoosters
 * spends each selected booster, waits for its window to close and only then applies the effect, so
 * two boosters never overlap. After each of its waits it checks whether the run has ended and
 * stops there if so. ApplyAssist then compares the level's saved fail count with the remote rule
 * and gives at most one matching object a time reward. The switch to Waiting is the last step,
 * reached only by a run that has not ended.
 */
#include "game/level/ApplyBoostersState.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/text/Trim.h"
#include "framework/extensions/RandomExtensions.h"
#include "game/common/GlobalContextService.h"
#include "game/data/RemoteSettingsService.h"
#include "game/economy/IBoosterService.h"
#include "game/economy/ICoreGameBoosterHandlerService.h"
#include "game/entities/IStateController.h"
#include "game/entities/LevelContextService.h"
#include "game/entities/ObjectService.h"
#include "game/level/AdditionalObjectRewardService.h"
#include "game/save/GameSaveService.h"
#include "game/ui/level/ApplyBoosterWindow.h"
#include "game/ui/level/CoreGameWindowManager.h"

namespace Quorvane::Services
{
namespace
{

using DataObjects::FromBalancy::AssistSettings;
using DataObjects::FromBalancy::BoosterType;
using EGameState = GameStateManager::EGameState;
using Entities::StateController::IStateController;

constexpr std::string_view Blanks = " \t\n\r\f\v";

// The cast to unsigned char is required: std::tolower is undefined for a negative value other than
// EOF, which a plain char can hold.
std::string ToLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char letter)
                   { return static_cast<char>(std::tolower(static_cast<unsigned char>(letter))); });
    return text;
}

}  // namespace

ApplyBoostersState::ApplyBoostersState(
    std::shared_ptr<IBoosterService> boosterService,
    std::shared_ptr<RemoteSettings::RemoteSettingsService> remoteSettingsService,
    std::shared_ptr<GameSaveService> gameSaveService,
    std::shared_ptr<GlobalContextService> globalContextService,
    std::shared_ptr<Entities::LevelContextService> levelContextService,
    std::shared_ptr<Entities::ObjectService> objectService, std::shared_ptr<Engine::IRandom> random,
    Engine::DI::IObjectResolver& resolver)
    : _boosterService(std::move(boosterService))
    , _remoteSettingsService(std::move(remoteSettingsService))
    , _gameSaveService(std::move(gameSaveService))
    , _globalContextService(std::move(globalContextService))
    , _levelContextService(std::move(levelContextService))
    , _objectService(std::move(objectService))
    , _random(std::move(random))
    , _boosterHandler(resolver)
    , _rewardService(resolver)
    , _windowManager(resolver)
{
}

void ApplyBoostersState::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<ApplyBoostersState>().AsSelf().As<GameStateManager::IGameState>();
}

void ApplyBoostersState::OnStart(GameStateManager& manager)
{
    StartRun([this, &manager](Engine::CancellationToken token)
             { return ApplyBoosters(manager, std::move(token)); });
}

void ApplyBoostersState::OnFinish(GameStateManager&)
{
    EndRun();
}

bool ApplyBoostersState::MatchesMask(const std::string& name, const std::vector<std::string>& masks)
{
    const std::string lowered = ToLower(name);
    // Blank masks are skipped; an empty one, being a prefix of every name, would otherwise match
    // every object. The trim serves this test alone: "Chest_01" is lowered to "chest_01" and
    // matches "chest", but not " chest".
    return std::any_of(masks.begin(), masks.end(),
                       [&](const std::string& mask)
                       { return !Engine::Trim(mask, Blanks).empty() && lowered.starts_with(mask); });
}

Engine::Task<void> ApplyBoostersState::ApplyBoosters(GameStateManager& manager,
                                                     Engine::CancellationToken token)
{
    // A copy, so the loop keeps its list and order even if the selection changes while it waits.
    const std::vector<BoosterType> selected = _boosterService->GetSelectedBoosters();
    _levelContextService->SetUsedBoosters(selected);
    for (const BoosterType booster : selected)
    {
        co_await _boosterService->UseSelected(booster, token);
        if (IsRunEnded(token))
        {
            co_return;
        }
        const Engine::Ref<UI::CoreGame::ApplyBoosterWindow> window =
            co_await _windowManager->Show<UI::CoreGame::ApplyBoosterWindow>(booster);
        if (IsRunEnded(token))
        {
            co_return;
        }
        // A window destroyed while it opened reads none: it is gone already.
        if (window)
        {
            co_await window->WaitUntilDestroy();
            if (IsRunEnded(token))
            {
                co_return;
            }
        }
        // Reached once the window is gone, or at once when there was none to wait for.
        _boosterHandler->ApplyBoosterEffect(booster);
    }
    co_await ApplyAssist(token);
    if (IsRunEnded(token))
    {
        co_return;
    }
    manager.SetState(EGameState::Waiting);
}

Engine::Task<void> ApplyBoostersState::ApplyAssist(Engine::CancellationToken token)
{
    const auto assist = co_await _remoteSettingsService->Get<AssistSettings>(token);
    const std::shared_ptr<Common::SaveObject> save = co_await _gameSaveService->GetSaveObject(token);
    // One check covers both waits above; absent assist settings mean no bonus.
    if (IsRunEnded(token) || assist == nullptr)
    {
        co_return;
    }
    const Common::SaveLevelData record =
        save->LevelData.GetData(_globalContextService->GetCurrentLevelReference());
    // The fail count has to exceed the rule's: with 3 in the settings, a record of 3 gets nothing
    // and one of 4 goes on to the bonus.
    if (record.FailCount <= assist->FailCount)
    {
        co_return;
    }
    // Raw pointers are enough here: nothing below waits, so the list is used up in the same step
    // that gathers it.
    std::vector<IStateController*> matching;
    for (IStateController* controller : _objectService->GetAllStateControllers())
    {
        if (MatchesMask(controller->GetSceneObject().GetName(), assist->ObjectNameMask))
        {
            matching.push_back(controller);
        }
    }
    // A null pick leaves the level without a bonus.
    if (IStateController* chosen = Core::Extensions::RandomExtensions::GetRandomItem(matching, *_random))
    {
        _rewardService->AttachTimeReward(*chosen, assist->TimeBonus);
    }
}

}  // namespace Quorvane::Services
