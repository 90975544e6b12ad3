/*
 * Describes the level interface to the content system by name, so that authored scenes and
 * templates can fill its C++ members. One entry point registers the layout component with its
 * fields, then the window components, then the records and enums those and other level content
 * hold. Every entry pairs a string with a type, member or enum value, and nothing is created or
 * validated here. The strings are the contract with authored content: renaming a C++ member is
 * harmless to it as long as its string stays.
 */
#include "game/ui/level/LevelInterfaceTypes.h"

#include "engine/content/ComponentTypes.h"
#include "engine/content/References.h"
#include "engine/data/TypeRegistry.h"
#include "game/ui/common/ScreenLayout.h"
#include "game/ui/level/ApplyBoosterWindow.h"
#include "game/ui/level/EHintType.h"
#include "game/ui/level/ExtraTimeWindow.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/LostLifeWindow.h"
#include "game/ui/level/PauseWindow.h"
#include "game/ui/level/UIArrowService.h"
#include "game/ui/level/UIBlockedPathDrawer.h"
#include "game/ui/level/UIDroppedResourceService.h"
#include "game/ui/level/UIErrorTaskDrawer.h"
#include "game/ui/level/UIFloatingResourceService.h"
#include "game/ui/level/UIHintService.h"
#include "game/ui/level/UIIconOverObjectService.h"
#include "game/ui/level/UIOffscreenIconService.h"
#include "game/ui/level/UIOutlineService.h"
#include "game/ui/level/UIProgressBarService.h"
#include "game/ui/level/UITapObjectService.h"
#include "game/ui/level/UITaskMarkerService.h"
#include "game/ui/level/VictoryWindow.h"

