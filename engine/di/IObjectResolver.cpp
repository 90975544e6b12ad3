/*
 * Hands this scope to the target's own virtual Inject chain.
 */
#include "engine/di/IObjectResolver.h"

#include "engine/di/IInjectable.h"

namespace Engine::DI
{

void IObjectResolver::Inject(IInjectable& target)
{
    target.Inject(*this);
}

}  // namespace Engine::DI
