#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DateTime.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"

namespace Quorvane::Services
{

// The shapes of the timed-event and offer data that the remote records carry. Only their data
// lives here; how events and offers are checked and scheduled belongs to the events area, which
// derives its concrete conditions and kinds from these bases and registers them with the type
// registry, so that "$type" names in the settings files can name them.

enum class EScheduleType
{
    Once = 0,
    Repeat = 1,
};

enum class EDurationType
{
    Duration = 0,
    FinishDateTime = 1,
};

enum class EScheduleStatus
{
    Pass = 0,
    Fail = 1,
};

enum class EEventStatus
{
    Scheduling = 0,
    Active = 1,
    Finished = 2,
};

// Base of the conditions of a schedule; the concrete types are polymorphic members of the data.
class ScheduleCondition
{
public:
    // Abstract: an object in the data must name its concrete type.
    virtual ~ScheduleCondition() = 0;
};

inline ScheduleCondition::~ScheduleCondition() = default;

// What an event or offer waits for before it starts.
struct ScheduleInfo
{
    std::vector<std::shared_ptr<ScheduleCondition>> Conditions;
    EScheduleType ScheduleType = EScheduleType::Once;
};

// How long an event or offer runs.
struct DurationInfo
{
    EDurationType DurationType = EDurationType::Duration;
    std::int32_t DurationInMinutes = 0;
    std::int32_t MinDurationInMinutes = 0;
    Engine::Data::DateTime FinishDateTime;
};

// What kind of event a description names; the concrete kinds are polymorphic members of the data.
class EventKind
{
public:
    // Abstract: an object in the data must name its concrete type.
    virtual ~EventKind() = 0;
};

inline EventKind::~EventKind() = default;

// What kind of offer a description names.
class OfferKind
{
public:
    // Abstract: an object in the data must name its concrete type.
    virtual ~OfferKind() = 0;
};

inline OfferKind::~OfferKind() = default;

// The running instance of a timed event. The schedule, duration and kind are the description's
// own objects, shared and never changed through the instance.
class GameEventInfo
{
public:
    std::string EventId;
    std::shared_ptr<Services::ScheduleInfo> ScheduleInfo;
    std::shared_ptr<Services::DurationInfo> DurationInfo;
    std::optional<Engine::Data::DateTime> ActivationTime;
    std::optional<Engine::Data::DateTime> FinishTime;
    std::shared_ptr<Services::EventKind> EventKind;
    EEventStatus Status = EEventStatus::Scheduling;
    // Fresh per instance: notifies the instance's views of a change of its state.
    std::shared_ptr<Engine::Subject<Engine::Unit>> Updated =
        std::make_shared<Engine::Subject<Engine::Unit>>();
    std::string PlayerData;
};

// The running instance of a timed offer; shares the description's objects like GameEventInfo.
class GameOfferInfo
{
public:
    std::string OfferId;
    std::shared_ptr<Services::ScheduleInfo> ScheduleInfo;
    std::shared_ptr<Services::DurationInfo> DurationInfo;
    std::optional<Engine::Data::DateTime> ActivationTime;
    std::optional<Engine::Data::DateTime> FinishTime;
    std::shared_ptr<Services::OfferKind> OfferKind;
    EEventStatus Status = EEventStatus::Scheduling;
    std::shared_ptr<Engine::Subject<Engine::Unit>> Updated =
        std::make_shared<Engine::Subject<Engine::Unit>>();
    std::vector<std::shared_ptr<ScheduleCondition>> RunningConditions;
};

}  // namespace Quorvane::Services
