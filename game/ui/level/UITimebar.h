#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/CoreObject.h"
#include "game/ui/level/GameLayout.h"

namespace Quorvane::UI::CoreGame
{

// The level timer of the heads-up display. This first version only finds the bar's view, the
// layout's descendant "time-pb", which bonus-time pickups fly to and the victory window is handed;
// the bar shows nothing yet. One instance per level scope; main thread only.
class UITimebar final : public Core::CoreObject
{
public:
    static constexpr const char* ViewName = "time-pb";

    using Dependencies = Engine::DI::Deps<GameLayout>;

    // Finds the view: the first descendant of the layout named "time-pb" (the layout's object
    // first, depth-first, inactive ones included). Throws InvalidOperationException when there is
    // none.
    explicit UITimebar(std::shared_ptr<GameLayout> layout);

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // The bar's view; reads none once the scene took it.
    Engine::Ref<Engine::SceneObject> GetView() const { return _backBar; }

private:
    Engine::Ref<Engine::SceneObject> _backBar;
};

}  // namespace Quorvane::UI::CoreGame
