#pragma once

#include <memory>

#include "framework/services/SaveService.h"

namespace Quorvane::Core::Services
{

// Holds the save service's writes back for its scope: StartTransaction in the constructor,
// StopTransaction (one write of the whole group of changes) in the destructor, also when an
// exception leaves the scope, so an interrupted group never suspends writes for the rest of the
// session. A failure of that write is logged, never thrown from the destructor. Transactions do
// not nest: the first guard to end enables writes again.
//
// The guard holds the service weakly: a coroutine may keep one across an await and be unwound
// after the service is gone, and the guard then ends without doing anything. The service must be
// owned by a std::shared_ptr (ArgumentException otherwise).
class SaveTransaction
{
public:
    explicit SaveTransaction(SaveServiceBase& service);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

private:
    std::weak_ptr<SaveServiceBase> _service;
};

}  // namespace Quorvane::Core::Services
