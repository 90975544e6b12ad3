/*
 * Pins down how a bag of disposables ends its items. Each item writes its name to the fixture's
 * log whenever it is disposed, so one list shows the order, a repeat or an item that was missed.
 * An optional extra action lets an item throw or call back into the bag while the bag is being
 * disposed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/streams/CompositeDisposable.h"

namespace Engine
{
namespace
{

// Logs every Dispose call, not only the first, so that a second disposal would show.
class LoggingDisposable final : public IDisposable
{
public:
    LoggingDisposable(std::vector<std::string>& log, std::string name, std::function<void()> extra = nullptr)
        : _log(log)
        , _name(std::move(name))
        , _extra(std::move(extra))
    {
    }
    void Dispose() override
    {
        _log.push_back(_name);
        if (_extra)
        {
            _extra();
        }
    }

private:
    std::vector<std::string>& _log;
    std::string _name;
    std::function<void()> _extra;
};

class CompositeDisposableTest : public ::testing::Test
{
protected:
    // Items hold a reference to the fixture's log, which is declared before the bag and so
    // outlives it.
    DisposablePtr Item(const std::string& name, std::function<void()> extra = nullptr)
    {
        return std::make_shared<LoggingDisposable>(log, name, std::move(extra));
    }

    std::vector<std::string> log;
    CompositeDisposable bag;
};

TEST_F(CompositeDisposableTest, DisposesEachItemOnceInOrderOfAddition)
{
    bag.Add(Item("a"));
    bag.Add(Item("b"));
    AddTo(Item("c"), bag);
    EXPECT_EQ(bag.Count(), 3u);

    // The second call finds nothing left to do; a repeat would show as a second a, b, c in the
    // log.
    bag.Dispose();
    bag.Dispose();

    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(bag.IsDisposed());
    EXPECT_EQ(bag.Count(), 0u);
}

TEST_F(CompositeDisposableTest, AddingToADisposedBagDisposesTheItemAtOnce)
{
    bag.Dispose();

    bag.Add(Item("late"));
    AddTo(Item("later"), bag);

    EXPECT_EQ(log, (std::vector<std::string>{"late", "later"}));
    EXPECT_EQ(bag.Count(), 0u);
}

TEST_F(CompositeDisposableTest, NullItemIsAnArgumentErrorAndAddsNothing)
{
    bag.Add(Item("a"));

    EXPECT_THROW(bag.Add(nullptr), ArgumentNullException);
    EXPECT_THROW(AddTo(nullptr, bag), ArgumentNullException);

    EXPECT_EQ(bag.Count(), 1u);
}

TEST_F(CompositeDisposableTest, ThrowingItemIsLoggedAndTheItemsAfterItAreStillDisposed)
{
    ScopedLogCapture capture;
    bag.Add(Item("a"));
    bag.Add(Item("throws", [] { throw std::runtime_error("item failed"); }));
    bag.Add(Item("c"));

    EXPECT_NO_THROW(bag.Dispose());

    EXPECT_EQ(log, (std::vector<std::string>{"a", "throws", "c"}));
    EXPECT_TRUE(bag.IsDisposed());
    EXPECT_EQ(capture->Count(ELogLevel::Error, "item failed"), 1);
}

TEST_F(CompositeDisposableTest, ItemsMayAddToOrDisposeTheBagWhileItIsDisposed)
{
    // The bag already counts as disposed while it works through its items, so the one added by a
    // is disposed at once, ahead of b. The Dispose call nested in b adds no second entry for an
    // item.
    bag.Add(Item("a", [this] { bag.Add(Item("added during disposal")); }));
    bag.Add(Item("b", [this] { bag.Dispose(); }));
    bag.Add(Item("c"));

    bag.Dispose();

    EXPECT_EQ(log, (std::vector<std::string>{"a", "added during disposal", "b", "c"}));
}

TEST_F(CompositeDisposableTest, ClearDisposesTheItemsAndKeepsTheBagOpen)
{
    bag.Add(Item("a"));
    bag.Clear();
    bag.Add(Item("b"));

    // Only a was in the bag when it was cleared; b is still held and not yet disposed.
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(bag.IsDisposed());
    EXPECT_EQ(bag.Count(), 1u);
}

}  // namespace
}  // namespace Engine
