#pragma once

#include <cstdint>

namespace Engine
{

// Real (unscaled, unpaused) time since the application started, in seconds.
class IRealTimeClock
{
public:
    virtual ~IRealTimeClock() = default;
    virtual double SecondsSinceStart() = 0;
};

// The device's UTC clock as fractional seconds since the Unix epoch.
class IUtcClock
{
public:
    virtual ~IUtcClock() = default;
    virtual double UtcNowSeconds() = 0;
};

// Reads the process's monotonic clock; its zero is the moment of construction.
class SteadyRealTimeClock final : public IRealTimeClock
{
public:
    SteadyRealTimeClock();
    double SecondsSinceStart() override;

private:
    std::int64_t _startNanoseconds;
};

// Reads the operating system's wall clock.
class SystemUtcClock final : public IUtcClock
{
public:
    double UtcNowSeconds() override;
};

// A clock that tests set by hand.
class ManualRealTimeClock final : public IRealTimeClock
{
public:
    double SecondsSinceStart() override { return _seconds; }
    void Set(double seconds) { _seconds = seconds; }
    void Advance(double seconds) { _seconds += seconds; }

private:
    double _seconds = 0.0;
};

// A UTC clock that tests set by hand; it may be moved backwards like a device clock.
class FakeUtcClock final : public IUtcClock
{
public:
    explicit FakeUtcClock(double utcSeconds = 0.0) : _seconds(utcSeconds) {}
    double UtcNowSeconds() override { return _seconds; }
    void Set(double utcSeconds) { _seconds = utcSeconds; }
    void Advance(double seconds) { _seconds += seconds; }

private:
    double _seconds;
};

}  // namespace Engine
