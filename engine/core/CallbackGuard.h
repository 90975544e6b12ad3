#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace Engine
{

class Object;

// The boundary between the frame and the callbacks it makes on behalf of their owners: the loop's
// phase handlers, the containers' entry points and disposals, the components' hooks. A callback
// that throws costs only itself: its error is logged and the caller goes on with the next
// callback, so one faulty owner never skips the others of its phase, never leaves the loop inside
// a frame, and never ends the game before its save is written.
//
// The log line, at Error, reads "<callback> of <owner> failed: <message>" ("Tick of ScoreService
// failed: ...", "Update of Spinner at /Level/Props/Tree failed: ..."), or "<callback> failed:
// <message>" when the owner describes itself as nothing. `describeOwner` returns the owner's text
// (its type, and where it has one its path in the scene) and is called only on failure, so the
// guard costs nothing while callbacks succeed. `context`, when given, is the object the log entry
// is about.
//
// An OperationCanceledException is not an error: cancelling is how an owner's work is told to
// stop, because its scope or its object is ending (unobserved tasks treat it the same way). It
// ends the callback without a log line; the frame goes on as for any other exception.
//
// Returns whether the callback returned normally.
template <class DescribeOwner, class Call>
bool CallGuarded(std::string_view callback, const DescribeOwner& describeOwner, Call&& call,
                 const Object* context = nullptr) noexcept;

// Logs the exception being handled as a failure of `callback` of `owner`, as CallGuarded does.
// Call only from inside a catch block.
void ReportCallbackFailure(std::string_view callback, std::string_view owner, const Object* context) noexcept;

template <class DescribeOwner, class Call>
bool CallGuarded(std::string_view callback, const DescribeOwner& describeOwner, Call&& call,
                 const Object* context) noexcept
{
    try
    {
        std::forward<Call>(call)();
        return true;
    }
    catch (...)
    {
        std::string owner;
        try
        {
            owner = describeOwner();
        }
        catch (...)
        {
            // The failure is still reported, only without its owner.
        }
        ReportCallbackFailure(callback, owner, context);
        return false;
    }
}

}  // namespace Engine
