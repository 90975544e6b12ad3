/*
 * Moves authored elements between their recorded positions and positions off to one side. Hide and
 * Show filter out repeated requests by status, Slide replaces the running cancellation source, and
 * MoveElements runs one tween per element and waits for them all. Initialize must come first,
 * since a slide looks up each element's recorded position by index.
 */
#include "game/ui/common/LayoutAnimator.h"

#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/tasks/TaskCombinators.h"
#include "engine/tweens/Tweens.h"
#include "framework/extensions/TweenTaskExtensions.h"

namespace Quorvane::UI::Common
{

using Core::Extensions::TweenTaskExtensions;

namespace
{

// The offset is taken from the recorded position, not the current one, so interrupted slides do
// not add up. With Y recorded at 20 and a distance of 50, Up always gives 70, even if the element
// now stands at 45.
Engine::Vector2 HiddenPosition(Engine::Vector2 current, Engine::Vector2 recorded,
                               const LayoutAnimator::HideableElement& element)
{
    using EHideDirection = LayoutAnimator::EHideDirection;
    switch (element.HideDirection)
    {
        case EHideDirection::Up:
            return {current.X, recorded.Y + element.HideDistance};
        case EHideDirection::Down:
            return {current.X, recorded.Y - element.HideDistance};
        case EHideDirection::Left:
            return {recorded.X - element.HideDistance, current.Y};
        case EHideDirection::Right:
            return {recorded.X + element.HideDistance, current.Y};
    }
    throw Engine::ArgumentOutOfRangeException("No hide direction " +
                                              std::to_string(static_cast<int>(element.HideDirection)));
}

}  // namespace

void LayoutAnimator::Initialize()
{
    _recordedPositions.clear();
    for (const HideableElement& element : Elements)
    {
        const Engine::RectTransform* rect = element.Element.Get();
        // An element that is gone still gets an entry, which keeps this list's indices equal to
        // those of Elements.
        _recordedPositions.push_back(rect != nullptr ? rect->GetAnchoredPosition() : Engine::Vector2{});
    }
}

Engine::Task<void> LayoutAnimator::Hide()
{
    // A repeated call gets a completed task, not the running slide's, so awaiting it does not wait
    // for the slide to end.
    return _status == Hiding || _status == Hidden ? Engine::CompletedTask() : Slide(true);
}

Engine::Task<void> LayoutAnimator::Show()
{
    return _status == Showing || _status == Shown ? Engine::CompletedTask() : Slide(false);
}

Engine::Task<void> LayoutAnimator::Slide(bool hide)
{
    // The old slide is cancelled before its source is replaced; the new source gives the next
    // slide a token that is not yet cancelled.
    _slide.Cancel();
    _slide = Engine::CancellationTokenSource();
    return Run([this, hide](Engine::CancellationToken token) { return MoveElements(hide, token); },
               _slide.Token());
}

Engine::Task<void> LayoutAnimator::MoveElements(bool hide, Engine::CancellationToken token)
{
    _status = hide ? Hiding : Showing;

    std::vector<Engine::Task<void>> moves;
    for (std::size_t i = 0; i < Elements.size(); ++i)
    {
        Engine::RectTransform* rect = Elements[i].Element.Get();
        if (rect == nullptr)
        {
            continue;
        }
        const Engine::Vector2 recorded = _recordedPositions.at(i);
        const Engine::Vector2 target =
            hide ? HiddenPosition(rect->GetAnchoredPosition(), recorded, Elements[i]) : recorded;
        // The positions were recorded as anchored positions, so the slide moves that, whatever
        // the element's anchors are.
        Engine::Tweens::Tween move =
            Engine::Tweens::To([rect] { return rect->GetAnchoredPosition(); },
                               [rect](Engine::Vector2 position) { rect->SetAnchoredPosition(position); },
                               target, SlideDuration)
                .SetLink(rect->GetSceneObject());
        moves.push_back(TweenTaskExtensions::ToTaskWithImmediateCancel(std::move(move), token));
    }
    // A newer slide kills these tweens from inside its own start, so this continuation runs
    // before that slide sets its status.
    co_await Engine::WhenAll(std::move(moves));
    _status = hide ? Hidden : Shown;
}

}  // namespace Quorvane::UI::Common
