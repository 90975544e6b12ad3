#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tweens/Tween.h"
#include "engine/tweens/TweenCore.h"

namespace Engine::Tweens
{

namespace Detail
{

// The timeline of a sequence: tweens and callbacks placed at times, played by one playhead. The
// sequence owns its children. Moving forward, children are moved in order of their start time
// (ties in the order they were added), so that a tween that starts where another ends reads the
// other's end values at its start-up; moving backward (a yoyo, an overshooting ease, a restart
// loop rewinding) they are moved in the opposite order and callbacks are re-armed, never run.
class SequenceCore final : public TweenCore
{
public:
    SequenceCore();

    // Placement. Each throws InvalidOperationException when the sequence already ran, ended or
    // is itself nested, and for a tween that is not fit to be nested (see Sequence).
    void Append(const std::shared_ptr<TweenCore>& tween);
    void Join(const std::shared_ptr<TweenCore>& tween);
    void Insert(double atTime, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(double atTime, std::function<void()> callback);

protected:
    void Render(std::int64_t cycle, float fraction) override;
    void EndChildren() override;
    void AbandonChildren() override;

private:
    struct Entry
    {
        double Start = 0.0;
        std::shared_ptr<TweenCore> Tween;  // or else a callback
        std::function<void()> Callback;
        bool Fired = false;
    };

    void ThrowIfSealed() const;
    void Adopt(double start, const std::shared_ptr<TweenCore>& tween);
    void Place(Entry entry);
    void MoveTo(double position);
    void MoveForward(double position);
    void MoveBackward(double position);
    // Back to the start of a loop: every child at its start, every callback armed again.
    void Rewind();
    double LoopEndPosition(std::int64_t cycle) const { return LoopEndFraction(cycle) * Duration(); }

    std::vector<Entry> _entries;
    double _lastStart = 0.0;
    // Where the playhead stands; below 0 before anything was entered.
    double _playhead = -1.0;
    std::int64_t _renderedCycle = 0;
};

}  // namespace Detail

// A handle to a sequence: tweens and callbacks laid out on one timeline that plays as a single
// tween (delay, loops, ease, callbacks, kill, complete and await all apply to the whole). Made by
// Tweens::CreateSequence.
//
// A tween added to a sequence belongs to it from then on and no longer runs on its own; its own
// delay and loops are part of its length. Only a fresh tween fits: one that has not run yet, is
// still active, is not in a sequence already and does not loop forever (otherwise
// InvalidOperationException; an empty handle is an ArgumentNullException). A sequence takes
// children only until it first runs or is nested itself, and cannot contain itself. The
// sequence's duration is derived: the latest end of anything placed on it.
//
// The sequence's own ease (linear unless set) shapes its playhead; each child keeps its own ease.
// Its loops restart from the beginning (children back at their start values, callbacks run again)
// or play back and forth. Killing the sequence kills its running children where they are;
// completing it plays every child and callback to the end.
class Sequence final : public Tween
{
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<Detail::SequenceCore> core) : Tween(std::move(core)) {}

    // At the current end of the sequence.
    Sequence& Append(const Tween& tween);
    // At the start time of the tween added last (0 when there is none).
    Sequence& Join(const Tween& tween);
    // At `atTime` seconds from the sequence's start; throws ArgumentOutOfRangeException for a
    // negative time.
    Sequence& Insert(float atTime, const Tween& tween);
    // Lengthens the sequence by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    // A callback run when the playhead passes the current end of the sequence.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    Detail::SequenceCore& Core() const;
};

}  // namespace Engine::Tweens
