#include "framework/services/SaveTransaction.h"

namespace Quorvane::Core::Services
{

SaveTransaction::SaveTransaction(SaveServiceBase& service) : _service(service)
{
    _service.StartTransaction();
}

SaveTransaction::~SaveTransaction()
{
    try
    {
        _service.StopTransaction();
    }
    catch (const std::exception& error)
    {
        Logging::Log::Error(std::string("Can not end the save transaction: ") + error.what());
    }
}

}  // namespace Quorvane::Core::Services
