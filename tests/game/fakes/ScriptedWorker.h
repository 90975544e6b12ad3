#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/data/DataObjects.h"
#include "game/level/Resources.h"
#include "game/level/Task.h"
#include "game/level/Worker.h"

namespace Quorvane::Testing
{

// A worker as the registry and the task queue see it, played by the test: its status and start
// position are whatever the test sets (a task run makes it Busy, a cancel Free again), and every call is
// logged in order
// ("RunTask main", "RunTask assist", "CancelCurrentTask", "RunFreeMovementTask 2,1",
// "ApplyBooster Speed", "StopBooster Speed"). The tasks it was given stay in Tasks.
class ScriptedWorker final : public Services::Worker
{
public:
    EStatus Status = EStatus::Free;
    Engine::Vector3 StartPosition;
    // The answer of RunFreeMovementTask.
    bool FindsFreeGround = true;
    std::vector<std::string> Calls;
    std::vector<std::shared_ptr<Services::Task>> Tasks;

    Engine::Vector3 GetStartPosition() const override { return StartPosition; }
    EStatus GetStatus() const override { return Status; }
    void RunTask(std::shared_ptr<Services::Task> task, bool isMain) override
    {
        Calls.push_back(isMain ? "RunTask main" : "RunTask assist");
        Tasks.push_back(std::move(task));
        Status = EStatus::Busy;
    }
    void CancelCurrentTask() override
    {
        Calls.push_back("CancelCurrentTask");
        *_bag = Services::Resources();
        Status = EStatus::Free;
    }
    bool RunFreeMovementTask(const Engine::Vector3& point) override
    {
        Calls.push_back("RunFreeMovementTask " + Number(point.X) + "," + Number(point.Y));
        return FindsFreeGround;
    }
    void ApplyBooster(BoosterType boosterType) override
    {
        Calls.push_back("ApplyBooster " + DataObjects::FromBalancy::ToString(boosterType));
    }
    void StopBooster(BoosterType boosterType) override
    {
        Calls.push_back("StopBooster " + DataObjects::FromBalancy::ToString(boosterType));
    }
    const std::shared_ptr<Services::Resources>& GetBag() const override { return _bag; }

private:
    static std::string Number(float value)
    {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
        {
            text.pop_back();
        }
        return text;
    }

    std::shared_ptr<Services::Resources> _bag = std::make_shared<Services::Resources>();
};

}  // namespace Quorvane::Testing
