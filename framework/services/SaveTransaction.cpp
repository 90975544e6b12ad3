/*
 * Locks the service at both ends of the guard's life: the constructor refuses one that no
 * std::shared_ptr owns, and the destructor skips one already gone.
 */
#include "framework/services/SaveTransaction.h"

namespace Quorvane::Core::Services
{

SaveTransaction::SaveTransaction(SaveServiceBase& service)
    : _service(std::static_pointer_cast<SaveServiceBase>(service.weak_from_this().lock()))
{
    if (_service.expired())
    {
        throw Engine::ArgumentException(
            "The save service of a transaction must be owned by a std::shared_ptr");
    }
    // Last on purpose: a constructor that throws never gets its destructor run, so nothing started
    // before the check would be stopped.
    service.StartTransaction();
}

SaveTransaction::~SaveTransaction()
{
    const std::shared_ptr<SaveServiceBase> service = _service.lock();
    if (service == nullptr)
    {
        return;
    }
    try
    {
        service->StopTransaction();
    }
    catch (const std::exception& error)
    {
        Logging::Log::Error(std::string("Can not end the save transaction: ") + error.what());
    }
}

}  // namespace Quorvane::Core::Services
