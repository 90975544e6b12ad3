#pragma once

#include "engine/di/LazyResolve.h"

namespace Quorvane::Core
{

// A dependency resolved on its first read, so that two services of one scope may refer to each
// other: the holder makes it in its constructor (or Construct method) from the scope's resolver and
// reads Value only later, in Initialize, a game-state entry or a handler. The first successful
// read keeps the instance; a failed read keeps nothing and the next read tries again.
template <typename T>
using LazyResolve = Engine::DI::LazyResolve<T>;

}  // namespace Quorvane::Core
