/*
 * Plays tweens and callbacks laid out on one timeline by moving a single playhead over it. Placing
 * content keeps the entries sorted by start time and extends the duration to the latest end. Each
 * render turns the eased fraction into a position, settles a change of loop first, then moves the
 * playhead forward or backward and hands children their local times. A callback can end the
 * sequence in the middle of a move and empty the entry list, so the loops test for that at every
 * step.
 */
#include "engine/tweens/Sequence.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"

namespace Engine::Tweens
{

namespace Detail
{

namespace
{

void ThrowIfNegativeTime(double atTime)
{
    // Written as a negation so that NaN, for which the comparison is false, is refused too.
    if (!(atTime >= 0.0))
    {
        throw ArgumentOutOfRangeException("A time on a sequence must be zero or more seconds.");
    }
}

}  // namespace

SequenceCore::SequenceCore() : TweenCore(0.0, EEase::Linear) {}

void SequenceCore::ThrowIfSealed() const
{
    if (!IsActive() || HasRun() || IsNested())
    {
        throw InvalidOperationException(
            "A sequence takes no more content once it has run, has ended or is in a sequence itself.");
    }
}

// The conditions are tested before MarkNested, so a refused tween leaves the sequence as it was.
// With a duration of 2, a tween of full length 1 placed at 0.5 leaves the duration at 2; placed at
// 1.5 it raises it to 2.5.
void SequenceCore::Adopt(double start, const std::shared_ptr<TweenCore>& tween)
{
    ThrowIfSealed();
    if (tween == nullptr)
    {
        throw ArgumentNullException("tween");
    }
    if (tween.get() == this)
    {
        throw InvalidOperationException("A sequence cannot contain itself.");
    }
    if (!tween->IsActive() || tween->HasRun() || tween->IsNested())
    {
        throw InvalidOperationException(
            "Only a tween that has not run, has not ended and is in no sequence can join a sequence.");
    }
    if (tween->LoopsForever())
    {
        throw InvalidOperationException("A tween that loops forever cannot join a sequence.");
    }
    tween->MarkNested();
    _lastStart = start;
    SetDuration(std::max(Duration(), start + tween->FullDuration()));
    Place({start, tween, nullptr, false});
}

void SequenceCore::Place(Entry entry)
{
    // After every entry that starts at the same time or earlier: ties keep the order of adding.
    auto at = std::upper_bound(_entries.begin(), _entries.end(), entry.Start,
                               [](double start, const Entry& other) { return start < other.Start; });
    _entries.insert(at, std::move(entry));
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween)
{
    Adopt(Duration(), tween);
}

// Intervals and callbacks leave _lastStart alone: after a first tween of 2 seconds and an interval
// of 1, a joined tween starts at 0, not 3.
void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween)
{
    Adopt(_lastStart, tween);
}

void SequenceCore::Insert(double atTime, const std::shared_ptr<TweenCore>& tween)
{
    ThrowIfNegativeTime(atTime);
    Adopt(atTime, tween);
}

void SequenceCore::AppendInterval(double seconds)
{
    ThrowIfSealed();
    if (!(seconds >= 0.0))
    {
        throw ArgumentOutOfRangeException("An interval must be zero or more seconds.");
    }
    SetDuration(Duration() + seconds);
}

void SequenceCore::AppendCallback(std::function<void()> callback)
{
    InsertCallback(Duration(), std::move(callback));
}

void SequenceCore::InsertCallback(double atTime, std::function<void()> callback)
{
    ThrowIfSealed();
    ThrowIfNegativeTime(atTime);
    SetDuration(std::max(Duration(), atTime));
    Place({atTime, nullptr, std::move(callback), false});
}

void SequenceCore::Render(std::int64_t cycle, float fraction)
{
    // The clamp keeps an overshooting ease on the timeline: 1.1 of a 4 second sequence gives 4,
    // not 4.4.
    const double position = Duration() * Mathf::Clamp01(EvaluateEase(GetEase(), fraction));
    if (cycle != _renderedCycle)
    {
        if (cycle > _renderedCycle)
        {
            // The loop that just ended plays out first, so its children arrive at their ends.
            MoveTo(LoopEndPosition(_renderedCycle));
            // Other loop types leave the playhead at the end of the loop, so a yoyo turns round
            // from there.
            if (IsActive() && GetLoopType() == ELoopType::Restart)
            {
                Rewind();
            }
        }
        else
        {
            Rewind();
        }
        _renderedCycle = cycle;
        if (!IsActive())
        {
            return;
        }
    }
    MoveTo(position);
}

void SequenceCore::MoveTo(double position)
{
    // An equal position counts as forward; from a playhead of -1, a move to 0 enters the entries
    // placed at 0.
    if (position >= _playhead)
    {
        MoveForward(position);
    }
    else
    {
        MoveBackward(position);
    }
    if (IsActive())
    {
        _playhead = position;
    }
}

void SequenceCore::MoveForward(double position)
{
    for (std::size_t i = 0; i < _entries.size() && IsActive(); ++i)
    {
        Entry& entry = _entries[i];
        if (entry.Start > position)
        {
            break;
        }
        if (entry.Tween == nullptr)
        {
            if (!entry.Fired)
            {
                // Set before the call, because the entry may be gone when the callback returns.
                entry.Fired = true;
                // A copy: the callback may end the sequence, which lets go of its entries.
                const auto callback = entry.Callback;
                Invoke(callback);
            }
            continue;
        }
        // Held for the move: a child's callback may end the sequence, which lets go of it.
        const std::shared_ptr<TweenCore> child = entry.Tween;
        const double end = child->FullDuration();
        // A child that starts at 1 with a full length of 2 gets 1.5 at position 2.5, and 2 from
        // position 3 on.
        const double local = std::min(position - entry.Start, end);
        if (child->IsActive() && !(child->IsComplete() && local >= end))
        {
            child->GoToLocal(local);
        }
    }
}

void SequenceCore::MoveBackward(double position)
{
    for (std::size_t i = _entries.size(); i-- > 0 && IsActive();)
    {
        Entry& entry = _entries[i];
        if (entry.Start > _playhead)
        {
            continue;
        }
        if (entry.Tween == nullptr)
        {
            // A callback exactly at the new position stays fired, so moving forward again does not
            // repeat it.
            if (entry.Start > position)
            {
                entry.Fired = false;
            }
            continue;
        }
        const std::shared_ptr<TweenCore> child = entry.Tween;
        if (child->IsActive())
        {
            // Moving back to 0.5, a child that starts at 1 would get -0.5; the clamp puts it at
            // its start.
            child->GoToLocal(std::clamp(position - entry.Start, 0.0, child->FullDuration()));
        }
    }
}

void SequenceCore::Rewind()
{
    if (_playhead > 0.0)
    {
        MoveBackward(0.0);
    }
    // MoveBackward leaves callbacks placed at 0 fired, so they are armed again here.
    for (Entry& entry : _entries)
    {
        entry.Fired = false;
    }
    // Below 0, so the next move to 0 counts as forward and runs callbacks placed there.
    _playhead = -1.0;
}

void SequenceCore::EndChildren()
{
    // The sequence lets go of its content, callbacks included, so captured handles keep nothing
    // alive; children that are still running end where they are.
    auto entries = std::exchange(_entries, {});
    for (Entry& entry : entries)
    {
        if (entry.Tween != nullptr)
        {
            entry.Tween->Finish(false);
        }
    }
}

// The list is emptied first, as in EndChildren, but the children are abandoned rather than
// finished.
void SequenceCore::AbandonChildren()
{
    auto entries = std::exchange(_entries, {});
    for (Entry& entry : entries)
    {
        if (entry.Tween != nullptr)
        {
            entry.Tween->Abandon();
        }
    }
}

}  // namespace Detail

// The settings in Tween ignore an empty handle, but placing content needs a core. The cast relies
// on the constructor accepting only a SequenceCore.
Detail::SequenceCore& Sequence::Core() const
{
    ENGINE_ASSERT(_core != nullptr, "The sequence handle is empty");
    return static_cast<Detail::SequenceCore&>(*_core);
}

// An empty tween handle passes a null core, which Adopt refuses with an exception.
Sequence& Sequence::Append(const Tween& tween)
{
    Core().Append(tween.GetCore());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    Core().Join(tween.GetCore());
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween)
{
    Core().Insert(atTime, tween.GetCore());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    Core().AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    Core().AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback)
{
    Core().InsertCallback(atTime, std::move(callback));
    return *this;
}

}  // namespace Engine::Tweens
