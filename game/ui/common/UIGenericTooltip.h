#pragma once

#include "engine/core/Disposable.h"
#include "engine/localization/LocalizedString.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Quorvane::UI::Common
{

// A tooltip with a backdrop behind it: a tap on the backdrop's first canvas button (or, when the
// backdrop has none, on the tooltip's own first button) closes both. Shown and hidden by setting
// both objects active or inactive.
class UIGenericTooltip : public Engine::Component
{
public:
    // Sets the text, then shows the tooltip and its backdrop.
    void Show(const Engine::Localization::LocalizedString& entry);
    void Hide() { Toggle(false); }
    // The entry of the tooltip's first localized text.
    void SetTextEntry(const Engine::Localization::LocalizedString& entry);
    void Toggle(bool visible);

    // Takes the closing button (see above).
    void Awake() override;
    void OnDestroy() override;

    // Authored.
    Engine::Ref<Engine::SceneObject> Backdrop;

private:
    Engine::DisposablePtr _closeSubscription;
};

}  // namespace Quorvane::UI::Common
