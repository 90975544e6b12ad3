#include "engine/core/CallbackGuard.h"

#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace Engine
{

void ReportCallbackFailure(std::string_view callback, std::string_view owner, const Object* context) noexcept
{
    try
    {
        std::string message;
        try
        {
            throw;
        }
        catch (const OperationCanceledException&)
        {
            return;
        }
        catch (const std::exception& error)
        {
            message = error.what();
        }
        catch (...)
        {
            message = "an exception that is not a std::exception";
        }
        std::string line(callback);
        if (!owner.empty())
        {
            line.append(" of ").append(owner);
        }
        line.append(" failed: ").append(message);
        Log::Error(std::move(line), context);
    }
    catch (...)
    {
        // A sink that throws, or a full memory, must not take the frame down with it.
    }
}

}  // namespace Engine
