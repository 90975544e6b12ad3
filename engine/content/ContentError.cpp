/*
 * Words content faults for people: one line for a single fault, and for an exception the first
 * fault with a count of the rest.
 */
#include "engine/content/ContentError.h"

#include "engine/core/Assert.h"

namespace Engine::Content
{

namespace
{

std::string Summary(const std::vector<ContentError>& errors)
{
    ENGINE_ASSERT(!errors.empty(), "A content exception needs at least one error");
    std::string message = errors.front().ToString();
    if (errors.size() > 1)
    {
        message += " (and " + std::to_string(errors.size() - 1) + " more)";
    }
    return message;
}

}  // namespace

std::string ContentError::ToString() const
{
    return Path.empty() ? File + ": " + Message : File + " at " + Path + ": " + Message;
}

// The base class is initialised before _errors, so Summary reads the list before it is moved away.
ContentException::ContentException(std::vector<ContentError> errors)
    : std::runtime_error(Summary(errors))
    , _errors(std::move(errors))
{
}

}  // namespace Engine::Content
