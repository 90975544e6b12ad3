#pragma once

#include "framework/services/SaveService.h"

namespace Quorvane::Core::Services
{

// Holds the save service's writes back for its scope: StartTransaction in the constructor,
// StopTransaction (one write of the whole group of changes) in the destructor, also when an
// exception leaves the scope, so an interrupted group never suspends writes for the rest of the
// session. A failure of that write is logged, never thrown from the destructor. Transactions do
// not nest: the first guard to end enables writes again. The service must outlive the guard.
class SaveTransaction
{
public:
    explicit SaveTransaction(SaveServiceBase& service);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

private:
    SaveServiceBase& _service;
};

}  // namespace Quorvane::Core::Services
