#pragma once

#include <memory>
#include <vector>

#include "engine/content/ContentModel.h"
#include "engine/content/References.h"
#include "engine/di/EntryPoints.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/CoreComponent.h"

namespace Quorvane::UI::Common
{

// Base of each scene kind's canvas layout (the root, the level, the map, the mini-game, the
// comics). The container that registers the layout runs Initialize; subclasses hold their
// authored parts (templates, window lists) and set them up there.
class ScreenLayout : public Core::CoreComponent, public Engine::DI::IInitializable
{
public:
    using TemplatePtr = std::shared_ptr<const Engine::Content::Template>;
    using TemplateRef = Engine::Content::AssetRef<Engine::Content::Template>;

    // The child whose children are the layout's open windows.
    static constexpr const char* WindowsChildName = "windows";

    void Initialize() override {}

    // The first object named "windows" among the layout's object and its descendants (the layout's
    // object first, depth-first, inactive ones included). Throws InvalidOperationException when
    // the layout has none.
    Engine::SceneObject& GetWindowsContainer() const;

protected:
    // The templates `windows` holds, in order, empty references left out.
    static std::vector<TemplatePtr> PresentTemplates(const std::vector<TemplateRef>& windows);
};

}  // namespace Quorvane::UI::Common
