/*
 * Sends short sequences of values through stream operators and compares what comes out. A recorder
 * turns values and completion into one list of strings, so the order and a missing or repeated
 * completion show in one comparison. A table runs the same source sequence through the simple
 * operators; the tests after it cover what the table cannot show, such as handlers that emit
 * again, handles disposed early, callback lists and a source that is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/streams/ReactiveProperty.h"
#include "engine/streams/Subject.h"

namespace Engine
{
namespace
{

// Records what a stream delivers as text: values, then "done" on completion.
struct Recorder
{
    // The callbacks write through this recorder, so it has to stay in place for as long as the
    // stream may still deliver. Dropping the returned handle does not end the subscription.
    template <typename T>
    DisposablePtr Watch(const IObservable<T>& stream)
    {
        return stream.Subscribe([this](const T& value) { log.push_back(std::to_string(value)); },
                                [this] { log.push_back("done"); });
    }
    std::vector<std::string> log;
};

struct OperatorCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* Name;
    std::function<Observable<int>(const Subject<int>&)> Apply;
    std::vector<std::string> Expected;
};

class OperatorTest : public ::testing::TestWithParam<OperatorCase>
{
};

// Source values 1, 2, 2, 3, 1, then completion.
TEST_P(OperatorTest, DeliversTheExpectedValues)
{
    Subject<int> source;
    Recorder recorder;
    recorder.Watch(GetParam().Apply(source));

    for (int value : {1, 2, 2, 3, 1})
    {
        source.OnNext(value);
    }
    source.OnCompleted();

    EXPECT_EQ(recorder.log, GetParam().Expected);
}

// Take ends after its second value and the later completion of the source adds no second done,
// while a Take of 9 gets its done from the source. DistinctUntilChanged compares with the previous
// value only: the second 2 is dropped, but the last 1 passes because it follows a 3.
INSTANTIATE_TEST_SUITE_P(
    Operators, OperatorTest,
    ::testing::Values(
        OperatorCase{"Where",
                     [](const Subject<int>& s) { return s.Where([](int v) { return v % 2 == 1; }); },
                     {"1", "3", "1", "done"}},
        OperatorCase{"Select",
                     [](const Subject<int>& s) { return s.Select([](int v) { return v * 10; }); },
                     {"10", "20", "20", "30", "10", "done"}},
        OperatorCase{"Take", [](const Subject<int>& s) { return s.Take(2); }, {"1", "2", "done"}},
        OperatorCase{"TakeZero", [](const Subject<int>& s) { return s.Take(0); }, {"done"}},
        OperatorCase{"TakeMoreThanThereAre",
                     [](const Subject<int>& s) { return s.Take(9); },
                     {"1", "2", "2", "3", "1", "done"}},
        OperatorCase{"Skip", [](const Subject<int>& s) { return s.Skip(2); }, {"2", "3", "1", "done"}},
        OperatorCase{"DistinctUntilChanged",
                     [](const Subject<int>& s) { return s.DistinctUntilChanged(); },
                     {"1", "2", "3", "1", "done"}},
        OperatorCase{"FirstMatching",
                     [](const Subject<int>& s) { return s.Where([](int v) { return v > 1; }).Take(1); },
                     {"2", "done"}}),
    [](const ::testing::TestParamInfo<OperatorCase>& paramInfo) { return paramInfo.param.Name; });

TEST(TakeTest, EndsTheSourceSubscriptionWithTheLastValue)
{
    Subject<int> source;
    Recorder recorder;
    recorder.Watch(source.Take(1));

    source.OnNext(7);

    EXPECT_FALSE(source.HasObservers());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"7", "done"}));
}

TEST(TakeTest, FirstMatchingValueOfAPropertyMayBeItsCurrentOne)
{
    ReactiveProperty<int> status(3);
    Recorder recorder;
    // A property hands out its current value during Subscribe, so 3 passes the filter and Take is
    // finished before Watch returns; the 4 comes too late.
    recorder.Watch(status.Where([](int v) { return v >= 3; }).Take(1));

    status.SetValue(4);

    EXPECT_EQ(recorder.log, (std::vector<std::string>{"3", "done"}));
}

TEST(TakeTest, ValueEmittedAgainFromTheHandlerIsNotTakenTwice)
{
    Subject<int> source;
    std::vector<int> seen;
    auto subscription = source.Take(1).Subscribe(
        [&](int value)
        {
            seen.push_back(value);
            // Take has to count the value before it calls the handler. Counting afterwards would
            // let 2 through, then 3, and never end.
            source.OnNext(value + 1);
        });

    source.OnNext(1);

    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(TakeTest, EachSubscriptionCountsForItselfAndDisposingStopsIt)
{
    Subject<int> source;
    auto firstTwo = source.Take(2);
    Recorder early;
    Recorder late;
    auto earlySubscription = early.Watch(firstTwo);
    source.OnNext(1);
    late.Watch(firstTwo);
    earlySubscription->Dispose();
    source.OnNext(2);
    source.OnNext(3);

    // Disposing is not completing, so early gets no done. late joined after the 1, so its two
    // values are 2 and 3.
    EXPECT_EQ(early.log, (std::vector<std::string>{"1"}));
    EXPECT_EQ(late.log, (std::vector<std::string>{"2", "3", "done"}));
}

TEST(MergeTest, DeliversEverySourceInEmissionOrderAndCompletesAfterTheLast)
{
    Subject<int> a;
    Subject<int> b;
    Recorder recorder;
    recorder.Watch(Merge(a, b));

    a.OnNext(1);
    b.OnNext(2);
    a.OnNext(3);
    a.OnCompleted();
    b.OnNext(4);
    b.OnCompleted();

    EXPECT_EQ(recorder.log, (std::vector<std::string>{"1", "2", "3", "4", "done"}));
}

TEST(MergeTest, DisposingEndsEverySourceSubscription)
{
    Subject<int> a;
    ReactiveProperty<int> b(5);
    Recorder recorder;
    auto subscription = recorder.Watch(Merge(a, b.Select([](int v) { return v + 1; })));

    subscription->Dispose();
    a.OnNext(1);
    b.SetValue(6);

    EXPECT_FALSE(a.HasObservers());
    // Watch itself delivered 5 + 1 = 6; the values sent after Dispose, which would show as 1 and
    // 7, are missing.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"6"}));
}

// An event in the style of a plain callback list: handlers are added and removed by id.
class FakeEvent
{
public:
    int Add(std::function<void(const Unit&)> handler)
    {
        _handlers.push_back({++_lastId, std::move(handler)});
        return _lastId;
    }
    void Remove(int id)
    {
        // Counts calls, also those that match no handler, so a second removal of the same id would
        // be seen.
        ++removals;
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Raise()
    {
        // Iterates over a copy, since a handler may add or remove entries, which would invalidate
        // iterators into the list itself.
        auto handlers = _handlers;
        for (const auto& [id, handler] : handlers)
        {
            handler(Unit{});
        }
    }
    std::size_t HandlerCount() const { return _handlers.size(); }

    int removals = 0;

private:
    std::vector<std::pair<int, std::function<void(const Unit&)>>> _handlers;
    int _lastId = 0;
};

TEST(FromEventTest, RegistersAHandlerPerSubscriptionAndRemovesItOnceOnDispose)
{
    FakeEvent event;
    // The first function registers a handler and returns its id; the stream hands that id to the
    // second one when the subscription is disposed.
    auto stream = FromEvent<Unit>([&event](std::function<void(const Unit&)> handler)
                                  { return event.Add(std::move(handler)); },
                                  [&event](int id) { event.Remove(id); });
    EXPECT_EQ(event.HandlerCount(), 0u) << "cold: nothing is registered before a subscription";

    int firstCount = 0;
    int secondCount = 0;
    auto first = stream.Subscribe([&](const Unit&) { ++firstCount; });
    auto second = stream.Subscribe([&](const Unit&) { ++secondCount; });
    event.Raise();
    first->Dispose();
    first->Dispose();
    event.Raise();

    EXPECT_EQ(firstCount, 1);
    EXPECT_EQ(secondCount, 2);
    EXPECT_EQ(event.removals, 1);
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(AsObservableTest, KeptStreamOutlivesItsSubject)
{
    auto subject = std::make_unique<Subject<int>>();
    Observable<int> kept = subject->AsObservable();
    Recorder recorder;
    auto subscription = recorder.Watch(kept.Select([](int v) { return -v; }));
    subject->OnNext(1);

    subject.reset();
    auto late = recorder.Watch(kept);

    EXPECT_NO_THROW(subscription->Dispose());
    EXPECT_NO_THROW(late->Dispose());
    // The destroyed subject sends no completion, neither to the old subscription nor to the one
    // made after it was gone.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"-1"}));
}

TEST(OperatorArgumentTest, RejectsMissingCallbacksAndNegativeCounts)
{
    Subject<int> source;
    EXPECT_THROW(source.Subscribe(nullptr), ArgumentNullException);
    // The operators check their arguments when they are applied, so a bad one fails here and not
    // at the first subscription.
    EXPECT_THROW(source.Where(nullptr), ArgumentNullException);
    EXPECT_THROW(source.Take(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(source.Skip(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(FromEvent<int>(std::function<int(std::function<void(const int&)>)>(), [](int) {}),
                 ArgumentNullException);
}

}  // namespace
}  // namespace Engine
