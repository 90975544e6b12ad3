/*
 * Registers the root layout for creation on first use and, when it is injected, keeps its whole
 * object tree alive across scene loads.
 */
#include "game/ui/root/RootLayout.h"

#include <utility>

#include "engine/content/ContentBuilder.h"
#include "engine/core/Exceptions.h"
#include "engine/di/SceneRegistration.h"
#include "engine/scene/SceneManager.h"

namespace Quorvane::UI
{

void RootLayout::Install(Engine::DI::ContainerBuilder& builder, TemplatePtr layoutTemplate)
{
    // Checked at registration, because the factory below dereferences the template only when the
    // layout is first needed.
    if (layoutTemplate == nullptr)
    {
        throw Engine::ArgumentNullException("layoutTemplate");
    }
    Engine::DI::RegisterComponentInNewInstance<RootLayout>(
        builder,
        [layoutTemplate = std::move(layoutTemplate)]() -> Engine::SceneObject&
        { return Engine::Content::Instantiate(*layoutTemplate); })
        .AsSelf();
}

void RootLayout::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &RootLayout::RootLayoutConstruct);
}

void RootLayout::RootLayoutConstruct()
{
    // Only a root can be kept: the layout may sit below the template's root.
    Engine::SceneObject* root = &GetSceneObject();
    // Climbs until an object has no parent; a layout that is itself the root skips the loop.
    while (root->GetParent() != nullptr)
    {
        root = root->GetParent();
    }
    root->GetSceneManager().KeepAcrossSceneLoads(*root);
}

}  // namespace Quorvane::UI
