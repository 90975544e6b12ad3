#pragma once

#include <memory>
#include <vector>

#include "engine/content/ContentModel.h"
#include "engine/content/References.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/common/ScreenLayout.h"

namespace Quorvane::UI
{

// The canvas layout of the root scope: one instance for the whole application, made from the
// layout template the first time the root scope needs it and kept across every scene load. Its
// child "windows" holds the root windows (see RootWindowManager); its child "effects" holds the
// flying reward icons.
class RootLayout final : public Common::ScreenLayout, public Engine::DI::IInjectable
{
public:
    static constexpr const char* EffectsChildName = "effects";

    // Registers the RootLayout of a new instance of `layoutTemplate`, made when first needed, as
    // itself and its interfaces. The instance belongs to the scope. Throws ArgumentNullException
    // for a null template.
    static void Install(Engine::DI::ContainerBuilder& builder, TemplatePtr layoutTemplate);

    void Inject(Engine::DI::IObjectResolver& resolver) override;

    // The authored window templates in order, empty references left out.
    std::vector<TemplatePtr> GetWindowTemplates() const { return PresentTemplates(Windows); }

    // The window templates the root window manager opens, in the order it looks through them.
    std::vector<TemplateRef> Windows;

private:
    // Moves the layout's root object among the objects kept across scene loads.
    void RootLayoutConstruct();
};

}  // namespace Quorvane::UI