namespace Quorvane::UI::CoreGame
{

namespace
{

// The records of the level layout that hold the overlays' templates and look.
void RegisterOverlaySettings(Engine::Data::TypeRegistry& registry)
{
    // The type strings spell the C++ nesting with dots and leave out the outer namespace:
    // Quorvane::UI::CoreGame::UITapObjectService::TapObjectFactory::Settings becomes
    // "UI.CoreGame.UITapObjectService.TapObjectFactory.Settings". Keep to this form for new
    // records, since several of them end in plain "Settings" and only the prefix tells them apart.
    registry
        .Register<UITapObjectService::TapObjectFactory::Settings>(
            "UI.CoreGame.UITapObjectService.TapObjectFactory.Settings")
        .Field("Template", &UITapObjectService::TapObjectFactory::Settings::Template);
    // No check is made that a template is set. A factory built on OverlayViewFactory reports an
    // empty one only when Create runs, by an exception that names the record.
    registry
        .Register<UIDroppedResourceService::DroppedResourceFactory::Settings>(
            "UI.CoreGame.UIDroppedResourceService.DroppedResourceFactory.Settings")
        .Field("Template", &UIDroppedResourceService::DroppedResourceFactory::Settings::Template);
    // One template key serves the whole kind; the EProgressBarType values registered at the end of
    // the file have no template keys of their own here.
    registry
        .Register<UIProgressBarService::ProgressBarFactory::Settings>(
            "UI.CoreGame.UIProgressBarService.ProgressBarFactory.Settings")
        .Field("Template", &UIProgressBarService::ProgressBarFactory::Settings::Template);
    // Not to be confused with TaskMarkerSettings further down: this record holds the marker's
    // template, that one holds a position.
    registry
        .Register<UITaskMarkerService::MarkerFactory::Settings>(
            "UI.CoreGame.UITaskMarkerService.MarkerFactory.Settings")
        .Field("Template", &UITaskMarkerService::MarkerFactory::Settings::Template);
    // The keys repeat the members' spelling to the letter, UnvailableColor included. Changing a
    // key means changing the content that uses it as well.
    registry.Register<UIOutlineService::Settings>("UI.CoreGame.UIOutlineService.Settings")
        .Field("OutlineTemplate", &UIOutlineService::Settings::OutlineTemplate)
        .Field("SmallSprite", &UIOutlineService::Settings::SmallSprite)
        .Field("MediumSprite", &UIOutlineService::Settings::MediumSprite)
        .Field("BigSprite", &UIOutlineService::Settings::BigSprite)
        .Field("AvailableColor", &UIOutlineService::Settings::AvailableColor)
        .Field("UnvailableColor", &UIOutlineService::Settings::UnvailableColor);
    registry.Register<UIErrorTaskDrawer::Settings>("UI.CoreGame.UIErrorTaskDrawer.Settings")
        .Field("Template", &UIErrorTaskDrawer::Settings::Template);
    // Besides the view template this record carries a sprite for each of two states, so both
    // sprites are authored in the layout rather than in the template.
    registry.Register<UIBlockedPathDrawer::Settings>("UI.CoreGame.UIBlockedPathDrawer.Settings")
        .Field("Template", &UIBlockedPathDrawer::Settings::Template)
        .Field("AvailableSprite", &UIBlockedPathDrawer::Settings::AvailableSprite)
        .Field("UnavailableSprite", &UIBlockedPathDrawer::Settings::UnavailableSprite);
    // Eight directions, each bound by its own key, so the order of the calls carries no meaning
    // but the pairing does: crossing the pointers of Left and Right would still compile if both
    // have the same type, and would swap the authored hints.
    registry.Register<UIHintService::HintSet>("UI.CoreGame.UIHintService.HintSet")
        .Field("Down", &UIHintService::HintSet::Down)
        .Field("Up", &UIHintService::HintSet::Up)
        .Field("Left", &UIHintService::HintSet::Left)
        .Field("Right", &UIHintService::HintSet::Right)
        .Field("UpRight", &UIHintService::HintSet::UpRight)
        .Field("DownRight", &UIHintService::HintSet::DownRight)
        .Field("DownLeft", &UIHintService::HintSet::DownLeft)
        .Field("UpLeft", &UIHintService::HintSet::UpLeft);
    // Standard, PathError, NoResources and Secret are also the names of EHintType values; the
    // enum's None has no key here. A new hint type that needs authored content takes a key in this
    // record as well as a name in the enum.
    registry.Register<UIHintService::Settings>("UI.CoreGame.UIHintService.Settings")
        .Field("DirectionPadding", &UIHintService::Settings::DirectionPadding)
        .Field("RowTemplate", &UIHintService::Settings::RowTemplate)
        .Field("StandardIconAndTextTemplate", &UIHintService::Settings::StandardIconAndTextTemplate)
        .Field("DefaultPlusColor", &UIHintService::Settings::DefaultPlusColor)
        .Field("DefaultMinusColor", &UIHintService::Settings::DefaultMinusColor)
        .Field("Standard", &UIHintService::Settings::Standard)
        .Field("PathError", &UIHintService::Settings::PathError)
        .Field("NoResources", &UIHintService::Settings::NoResources)
        .Field("Secret", &UIHintService::Settings::Secret);
    registry.Register<UIArrowService::Settings>("UI.CoreGame.UIArrowService.Settings")
        .Field("Template", &UIArrowService::Settings::Template)
        .Field("WarningSprite", &UIArrowService::Settings::WarningSprite);
    registry.Register<UIOffscreenIconService::Settings>("UI.CoreGame.UIOffscreenIconService.Settings")
        .Field("Template", &UIOffscreenIconService::Settings::Template);
    // The two default colours share their key names with the hint settings above but belong to a
    // separate record, so recolouring one leaves the other as it was.
    registry.Register<UIFloatingResourceService::Settings>("UI.CoreGame.UIFloatingResourceService.Settings")
        .Field("Template", &UIFloatingResourceService::Settings::Template)
        .Field("DefaultPlusColor", &UIFloatingResourceService::Settings::DefaultPlusColor)
        .Field("DefaultMinusColor", &UIFloatingResourceService::Settings::DefaultMinusColor);
    registry.Register<UIIconOverObjectService::Settings>("UI.CoreGame.UIIconOverObjectService.Settings")
        .Field("Template", &UIIconOverObjectService::Settings::Template);
}

}  // namespace

// Registers components through `types` itself and plain records and enums through the registry it
// carries. Both halves are needed: the layout's fields are of record types that only the second
// half describes.
void RegisterLevelInterfaceTypes(Engine::Content::ComponentTypes& types)
{
    using Engine::Content::RegisterComponent;
    // Each key equals the member's name, which is not always the service's name:
    // UIFloatingResourcesSettings holds the settings of UIFloatingResourceService, and
    // UIIconOverObjectsSettings those of UIIconOverObjectService. Base ties in the ScreenLayout
    // part. A member added to GameLayout without a Field call here gets no authored value through
    // this registration.
    RegisterComponent<GameLayout>(types, "UI.CoreGame.GameLayout")
        .Base<Common::ScreenLayout>()
        .Field("UITapObjectServiceSettings", &GameLayout::UITapObjectServiceSettings)
        .Field("UIDroppedResourceServiceSettings", &GameLayout::UIDroppedResourceServiceSettings)
        .Field("UIProgressBarServiceSettings", &GameLayout::UIProgressBarServiceSettings)
        .Field("UITaskMarkerServiceSettings", &GameLayout::UITaskMarkerServiceSettings)
        .Field("UIOutlineServiceSettings", &GameLayout::UIOutlineServiceSettings)
        .Field("UIErrorTaskDrawerSettings", &GameLayout::UIErrorTaskDrawerSettings)
        .Field("UIBlockedPathDrawerSettings", &GameLayout::UIBlockedPathDrawerSettings)
        .Field("UIHintServiceSettings", &GameLayout::UIHintServiceSettings)
        .Field("UIArrowServiceSettings", &GameLayout::UIArrowServiceSettings)
        .Field("UIOffscreenIconServiceSettings", &GameLayout::UIOffscreenIconServiceSettings)
        .Field("UIFloatingResourcesSettings", &GameLayout::UIFloatingResourcesSettings)
        .Field("UIIconOverObjectsSettings", &GameLayout::UIIconOverObjectsSettings)
        .Field("Windows", &GameLayout::Windows)
        .Field("InGameInterface", &GameLayout::InGameInterface);
    // The windows are registered by name alone, with no fields. What varies between openings, such
    // as the Price of an extra-time offer, travels in the window's arguments and is not described
    // to the content system here.
    RegisterComponent<VictoryWindow>(types, "UI.CoreGame.VictoryWindow");
    RegisterComponent<ExtraTimeWindow>(types, "UI.CoreGame.ExtraTimeWindow");
    RegisterComponent<LostLifeWindow>(types, "UI.CoreGame.LostLifeWindow");
    RegisterComponent<PauseWindow>(types, "UI.CoreGame.PauseWindow");
    RegisterComponent<ApplyBoosterWindow>(types, "UI.CoreGame.ApplyBoosterWindow");

    Engine::Data::TypeRegistry& registry = types.Registry();
    RegisterOverlaySettings(registry);
    // These names differ from the sprite keys of the outline settings: the enum says Small,
    // Normal, Large, the record says SmallSprite, MediumSprite, BigSprite. Authored content has to
    // use each set in its own place.
    registry.RegisterEnum<UIOutlineService::EOutlineType>("UI.CoreGame.UIOutlineService.EOutlineType",
                                                          {{UIOutlineService::EOutlineType::Small, "Small"},
                                                           {UIOutlineService::EOutlineType::Normal, "Normal"},
                                                           {UIOutlineService::EOutlineType::Large, "Large"}});
    // A placement record, not a part of the layout: GameLayout has no field of this type, whereas
    // the look of outlines sits in UIOutlineService::Settings.
    registry.Register<UIOutlineService::OutlineSettings>("UI.CoreGame.UIOutlineService.OutlineSettings")
        .Field("Position", &UIOutlineService::OutlineSettings::Position)
        .Field("Scale", &UIOutlineService::OutlineSettings::Scale)
        .Field("OutlineType", &UIOutlineService::OutlineSettings::OutlineType);
    registry
        .Register<UITaskMarkerService::TaskMarkerSettings>(
            "UI.CoreGame.UITaskMarkerService.TaskMarkerSettings")
        .Field("Position", &UITaskMarkerService::TaskMarkerSettings::Position);
    // Each value is listed by hand, so one added to EHintType stays without a name until it gets a
    // pair here.
    registry.RegisterEnum<EHintType>("UI.CoreGame.EHintType", {{EHintType::None, "None"},
                                                               {EHintType::Standard, "Standard"},
                                                               {EHintType::PathError, "PathError"},
                                                               {EHintType::NoResources, "NoResources"},
                                                               {EHintType::Secret, "Secret"}});
    registry.RegisterEnum<UIProgressBarService::EProgressBarType>(
        "UI.CoreGame.UIProgressBarService.EProgressBarType",
        {{UIProgressBarService::EProgressBarType::Round, "Round"},
         {UIProgressBarService::EProgressBarType::Horizontal, "Horizontal"},
         {UIProgressBarService::EProgressBarType::Tapable, "Tapable"}});
}

}  // namespace Quorvane::UI::CoreGame
