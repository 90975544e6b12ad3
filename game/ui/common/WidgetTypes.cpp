/*
 * Ties the names used in scene and template content to the shared widget classes and to the
 * members content may set on them. One function does it all: components go through
 * RegisterComponent with the caller's type collection, while an enum and a plain struct, which are
 * not components, go to the registry underneath. The quoted strings are separate from the C++
 * names, so renaming a class here leaves content readable, but changing a string cuts off content
 * that uses it.
 */
#include "game/ui/common/WidgetTypes.h"

#include "engine/content/ComponentTypes.h"
#include "engine/ui/Button.h"
#include "game/ui/common/ButtonToggle.h"
#include "game/ui/common/ButtonView.h"
#include "game/ui/common/HideNonLocalizedImage.h"
#include "game/ui/common/LayoutAnimator.h"
#include "game/ui/common/MultiImageButton.h"
#include "game/ui/common/ScreenLayout.h"
#include "game/ui/common/UIAspectRatioLimiter.h"
#include "game/ui/common/UIBaseButton.h"
#include "game/ui/common/UIBlurController.h"
#include "game/ui/common/UIFader.h"
#include "game/ui/common/UIGenericTooltip.h"
#include "game/ui/common/ValueHolderInt.h"

namespace Quorvane::UI::Common
{

void RegisterWidgetTypes(Engine::Content::ComponentTypes& types)
{
    using Engine::Content::RegisterComponent;
    Engine::Data::TypeRegistry& registry = types.Registry();

    // The shorter prefix follows the class's namespace, which is UI and not UI.Common.
    RegisterComponent<ValueHolderInt>(types, "UI.ValueHolderInt").Field("Value", &ValueHolderInt::Value);
    RegisterComponent<HideNonLocalizedImage>(types, "UI.HideNonLocalizedImage");
    RegisterComponent<ScreenLayout>(types, "UI.Common.ScreenLayout");

    RegisterComponent<ButtonView>(types, "UI.Common.ButtonView");
    RegisterComponent<ButtonToggle>(types, "UI.Common.ButtonToggle")
        .Field("On", &ButtonToggle::On)
        .Field("Off", &ButtonToggle::Off)
        .Field("State", &ButtonToggle::State);
    RegisterComponent<UIBaseButton>(types, "UI.Common.UIBaseButton").Base<Engine::UI::Button>();
    // ReplaceOnRead is chained after TargetGraphics and so qualifies that field, as it does for
    // Elements of LayoutAnimator further down.
    RegisterComponent<MultiImageButton>(types, "UI.Common.MultiImageButton")
        .Base<Engine::UI::Button>()
        .Field("TargetGraphics", &MultiImageButton::TargetGraphics)
        .ReplaceOnRead();

    RegisterComponent<UIFader>(types, "UI.Common.UIFader");
    RegisterComponent<UIGenericTooltip>(types, "UI.Common.UIGenericTooltip")
        .Field("Backdrop", &UIGenericTooltip::Backdrop);
    // The three layout animator registrations build on each other: HideableElement has a field of
    // this enum, and LayoutAnimator has the Elements. A new direction needs its own pair here
    // before content can name it.
    registry.RegisterEnum<LayoutAnimator::EHideDirection>("UI.Common.LayoutAnimator.EHideDirection",
                                                          {{LayoutAnimator::EHideDirection::Up, "Up"},
                                                           {LayoutAnimator::EHideDirection::Down, "Down"},
                                                           {LayoutAnimator::EHideDirection::Left, "Left"},
                                                           {LayoutAnimator::EHideDirection::Right, "Right"}});
    registry.Register<LayoutAnimator::HideableElement>("UI.Common.LayoutAnimator.HideableElement")
        .Field("Element", &LayoutAnimator::HideableElement::Element)
        .Field("HideDirection", &LayoutAnimator::HideableElement::HideDirection)
        .Field("HideDistance", &LayoutAnimator::HideableElement::HideDistance);
    RegisterComponent<LayoutAnimator>(types, "UI.Common.LayoutAnimator")
        .Field("Elements", &LayoutAnimator::Elements)
        .ReplaceOnRead();
    RegisterComponent<UIAspectRatioLimiter>(types, "UI.Common.UIAspectRatioLimiter")
        .Field("MaxAspectRatio", &UIAspectRatioLimiter::MaxAspectRatio);
    RegisterComponent<UIBlurController>(types, "UI.Common.UIBlurController");
}

}  // namespace Quorvane::UI::Common
