/*
 * Tells the type registry which engine components, assets and value types content can hold, under
 * which names, and how their values are read and set. RegisterEngineTypes is the entry point and
 * passes one ComponentTypes, with the TypeRegistry inside it, through the Register functions. Many
 * entries are plain member pointers or getter and setter pairs. Where the live form differs from
 * the authored one, helpers convert: the Held functions wrap assets in an AssetRef, and describing
 * functions turn skins, actions and element trees into plain data that matching setters turn back.
 * Each such pair has to stay symmetrical, since the same entries serve for reading content and for
 * capturing live objects.
 */
#include "engine/EngineTypes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonComponent.h"
#include "engine/animation/SkeletonData.h"
#include "engine/animation/Spline.h"
#include "engine/animation/SplineContainer.h"
#include "engine/animation/StateMachine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/References.h"
#include "engine/data/TypeRegistry.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/localization/LocalizedSprite.h"
#include "engine/localization/LocalizedString.h"
#include "engine/localization/LocalizedStringTable.h"
#include "engine/localization/LocalizedText.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/WorldTextLabel.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnapList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/document/TextElements.h"
#include "engine/ui/document/UIDocument.h"
#include "engine/ui/document/VisualElement.h"

namespace Engine
{

namespace
{

using Content::AssetRef;
using Content::ComponentTypes;
using Content::RegisterComponent;
using Data::TypeRegistry;

// An asset a component holds, as content refers to it. The name stands in for the address: it is
// the address for loaded sprites and sounds, and a capture uses it only as the key under which a
// clone finds the same asset again.
AssetRef<Sprite> HeldSprite(const std::shared_ptr<const Sprite>& sprite)
{
    // A missing sprite becomes an empty reference, so a capture keeps the difference between no
    // sprite and a sprite. The test also guards the call to GetName.
    return sprite != nullptr ? AssetRef<Sprite>(sprite->GetName(), sprite) : AssetRef<Sprite>();
}

// Works as HeldSprite does, with the clip's Name as the key. The clip pointer goes into the
// reference along with the name, so the reference carries the asset itself and not just a way to
// look it up.
AssetRef<Audio::AudioClip> HeldClip(const Audio::AudioClipPtr& clip)
{
    return clip != nullptr ? AssetRef<Audio::AudioClip>(clip->Name, clip) : AssetRef<Audio::AudioClip>();
}

// A material is shared by every renderer and image that holds it, and a game may change it for all
// of them at once, so content hands it on as the mutable material it is (the asset system keeps
// every asset behind a const handle). A material made in code is captured under its name, as
// records are.
std::shared_ptr<Material> SharedMaterial(const AssetRef<Material>& material)
{
    // The cast shares ownership with the original handle and copies nothing, so a change made
    // through the result is seen by every holder. Null stays null. Writing through it is only
    // defined because of how the object was created: a material must never be made as a const
    // object.
    return std::const_pointer_cast<Material>(material.Asset());
}

AssetRef<Material> HeldMaterial(const std::shared_ptr<Material>& material)
{
    // A material named Glow gets the key "Material:Glow", which keeps it apart from a sprite or
    // clip called Glow, whose key is the bare name.
    return material != nullptr ? AssetRef<Material>("Material:" + material->GetName(), material)
                               : AssetRef<Material>();
}

// Data records have no address, and different kinds may share a Name, so their capture key
// carries the kind as well.
template <class T>
AssetRef<T> HeldRecord(const std::shared_ptr<const T>& record, const char* kind)
{
    // With the kinds used below, a controller and a graph both named Hero become "Controller:Hero"
    // and "Graph:Hero". Each caller has to pass its own kind, as two record types sharing one
    // could end up with the same key.
    return record != nullptr ? AssetRef<T>(std::string(kind) + ":" + record->Name, record) : AssetRef<T>();
}

// These are plain values with public members, so they are described by member pointers alone. They
// are no components and need only the registry, not the ComponentTypes around it.
void RegisterMathTypes(TypeRegistry& registry)
{
    registry.Register<Bounds>("Engine.Bounds")
        .Field("Center", &Bounds::Center)
        .Field("Extents", &Bounds::Extents);
    registry.Register<Vector2>("Engine.Vector2").Field("X", &Vector2::X).Field("Y", &Vector2::Y);
    registry.Register<Vector3>("Engine.Vector3")
        .Field("X", &Vector3::X)
        .Field("Y", &Vector3::Y)
        .Field("Z", &Vector3::Z);
    registry.Register<Color>("Engine.Color")
        .Field("R", &Color::R)
        .Field("G", &Color::G)
        .Field("B", &Color::B)
        .Field("A", &Color::A);
    registry.Register<Rect>("Engine.Rect")
        .Field("X", &Rect::X)
        .Field("Y", &Rect::Y)
        .Field("Width", &Rect::Width)
        .Field("Height", &Rect::Height);
}

// One of two overloads with this name. This one takes the bare registry and describes the string
// table, which is data; the one near the end takes ComponentTypes and covers the localized
// components. The argument's type alone decides which of them a call reaches.
void RegisterLocalizationTypes(TypeRegistry& registry)
{
    using Localization::LocalizedStringTable;
    // Only the table's name has an entry, so the name is all that passes through the registry for
    // a table.
    registry.Register<LocalizedStringTable>("Engine.Localization.LocalizedStringTable")
        .Property("TableName", &LocalizedStringTable::GetTableName, &LocalizedStringTable::SetTableName);
}

// Registers the shared Renderer part first, then the renderers that build on it and the cameras.
// The order within the function matters to a reader as much as to the chain of Base calls: a base
// stands above the types that name it.
void RegisterRenderTypes(ComponentTypes& types)
{
    TypeRegistry& registry = types.Registry();
    // Registered through the registry and not as a component, because it only serves as the common
    // part of the four renderers below. A property added here reaches all of them through Base.
    registry.Register<Renderer>("Engine.Renderer")
        .Property("SortingLayerName", &Renderer::GetSortingLayerName, &Renderer::SetSortingLayerName)
        .Property("SortingOrder", &Renderer::GetSortingOrder, &Renderer::SetSortingOrder)
        .Property(
            "Material", [](const Renderer& renderer) { return HeldMaterial(renderer.GetSharedMaterial()); },
            [](Renderer& renderer, const AssetRef<Material>& material)
            { renderer.SetSharedMaterial(SharedMaterial(material)); });

    // The sprite needs lambdas because the component holds a shared pointer while content refers
    // to an asset by AssetRef. Unlike a material, the sprite stays const on its way in, so content
    // can swap it but not alter it.
    RegisterComponent<SpriteRenderer>(types, "Engine.SpriteRenderer")
        .Base<Renderer>()
        .Property(
            "Sprite", [](const SpriteRenderer& renderer) { return HeldSprite(renderer.GetSprite()); },
            [](SpriteRenderer& renderer, const AssetRef<Sprite>& sprite)
            { renderer.SetSprite(sprite.Asset()); })
        .Property("Color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor)
        .Property("FlipX", &SpriteRenderer::GetFlipX, &SpriteRenderer::SetFlipX)
        .Property("FlipY", &SpriteRenderer::GetFlipY, &SpriteRenderer::SetFlipY);
    // Has no property of its own; sorting and material come from Renderer.
    RegisterComponent<MeshRenderer>(types, "Engine.MeshRenderer").Base<Renderer>();
    // Covers the settings of the trail only. The points it has drawn so far have no entry, so they
    // are not part of what is read or captured.
    RegisterComponent<TrailRenderer>(types, "Engine.TrailRenderer")
        .Base<Renderer>()
        .Property("Emitting", &TrailRenderer::IsEmitting, &TrailRenderer::SetEmitting)
        .Property("Time", &TrailRenderer::GetTime, &TrailRenderer::SetTime)
        .Property("MinVertexDistance", &TrailRenderer::GetMinVertexDistance,
                  &TrailRenderer::SetMinVertexDistance);
    RegisterComponent<WorldTextLabel>(types, "Engine.WorldTextLabel")
        .Base<Renderer>()
        .Property("Text", &WorldTextLabel::GetText, &WorldTextLabel::SetText)
        .Property("Color", &WorldTextLabel::GetColor, &WorldTextLabel::SetColor)
        .Property("FontSize", &WorldTextLabel::GetFontSize, &WorldTextLabel::SetFontSize);

    // The camera's values all have matching getters and setters, so member pointers are enough and
    // no conversion takes place.
    RegisterComponent<Camera>(types, "Engine.Camera")
        .Property("OrthographicSize", &Camera::GetOrthographicSize, &Camera::SetOrthographicSize)
        .Property("BackgroundColor", &Camera::GetBackgroundColor, &Camera::SetBackgroundColor)
        .Property("CullingMask", &Camera::GetCullingMask, &Camera::SetCullingMask)
        .Property("Depth", &Camera::GetDepth, &Camera::SetDepth)
        .Property("ViewportRect", &Camera::GetViewportRect, &Camera::SetViewportRect);
    // Follow is the one property here that needs a conversion: the camera keeps a Transform, while
    // content refers to the scene object that owns it. The getter goes from transform to object
    // and the setter back again.
    RegisterComponent<VirtualCamera>(types, "Engine.VirtualCamera")
        .Property("Priority", &VirtualCamera::GetPriority, &VirtualCamera::SetPriority)
        .Property("OrthographicSize", &VirtualCamera::GetOrthographicSize,
                  &VirtualCamera::SetOrthographicSize)
        .Property(
            "Follow",
            [](const VirtualCamera& camera)
            {
                // A camera may follow nothing. The null test avoids asking a missing transform for
                // its object and yields an empty reference, which the setter turns back into a
                // null target.
                const Transform* follow = camera.GetFollow();
                return Ref<SceneObject>(follow != nullptr ? &follow->GetSceneObject() : nullptr);
            },
            [](VirtualCamera& camera, const Ref<SceneObject>& follow)
            { camera.SetFollow(follow ? &follow->GetTransform() : nullptr); });
    // Registered without properties, so content can add the component but has nothing to set on
    // it.
    RegisterComponent<CameraBrain>(types, "Engine.CameraBrain");
}

// Registers the body type and the material before the components, then the body and the four
// collider shapes over their common base.
void RegisterPhysicsTypes(ComponentTypes& types)
{
    TypeRegistry& registry = types.Registry();
    // The pairs are written out by hand, here and for the other enums. An enumerator added to the
    // enum gets no name in the registry until it is added to its list as well.
    registry.RegisterEnum<ERigidbodyType2D>("Engine.ERigidbodyType2D",
                                            {{ERigidbodyType2D::Dynamic, "Dynamic"},
                                             {ERigidbodyType2D::Kinematic, "Kinematic"},
                                             {ERigidbodyType2D::Static, "Static"}});
    // A small value that each collider holds by itself, so it is described by its fields. It isn't
    // a shared asset like a render material and needs no AssetRef.
    registry.Register<PhysicsMaterial2D>("Engine.PhysicsMaterial2D")
        .Field("Friction", &PhysicsMaterial2D::Friction)
        .Field("Bounciness", &PhysicsMaterial2D::Bounciness);

    // Lists the settings of a body, not its motion: the velocity that SetVelocity gives has no
    // entry, so it is not carried over when a body is captured.
    RegisterComponent<Rigidbody2D>(types, "Engine.Rigidbody2D")
        .Property("BodyType", &Rigidbody2D::GetBodyType, &Rigidbody2D::SetBodyType)
        .Property("Mass", &Rigidbody2D::GetMass, &Rigidbody2D::SetMass)
        .Property("GravityScale", &Rigidbody2D::GetGravityScale, &Rigidbody2D::SetGravityScale);

    // The common part of the four shapes, registered as a plain type because content adds a
    // concrete shape and never this base. Offset, trigger flag and material are therefore
    // described once.
    registry.Register<Collider2D>("Engine.Collider2D")
        .Property("Offset", &Collider2D::GetOffset, &Collider2D::SetOffset)
        .Property("IsTrigger", &Collider2D::IsTrigger, &Collider2D::SetTrigger)
        .Property("Material", &Collider2D::GetMaterial, &Collider2D::SetMaterial);
    // Size is the full width and height, not the half extents that Box2D works with.
    RegisterComponent<BoxCollider2D>(types, "Engine.BoxCollider2D")
        .Base<Collider2D>()
        .Property("Size", &BoxCollider2D::GetSize, &BoxCollider2D::SetSize);
    RegisterComponent<CircleCollider2D>(types, "Engine.CircleCollider2D")
        .Base<Collider2D>()
        .Property("Radius", &CircleCollider2D::GetRadius, &CircleCollider2D::SetRadius);
    // Points are passed as a whole list through the accessors, so the collider learns of a new
    // outline in one call and not point by point. The edge collider below does the same.
    RegisterComponent<PolygonCollider2D>(types, "Engine.PolygonCollider2D")
        .Base<Collider2D>()
        .Property("Points", &PolygonCollider2D::GetPoints, &PolygonCollider2D::SetPoints);
    RegisterComponent<EdgeCollider2D>(types, "Engine.EdgeCollider2D")
        .Base<Collider2D>()
        .Property("Points", &EdgeCollider2D::GetPoints, &EdgeCollider2D::SetPoints);
}

// Covers the components that frame a user interface, such as the canvas, its scaler, groups and
// masks. What is drawn inside them is registered in RegisterGraphicTypes.
void RegisterCanvasTypes(ComponentTypes& types)
{
    using namespace UI;
    TypeRegistry& registry = types.Registry();
    registry.RegisterEnum<ERenderMode>("Engine.UI.ERenderMode",
                                       {{ERenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                        {ERenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                                        {ERenderMode::WorldSpace, "WorldSpace"}});
    // Nested enums carry their owner in the registered name. That keeps them distinct from other
    // enums that may use the same short name.
    registry.RegisterEnum<CanvasScaler::EScaleMode>(
        "Engine.UI.CanvasScaler.EScaleMode",
        {{CanvasScaler::EScaleMode::ConstantPixelSize, "ConstantPixelSize"},
         {CanvasScaler::EScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}});

    RegisterComponent<Canvas>(types, "Engine.UI.Canvas")
        .Property("RenderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode)
        .Property("SortingOrder", &Canvas::GetSortingOrder, &Canvas::SetSortingOrder);
    // The settings of both scale modes are registered side by side, whichever mode is chosen,
    // because a type's entries can't depend on the value of one of them.
    RegisterComponent<CanvasScaler>(types, "Engine.UI.CanvasScaler")
        .Property("ScaleMode", &CanvasScaler::GetScaleMode, &CanvasScaler::SetScaleMode)
        .Property("ScaleFactor", &CanvasScaler::GetScaleFactor, &CanvasScaler::SetScaleFactor)
        .Property("ReferenceResolution", &CanvasScaler::GetReferenceResolution,
                  &CanvasScaler::SetReferenceResolution)
        .Property("MatchWidthOrHeight", &CanvasScaler::GetMatchWidthOrHeight,
                  &CanvasScaler::SetMatchWidthOrHeight);
    // Registered with the four settings an author gives the group. The values are those set on
    // this group itself, read through its own getters.
    RegisterComponent<CanvasGroup>(types, "Engine.UI.CanvasGroup")
        .Property("Alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha)
        .Property("Interactable", &CanvasGroup::IsInteractable, &CanvasGroup::SetInteractable)
        .Property("BlocksRaycasts", &CanvasGroup::GetBlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property("IgnoreParentGroups", &CanvasGroup::GetIgnoreParentGroups,
                  &CanvasGroup::SetIgnoreParentGroups);
    RegisterComponent<EventSystem>(types, "Engine.UI.EventSystem")
        .Property("DragThreshold", &EventSystem::GetDragThreshold, &EventSystem::SetDragThreshold);
    RegisterComponent<Mask>(types, "Engine.UI.Mask")
        .Property("ShowMaskGraphic", &Mask::GetShowMaskGraphic, &Mask::SetShowMaskGraphic);
    // Takes no settings; having the component on an object is all that content can say about it.
    RegisterComponent<RectMask2D>(types, "Engine.UI.RectMask2D");
}

// Registers what a canvas draws: the two enums, then Graphic, then the image and the text label
// that extend it.
void RegisterGraphicTypes(ComponentTypes& types)
{
    using namespace UI;
    TypeRegistry& registry = types.Registry();
    registry.RegisterEnum<EImageType>("Engine.UI.EImageType", {{EImageType::Simple, "Simple"},
                                                               {EImageType::Sliced, "Sliced"},
                                                               {EImageType::Tiled, "Tiled"},
                                                               {EImageType::Filled, "Filled"}});
    // Three rows of three, from upper left to lower right. All nine have to be listed for each of
    // them to have a name.
    registry.RegisterEnum<ETextAnchor>("Engine.UI.ETextAnchor", {{ETextAnchor::UpperLeft, "UpperLeft"},
                                                                 {ETextAnchor::UpperCenter, "UpperCenter"},
                                                                 {ETextAnchor::UpperRight, "UpperRight"},
                                                                 {ETextAnchor::MiddleLeft, "MiddleLeft"},
                                                                 {ETextAnchor::MiddleCenter, "MiddleCenter"},
                                                                 {ETextAnchor::MiddleRight, "MiddleRight"},
                                                                 {ETextAnchor::LowerLeft, "LowerLeft"},
                                                                 {ETextAnchor::LowerCenter, "LowerCenter"},
                                                                 {ETextAnchor::LowerRight, "LowerRight"}});

    // A base for Image and TextLabel that isn't itself registered as a component. It still needs
    // its place in the registry because selectables refer to their target by this type, whichever
    // of the two it is.
    registry.Register<Graphic>("Engine.UI.Graphic")
        .Property("Color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("RaycastTarget", &Graphic::GetRaycastTarget, &Graphic::SetRaycastTarget);
    // Sprite and Material both travel as asset references through the same helpers as on the
    // renderers. The material is the shared one, so images and renderers that name the same asset
    // end up with the same object.
    RegisterComponent<Image>(types, "Engine.UI.Image")
        .Base<Graphic>()
        .Property(
            "Sprite", [](const Image& image) { return HeldSprite(image.GetSprite()); },
            [](Image& image, const AssetRef<Sprite>& sprite) { image.SetSprite(sprite.Asset()); })
        .Property(
            "Material", [](const Image& image) { return HeldMaterial(image.GetMaterial()); },
            [](Image& image, const AssetRef<Material>& material)
            { image.SetMaterial(SharedMaterial(material)); })
        .Property("Type", &Image::GetType, &Image::SetType)
        .Property("FillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .Property("PreserveAspect", &Image::GetPreserveAspect, &Image::SetPreserveAspect);
    // Adds the text settings to the colour and raycast flag from Graphic, so those two must not be
    // listed here again.
    RegisterComponent<TextLabel>(types, "Engine.UI.TextLabel")
        .Base<Graphic>()
        .Property("Text", &TextLabel::GetText, &TextLabel::SetText)
        .Property("FontSize", &TextLabel::GetFontSize, &TextLabel::SetFontSize)
        .Property("AutoSize", &TextLabel::GetAutoSize, &TextLabel::SetAutoSize)
        .Property("Alignment", &TextLabel::GetAlignment, &TextLabel::SetAlignment);
}

// Covers the controls a player operates. Several of them point to other components, and those
// links use Ref, which stands for an object in the scene, where AssetRef stands for a loaded
// asset.
void RegisterSelectableTypes(ComponentTypes& types)
{
    using namespace UI;
    TypeRegistry& registry = types.Registry();
    // A plain value held by each selectable and described by its fields, so content gives the
    // whole set of colours in one place under Colors.
    registry.Register<ColorBlock>("Engine.UI.ColorBlock")
        .Field("NormalColor", &ColorBlock::NormalColor)
        .Field("HighlightedColor", &ColorBlock::HighlightedColor)
        .Field("PressedColor", &ColorBlock::PressedColor)
        .Field("SelectedColor", &ColorBlock::SelectedColor)
        .Field("DisabledColor", &ColorBlock::DisabledColor)
        .Field("FadeDuration", &ColorBlock::FadeDuration);
    registry.RegisterEnum<ScrollRect::EMovementType>(
        "Engine.UI.ScrollRect.EMovementType", {{ScrollRect::EMovementType::Unrestricted, "Unrestricted"},
                                               {ScrollRect::EMovementType::Clamped, "Clamped"}});

    // TargetGraphic is a link to a component that the selectable doesn't own. The getter wraps the
    // raw pointer in a Ref and the setter takes it out again, so the graphic itself is never
    // copied.
    RegisterComponent<Selectable>(types, "Engine.UI.Selectable")
        .Property("Interactable", &Selectable::GetInteractable, &Selectable::SetInteractable)
        .Property("Colors", &Selectable::GetColors, &Selectable::SetColors)
        .Property(
            "TargetGraphic",
            [](const Selectable& selectable) { return Ref<Graphic>(selectable.GetTargetGraphic()); },
            [](Selectable& selectable, const Ref<Graphic>& graphic)
            { selectable.SetTargetGraphic(graphic.Get()); });
    // Everything that content can set on a button comes from Selectable.
    RegisterComponent<Button>(types, "Engine.UI.Button").Base<Selectable>();

    // Content and Viewport are links to rect transforms elsewhere in the scene and are handled
    // like TargetGraphic above. The current scroll position has no entry: only the behaviour of
    // the scroll area is described.
    RegisterComponent<ScrollRect>(types, "Engine.UI.ScrollRect")
        .Property(
            "Content", [](const ScrollRect& scroll) { return Ref<RectTransform>(scroll.GetContent()); },
            [](ScrollRect& scroll, const Ref<RectTransform>& content) { scroll.SetContent(content.Get()); })
        .Property(
            "Viewport", [](const ScrollRect& scroll) { return Ref<RectTransform>(scroll.GetViewport()); },
            [](ScrollRect& scroll, const Ref<RectTransform>& viewport)
            { scroll.SetViewport(viewport.Get()); })
        .Property("Horizontal", &ScrollRect::GetHorizontal, &ScrollRect::SetHorizontal)
        .Property("Vertical", &ScrollRect::GetVertical, &ScrollRect::SetVertical)
        .Property("MovementType", &ScrollRect::GetMovementType, &ScrollRect::SetMovementType)
        .Property("Inertia", &ScrollRect::GetInertia, &ScrollRect::SetInertia)
        .Property("DecelerationRate", &ScrollRect::GetDecelerationRate, &ScrollRect::SetDecelerationRate);
    // Only the snapping speed is listed. There is no Base here, so none of ScrollRect's properties
    // are available under this type.
    RegisterComponent<ScrollSnapList>(types, "Engine.UI.ScrollSnapList")
        .Property("SnapSpeed", &ScrollSnapList::GetSnapSpeed, &ScrollSnapList::SetSnapSpeed);
}

// Registers the layout components in a chain of two bases: LayoutGroup holds what all groups
// share, and the linear layout adds what rows and columns have in common.
void RegisterLayoutTypes(ComponentTypes& types)
{
    using namespace UI;
    TypeRegistry& registry = types.Registry();
    // Described field by field in the order left, right, top, bottom. The names decide which side
    // a value goes to, which guards against mixing up four numbers of the same kind.
    registry.Register<RectOffset>("Engine.UI.RectOffset")
        .Field("Left", &RectOffset::Left)
        .Field("Right", &RectOffset::Right)
        .Field("Top", &RectOffset::Top)
        .Field("Bottom", &RectOffset::Bottom);
    registry.RegisterEnum<GridLayoutGroup::EConstraint>(
        "Engine.UI.GridLayoutGroup.EConstraint",
        {{GridLayoutGroup::EConstraint::Flexible, "Flexible"},
         {GridLayoutGroup::EConstraint::FixedColumnCount, "FixedColumnCount"},
         {GridLayoutGroup::EConstraint::FixedRowCount, "FixedRowCount"}});
    registry.RegisterEnum<ContentSizeFitter::EFitMode>(
        "Engine.UI.ContentSizeFitter.EFitMode",
        {{ContentSizeFitter::EFitMode::Unconstrained, "Unconstrained"},
         {ContentSizeFitter::EFitMode::PreferredSize, "PreferredSize"}});

    // Neither this base nor the linear one below is registered as a component. Content can only
    // add the horizontal, the vertical or the grid group.
    registry.Register<LayoutGroup>("Engine.UI.LayoutGroup")
        .Property("Padding", &LayoutGroup::GetPadding, &LayoutGroup::SetPadding)
        .Property("ChildAlignment", &LayoutGroup::GetChildAlignment, &LayoutGroup::SetChildAlignment);
    using Linear = HorizontalOrVerticalLayoutGroup;
    // The alias only shortens the member pointers; the registered name stays the full one. Naming
    // LayoutGroup as the base here is what gives the horizontal and the vertical group Padding and
    // ChildAlignment, as they name only this type.
    registry.Register<Linear>("Engine.UI.HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Property("Spacing", &Linear::GetSpacing, &Linear::SetSpacing)
        .Property("ChildControlWidth", &Linear::GetChildControlWidth, &Linear::SetChildControlWidth)
        .Property("ChildControlHeight", &Linear::GetChildControlHeight, &Linear::SetChildControlHeight)
        .Property("ChildForceExpandWidth", &Linear::GetChildForceExpandWidth,
                  &Linear::SetChildForceExpandWidth)
        .Property("ChildForceExpandHeight", &Linear::GetChildForceExpandHeight,
                  &Linear::SetChildForceExpandHeight);
    // Both this group and the vertical one are complete with the base's properties; they differ in
    // how they place children, not in what can be set.
    RegisterComponent<HorizontalLayoutGroup>(types, "Engine.UI.HorizontalLayoutGroup").Base<Linear>();
    RegisterComponent<VerticalLayoutGroup>(types, "Engine.UI.VerticalLayoutGroup").Base<Linear>();
    // Builds directly on LayoutGroup and skips the linear base, whose child size options it
    // doesn't take. It therefore registers its own Spacing, through its own accessors.
    RegisterComponent<GridLayoutGroup>(types, "Engine.UI.GridLayoutGroup")
        .Base<LayoutGroup>()
        .Property("CellSize", &GridLayoutGroup::GetCellSize, &GridLayoutGroup::SetCellSize)
        .Property("Spacing", &GridLayoutGroup::GetSpacing, &GridLayoutGroup::SetSpacing)
        .Property("Constraint", &GridLayoutGroup::GetConstraint, &GridLayoutGroup::SetConstraint)
        .Property("ConstraintCount", &GridLayoutGroup::GetConstraintCount,
                  &GridLayoutGroup::SetConstraintCount);
    // Width and height are fitted separately, so one can follow the preferred size while the other
    // stays free.
    RegisterComponent<ContentSizeFitter>(types, "Engine.UI.ContentSizeFitter")
        .Property("HorizontalFit", &ContentSizeFitter::GetHorizontalFit, &ContentSizeFitter::SetHorizontalFit)
        .Property("VerticalFit", &ContentSizeFitter::GetVerticalFit, &ContentSizeFitter::SetVerticalFit);
}

}  // namespace

namespace UI::Document
{
namespace
{

// The authored counterpart of the element classes. A new kind needs a member here, a case in
// TypeName, a branch in Describe and a name in RegisterDocumentTypes; otherwise it gets lost on
// one of the two ways.
enum class EElementType
{
    VisualElement,
    Label,
    Button,
};

// One element of a document's tree as content authors it; the document builds it through its own
// description reader (UIDocument::LoadFromJson), so both ways in check the tree alike.
struct ElementDescription
{
    // An element that gives no type is a plain container.
    EElementType Type = EElementType::VisualElement;
    std::string Name;
    std::vector<std::string> Classes;
    // Labels and buttons only.
    std::string Text;
    // The type is qualified because the member has the same name. A plain "Style Style" would
    // change the meaning of the name within the struct, which the language doesn't allow.
    Document::Style Style;
    // A vector may hold the type that is still being defined, as long as the type is complete
    // before the vector's members are used. This lets the description nest without pointers.
    std::vector<ElementDescription> Children;
};

// An authored number without a member gives no type name, which the document's reader reports
// and skips like any unknown type.
const char* TypeName(EElementType type)
{
    // There is no default case, so a compiler can warn when a new kind has no name yet.
    switch (type)
    {
        case EElementType::VisualElement:
            return "VisualElement";
        case EElementType::Label:
            return "Label";
        case EElementType::Button:
            return "Button";
    }
    return "";
}

// Turns an authored element and, by recursion, everything below it into the JSON form that the
// document's reader takes. The keys and the lower-case display values belong to that reader and
// differ from the names registered for content.
Data::Json ToDescriptionJson(const ElementDescription& element)
{
    // The JSON library makes an object of a braced list whose entries are all pairs that begin
    // with a string. The two scale numbers don't fit that pattern, so they become an array such as
    // [1.0, 1.0]. Any display value other than None is written as "flex".
    Data::Json json = {{"type", TypeName(element.Type)},
                       {"name", element.Name},
                       {"classes", element.Classes},
                       {"style",
                        {{"display", element.Style.Display == EDisplayStyle::None ? "none" : "flex"},
                         {"opacity", element.Style.Opacity},
                         {"scale", {element.Style.Scale.X, element.Style.Scale.Y}}}}};
    // Text given to a plain element is left out here, so it doesn't reach the reader at all.
    if (element.Type != EElementType::VisualElement)
    {
        json["text"] = element.Text;
    }
    // Made as an array from the start: a default value would be null until the first push, and an
    // element without children would then get null in place of [].
    Data::Json children = Data::Json::array();
    for (const ElementDescription& child : element.Children)
    {
        children.push_back(ToDescriptionJson(child));
    }
    json["children"] = std::move(children);
    return json;
}

// The way back from a live tree to the authored form, used when a document is captured. The result
// is a full copy that holds no pointers into the document, so later changes to either leave the
// other alone.
ElementDescription Describe(const VisualElement& element)
{
    ElementDescription description;
    // Only text elements have a text to copy. A Button is recognised first and every other
    // TextElement counts as a Label; an element that is neither keeps the default type and an
    // empty text.
    if (const auto* text = dynamic_cast<const TextElement*>(&element))
    {
        description.Type =
            dynamic_cast<const Button*>(&element) != nullptr ? EElementType::Button : EElementType::Label;
        description.Text = text->GetText();
    }
    description.Name = element.GetName();
    description.Classes = element.GetClasses();
    description.Style = element.GetStyle();
    // The children are visited in the document's order, so rebuilding from the description gives
    // the same order. Each pointer is followed without a test, so the list must hold no null.
    for (const VisualElement* child : element.GetChildren())
    {
        description.Children.push_back(Describe(*child));
    }
    return description;
}

// Describes the authored tree and the component that shows it. It sits in this namespace because
// Style, Button and Label mean the document's own types here, not those of the canvas interface.
void RegisterDocumentTypes(ComponentTypes& types)
{
    TypeRegistry& registry = types.Registry();
    registry.RegisterEnum<EDisplayStyle>("Engine.UI.Document.EDisplayStyle",
                                         {{EDisplayStyle::Flex, "Flex"}, {EDisplayStyle::None, "None"}});
    registry.RegisterEnum<EElementType>("Engine.UI.Document.EElementType",
                                        {{EElementType::VisualElement, "VisualElement"},
                                         {EElementType::Label, "Label"},
                                         {EElementType::Button, "Button"}});
    registry.Register<Style>("Engine.UI.Document.Style")
        .Field("Display", &Style::Display)
        .Field("Opacity", &Style::Opacity)
        .Field("Scale", &Style::Scale);
    // Children holds further elements of this same type, so one entry describes a tree of any
    // depth.
    registry.Register<ElementDescription>("Engine.UI.Document.ElementDescription")
        .Field("Type", &ElementDescription::Type)
        .Field("Name", &ElementDescription::Name)
        .Field("Classes", &ElementDescription::Classes)
        .Field("Text", &ElementDescription::Text)
        .Field("Style", &ElementDescription::Style)
        .Field("Children", &ElementDescription::Children);

    // Root is not stored as such. Getting it walks the live tree with Describe; setting it writes
    // the description out as JSON text and has the document parse that, so the price of the shared
    // checks is one trip through text for each assignment.
    RegisterComponent<UIDocument>(types, "Engine.UI.Document.UIDocument")
        .Property(
            "Root", [](const UIDocument& document) { return Describe(document.GetRootVisualElement()); },
            [](UIDocument& document, const ElementDescription& root)
            { document.LoadFromJson(ToDescriptionJson(root).dump()); })
        .ReplaceOnRead();
}

}  // namespace
}  // namespace UI::Document

namespace
{

// Audio types are written with their namespace and effect types without it, as only Effects is
// opened here.
void RegisterAudioAndEffectTypes(ComponentTypes& types)
{
    using namespace Effects;
    TypeRegistry& registry = types.Registry();
    // The clip is an asset reference like a sprite, while the output group is given by name only.
    // Whether a source is playing at the moment has no entry and is not captured.
    RegisterComponent<Audio::AudioSource>(types, "Engine.Audio.AudioSource")
        .Property(
            "Clip", [](const Audio::AudioSource& source) { return HeldClip(source.GetClip()); },
            [](Audio::AudioSource& source, const AssetRef<Audio::AudioClip>& clip)
            { source.SetClip(clip.Asset()); })
        .Property("Loop", &Audio::AudioSource::GetLoop, &Audio::AudioSource::SetLoop)
        .Property("Volume", &Audio::AudioSource::GetVolume, &Audio::AudioSource::SetVolume)
        .Property("Mute", &Audio::AudioSource::GetMute, &Audio::AudioSource::SetMute)
        .Property("OutputGroupName", &Audio::AudioSource::GetOutputGroupName,
                  &Audio::AudioSource::SetOutputGroupName);
    // The group's description is a plain record. The mixer asset below takes a whole list of them
    // through SetGroups and thus gets all its groups in one call.
    registry.Register<Audio::AudioMixerGroupDescription>("Engine.Audio.AudioMixerGroupDescription")
        .Field("Name", &Audio::AudioMixerGroupDescription::Name)
        .Field("ExposedVolume", &Audio::AudioMixerGroupDescription::ExposedVolume);
    registry.Register<Audio::AudioMixerAsset>("Engine.Audio.AudioMixerAsset")
        .Property("Groups", &Audio::AudioMixerAsset::GetGroups, &Audio::AudioMixerAsset::SetGroups)
        .ReplaceOnRead();

    // Registered ahead of the modules, followed by the burst, the three modules and the component
    // that holds them, from the innermost type outwards.
    registry.RegisterEnum<EParticleShape>(
        "Engine.Effects.EParticleShape",
        {{EParticleShape::Circle, "Circle"}, {EParticleShape::Donut, "Donut"}});
    registry.Register<ParticleBurst>("Engine.Effects.ParticleBurst")
        .Field("Time", &ParticleBurst::Time)
        .Field("Count", &ParticleBurst::Count);
    registry.Register<ParticleMainModule>("Engine.Effects.ParticleMainModule")
        .Field("Duration", &ParticleMainModule::Duration)
        .Field("Looping", &ParticleMainModule::Looping)
        .Field("StartLifetime", &ParticleMainModule::StartLifetime)
        .Field("PlayOnAwake", &ParticleMainModule::PlayOnAwake)
        .Field("MaxParticles", &ParticleMainModule::MaxParticles);
    // Bursts is a list of the ParticleBurst records registered above, next to the steady rate, so
    // both ways of emitting are set in one module.
    registry.Register<ParticleEmissionModule>("Engine.Effects.ParticleEmissionModule")
        .Field("Enabled", &ParticleEmissionModule::Enabled)
        .Field("RateOverTime", &ParticleEmissionModule::RateOverTime)
        .Field("Bursts", &ParticleEmissionModule::Bursts)
        .ReplaceOnRead();
    registry.Register<ParticleShapeModule>("Engine.Effects.ParticleShapeModule")
        .Field("Type", &ParticleShapeModule::Type)
        .Field("Radius", &ParticleShapeModule::Radius);
    // The modules have no setters; Main, Emission and Shape give access to the module inside the
    // system. The setters assign a complete module through that access. The getters' lambdas
    // deduce a value as their return type, so a caller receives a copy that later changes to the
    // system don't touch.
    RegisterComponent<ParticleSystem>(types, "Engine.Effects.ParticleSystem")
        .Property(
            "Main", [](const ParticleSystem& particles) { return particles.Main(); },
            [](ParticleSystem& particles, const ParticleMainModule& main) { particles.Main() = main; })
        .Property(
            "Emission", [](const ParticleSystem& particles) { return particles.Emission(); },
            [](ParticleSystem& particles, const ParticleEmissionModule& emission)
            { particles.Emission() = emission; })
        .Property(
            "Shape", [](const ParticleSystem& particles) { return particles.Shape(); },
            [](ParticleSystem& particles, const ParticleShapeModule& shape) { particles.Shape() = shape; });
}

// Describes an animator controller from its smallest parts up: parameters, conditions,
// transitions, events and states, then the layers and the controller that contain them. The
// Animator component comes last and only refers to the result.
void RegisterAnimatorTypes(ComponentTypes& types)
{
    using namespace Animation;
    TypeRegistry& registry = types.Registry();
    registry.RegisterEnum<EAnimatorParameterType>("Engine.Animation.EAnimatorParameterType",
                                                  {{EAnimatorParameterType::Float, "Float"},
                                                   {EAnimatorParameterType::Int, "Int"},
                                                   {EAnimatorParameterType::Bool, "Bool"},
                                                   {EAnimatorParameterType::Trigger, "Trigger"}});
    registry.RegisterEnum<EAnimatorConditionMode>("Engine.Animation.EAnimatorConditionMode",
                                                  {{EAnimatorConditionMode::If, "If"},
                                                   {EAnimatorConditionMode::IfNot, "IfNot"},
                                                   {EAnimatorConditionMode::Greater, "Greater"},
                                                   {EAnimatorConditionMode::Less, "Less"},
                                                   {EAnimatorConditionMode::Equals, "Equals"},
                                                   {EAnimatorConditionMode::NotEqual, "NotEqual"}});
    // All three defaults are listed for every parameter, whatever its Type says, since the entries
    // are fixed for the type and can't follow a value.
    registry.Register<AnimatorParameter>("Engine.Animation.AnimatorParameter")
        .Field("Name", &AnimatorParameter::Name)
        .Field("Type", &AnimatorParameter::Type)
        .Field("DefaultFloat", &AnimatorParameter::DefaultFloat)
        .Field("DefaultInt", &AnimatorParameter::DefaultInt)
        .Field("DefaultBool", &AnimatorParameter::DefaultBool);
    registry.Register<AnimatorCondition>("Engine.Animation.AnimatorCondition")
        .Field("Parameter", &AnimatorCondition::Parameter)
        .Field("Mode", &AnimatorCondition::Mode)
        .Field("Threshold", &AnimatorCondition::Threshold);
    // Conditions is a list, so a transition carries its tests with it and they are read and
    // captured together.
    registry.Register<AnimatorTransition>("Engine.Animation.AnimatorTransition")
        .Field("From", &AnimatorTransition::From)
        .Field("To", &AnimatorTransition::To)
        .Field("Conditions", &AnimatorTransition::Conditions)
        .Field("HasExitTime", &AnimatorTransition::HasExitTime)
        .Field("ExitTime", &AnimatorTransition::ExitTime);
    registry.Register<AnimationEvent>("Engine.Animation.AnimationEvent")
        .Field("Time", &AnimationEvent::Time)
        .Field("FunctionName", &AnimationEvent::FunctionName)
        .Field("StringParameter", &AnimationEvent::StringParameter);
    // Events belong to the state and are listed inside it, each with its own time, so copying a
    // state takes its events along.
    registry.Register<AnimatorState>("Engine.Animation.AnimatorState")
        .Field("Name", &AnimatorState::Name)
        .Field("Tag", &AnimatorState::Tag)
        .Field("Length", &AnimatorState::Length)
        .Field("Loop", &AnimatorState::Loop)
        .Field("Events", &AnimatorState::Events);
    // States and transitions are held per layer. DefaultState, like From and To above, is a
    // separate entry and not a flag on the state concerned.
    registry.Register<AnimatorLayer>("Engine.Animation.AnimatorLayer")
        .Field("Name", &AnimatorLayer::Name)
        .Field("States", &AnimatorLayer::States)
        .Field("DefaultState", &AnimatorLayer::DefaultState)
        .Field("Transitions", &AnimatorLayer::Transitions);
    // Name matters beyond display: HeldRecord builds the capture key from it, so two different
    // controllers with one name would share a key.
    registry.Register<AnimatorController>("Engine.Animation.AnimatorController")
        .Field("Name", &AnimatorController::Name)
        .Field("Parameters", &AnimatorController::Parameters)
        .Field("Layers", &AnimatorController::Layers);

    // Holds a shared controller record by reference, so several animators can use one. Only the
    // controller and the speed are listed; the current state and parameter values are not
    // captured.
    RegisterComponent<Animator>(types, "Engine.Animation.Animator")
        .Property(
            "Controller",
            [](const Animator& animator) { return HeldRecord(animator.GetController(), "Controller"); },
            [](Animator& animator, const AssetRef<AnimatorController>& controller)
            { animator.SetController(controller.Asset()); })
        .Property("Speed", &Animator::GetSpeed, &Animator::SetSpeed);
}

// A skin's attachments as content lists them: the attachment placed in slot `Slot` under `Name`,
// which is also the attachment's own name unless `Attachment` gives another.
struct SkinAttachmentDescription
{
    // Without a slot in the content the attachment goes into slot 0.
    int Slot = 0;
    std::string Name;
    std::string Attachment;
};

// The flat, authored form of a skin. The live Skin keeps its attachments under a key made of slot
// and name, which the two functions below take apart and put together again.
struct SkinDescription
{
    std::string Name;
    std::vector<SkinAttachmentDescription> Attachments;
};

// Lists the skins for a capture, in their order in the data, and leaves the data unchanged.
std::vector<SkinDescription> DescribeSkins(const Animation::SkeletonData& data)
{
    std::vector<SkinDescription> skins;
    for (const Animation::Skin& skin : data.Skins)
    {
        // The reference is valid only until the next emplace_back may move the elements, so each
        // skin is finished before the next is added.
        SkinDescription& described = skins.emplace_back();
        described.Name = skin.GetName();
        for (const auto& [key, attachment] : skin.GetAttachments())
        {
            // Attachment is written even when it equals the key's name, because SetSkins reads a
            // filled one literally. An attachment "hat_red" kept under slot 2 and "hat" gives {2,
            // "hat", "hat_red"}. The pointer is followed without a test, so a skin must not hold a
            // null attachment.
            described.Attachments.push_back({key.first, key.second, attachment->Name});
        }
    }
    return skins;
}

// The reverse of DescribeSkins: builds live skins from the authored lists.
void SetSkins(Animation::SkeletonData& data, const std::vector<SkinDescription>& skins)
{
    // The new list replaces the old skins. Without this, setting the same skins twice would leave
    // each of them in the data twice.
    data.Skins.clear();
    for (const SkinDescription& described : skins)
    {
        Animation::Skin& skin = data.Skins.emplace_back(described.Name);
        for (const SkinAttachmentDescription& entry : described.Attachments)
        {
            // An empty Attachment falls back to the entry's name: {0, "hat", ""} makes an
            // attachment called "hat". Each entry gets an object of its own, so two skins that use
            // the same attachment name don't share one.
            auto attachment = std::make_shared<Animation::Attachment>(
                Animation::Attachment{entry.Attachment.empty() ? entry.Name : entry.Attachment});
            skin.SetAttachment(entry.Slot, entry.Name, std::move(attachment));
        }
    }
}

// Registers the skeleton's data from the parts up, then the component base and the two components
// that display a skeleton.
void RegisterSkeletonTypes(ComponentTypes& types)
{
    using namespace Animation;
    TypeRegistry& registry = types.Registry();
    registry.Register<SkeletonSlotData>("Engine.Animation.SkeletonSlotData")
        .Field("Name", &SkeletonSlotData::Name)
        .Field("AttachmentName", &SkeletonSlotData::AttachmentName);
    // The description structs are registered as SkinAttachment and Skin, without the suffix, since
    // for content they are the skins. The live Skin and Attachment classes are not registered
    // here.
    registry.Register<SkinAttachmentDescription>("Engine.Animation.SkinAttachment")
        .Field("Slot", &SkinAttachmentDescription::Slot)
        .Field("Name", &SkinAttachmentDescription::Name)
        .Field("Attachment", &SkinAttachmentDescription::Attachment);
    registry.Register<SkinDescription>("Engine.Animation.Skin")
        .Field("Name", &SkinDescription::Name)
        .Field("Attachments", &SkinDescription::Attachments);
    registry.Register<SkeletonEvent>("Engine.Animation.SkeletonEvent")
        .Field("Time", &SkeletonEvent::Time)
        .Field("Name", &SkeletonEvent::Name)
        .Field("String", &SkeletonEvent::String);
    registry.Register<SkeletonAnimationData>("Engine.Animation.SkeletonAnimationData")
        .Field("Name", &SkeletonAnimationData::Name)
        .Field("Duration", &SkeletonAnimationData::Duration)
        .Field("Events", &SkeletonAnimationData::Events);
    // Skins is the one entry that is converted; the others are read directly from their members.
    // The free functions work as accessors because they take the data as their first argument.
    registry.Register<SkeletonData>("Engine.Animation.SkeletonData")
        .Field("Name", &SkeletonData::Name)
        .Field("Slots", &SkeletonData::Slots)
        .Property("Skins", &DescribeSkins, &SetSkins)
        .ReplaceOnRead()
        .Field("Animations", &SkeletonData::Animations);

    // The shared part of both skeleton components, registered as a plain type since content adds
    // one of the two below. The data is a shared record found again under a "SkeletonData:" key,
    // while the animation and the first skin are given by name.
    registry.Register<SkeletonComponent>("Engine.Animation.SkeletonComponent")
        .Property(
            "SkeletonData",
            [](const SkeletonComponent& skeleton)
            { return HeldRecord(skeleton.GetSkeletonData(), "SkeletonData"); },
            [](SkeletonComponent& skeleton, const AssetRef<SkeletonData>& data)
            { skeleton.SetSkeletonData(data.Asset()); })
        .Property("AnimationName", &SkeletonComponent::GetAnimationName, &SkeletonComponent::SetAnimationName)
        .Property("Loop", &SkeletonComponent::GetLoop, &SkeletonComponent::SetLoop)
        .Property("InitialSkinName", &SkeletonComponent::GetInitialSkinName,
                  &SkeletonComponent::SetInitialSkinName)
        .Property("TimeScale", &SkeletonComponent::GetTimeScale, &SkeletonComponent::SetTimeScale)
        .Property("UnscaledTime", &SkeletonComponent::GetUnscaledTime, &SkeletonComponent::SetUnscaledTime);
    RegisterComponent<SkeletonAnimation>(types, "Engine.Animation.SkeletonAnimation")
        .Base<SkeletonComponent>();
    // Adds Freeze, which the other skeleton component doesn't offer to content.
    RegisterComponent<SkeletonGraphic>(types, "Engine.Animation.SkeletonGraphic")
        .Base<SkeletonComponent>()
        .Property("Freeze", &SkeletonGraphic::GetFreeze, &SkeletonGraphic::SetFreeze);
}

// A state's actions as content lists them: the prototypes of its authored actions (actions that
// code made have no authored form and are left out).
std::vector<std::shared_ptr<Animation::AuthoredStateMachineAction>> DescribeActions(
    const Animation::StateMachineState& state)
{
    // May end up shorter than the state's own list, so positions in the two don't have to match.
    std::vector<std::shared_ptr<Animation::AuthoredStateMachineAction>> actions;
    for (const Animation::StateMachineActionFactory& factory : state.Actions)
    {
        // A factory without an authored prototype gives null here and is skipped, so the result
        // never contains a null entry.
        if (auto prototype = Animation::AuthoredPrototypeOf(factory))
        {
            actions.push_back(std::move(prototype));
        }
    }
    return actions;
}

// A null entry becomes an empty factory, which the graph's validation refuses.
void SetActions(Animation::StateMachineState& state,
                std::vector<std::shared_ptr<Animation::AuthoredStateMachineAction>> actions)
{
    // The old factories go first, so the state afterwards has exactly the given actions in the
    // given order. That includes actions made by code: they are not in a described list and don't
    // come back when it is set.
    state.Actions.clear();
    // The list was taken by value, so its pointers can be moved into the factories without
    // touching the caller's copy.
    for (auto& action : actions)
    {
        state.Actions.push_back(Animation::MakeActionFactory(std::move(action)));
    }
}

// Describes state machine graphs with their component, then splines with theirs.
void RegisterStateMachineAndSplineTypes(ComponentTypes& types)
{
    using namespace Animation;
    TypeRegistry& registry = types.Registry();
    registry.Register<StateMachineTransition>("Engine.Animation.StateMachineTransition")
        .Field("Event", &StateMachineTransition::Event)
        .Field("To", &StateMachineTransition::To);
    // Registered by name alone, without fields. It is the type that the entries of a state's
    // Actions point to.
    registry.Register<AuthoredStateMachineAction>("Engine.Animation.AuthoredStateMachineAction");
    // Actions has to be converted because the live state holds factories, which are code and can't
    // be written out. The name and the transitions are plain data and need no help.
    registry.Register<StateMachineState>("Engine.Animation.StateMachineState")
        .Field("Name", &StateMachineState::Name)
        .Field("Transitions", &StateMachineState::Transitions)
        .Property("Actions", &DescribeActions, &SetActions)
        .ReplaceOnRead();
    // The graph lists its states by value, so a graph contains everything it needs and can be
    // shared as one record.
    registry.Register<StateMachineGraph>("Engine.Animation.StateMachineGraph")
        .Field("Name", &StateMachineGraph::Name)
        .Field("StartState", &StateMachineGraph::StartState)
        .Field("States", &StateMachineGraph::States);
    // The component refers to a graph record, with "Graph" as the kind in the capture key. The
    // state the machine is in at the moment is not an entry.
    RegisterComponent<StateMachine>(types, "Engine.Animation.StateMachine")
        .Property(
            "Graph", [](const StateMachine& machine) { return HeldRecord(machine.GetGraph(), "Graph"); },
            [](StateMachine& machine, const AssetRef<StateMachineGraph>& graph)
            { machine.SetGraph(graph.Asset()); });

    // The points go through SetPoints as a complete list, so the spline is told of every change
    // made from content.
    registry.Register<Spline>("Engine.Animation.Spline")
        .Property("Points", &Spline::GetPoints, &Spline::SetPoints)
        .ReplaceOnRead();
    // A container can hold several splines and takes them as one list of the type registered
    // above.
    RegisterComponent<SplineContainer>(types, "Engine.Animation.SplineContainer")
        .Property("Splines", &SplineContainer::GetSplines, &SplineContainer::SetSplines);
}

// The overload for components. It shares its name with the function that registers the string
// table, and both are called by RegisterEngineTypes.
void RegisterLocalizationTypes(ComponentTypes& types)
{
    using namespace Localization;
    TypeRegistry& registry = types.Registry();
    // Names a table and a key within it and holds no text itself, so the text shown can follow the
    // language.
    registry.Register<LocalizedString>("Engine.Localization.LocalizedString")
        .Field("Table", &LocalizedString::Table)
        .Field("Key", &LocalizedString::Key);
    // Pairs one locale with one sprite. Here Sprite is registered as a plain member, so none of
    // the Held functions are involved.
    registry.Register<LocalizedSpriteEntry>("Engine.Localization.LocalizedSpriteEntry")
        .Field("LocaleCode", &LocalizedSpriteEntry::LocaleCode)
        .Field("Sprite", &LocalizedSpriteEntry::Sprite);

    // Entry says which text to show and Arguments what to put into it. They are separate entries,
    // so content can give an entry without any arguments.
    RegisterComponent<LocalizedText>(types, "Engine.Localization.LocalizedText")
        .Property("Entry", &LocalizedText::GetEntry, &LocalizedText::SetEntry)
        .Property("Arguments", &LocalizedText::GetArguments, &LocalizedText::SetArguments)
        .ReplaceOnRead();
    // Takes all locales in one list, so the choices for an object are read and captured together.
    RegisterComponent<LocalizedSprite>(types, "Engine.Localization.LocalizedSprite")
        .Property("Entries", &LocalizedSprite::GetEntries, &LocalizedSprite::SetEntries)
        .ReplaceOnRead();
}

}  // namespace

// Registers everything above in one call. Each base is registered in the same function as the
// types that name it with Base, ahead of them, so no such link crosses from one function to
// another. A new function has to be added to this list, as nothing else calls them.
void RegisterEngineTypes(Content::ComponentTypes& types)
{
    RegisterMathTypes(types.Registry());
    // Passing the registry picks the overload for the string table; the last call passes the
    // component types and picks the other. Both are needed.
    RegisterLocalizationTypes(types.Registry());
    RegisterRenderTypes(types);
    RegisterPhysicsTypes(types);
    RegisterCanvasTypes(types);
    RegisterGraphicTypes(types);
    RegisterSelectableTypes(types);
    RegisterLayoutTypes(types);
    // Qualified because this function lives in the namespace of the document types, where the
    // others are in the engine's own.
    UI::Document::RegisterDocumentTypes(types);
    RegisterAudioAndEffectTypes(types);
    RegisterAnimatorTypes(types);
    RegisterSkeletonTypes(types);
    RegisterStateMachineAndSplineTypes(types);
    RegisterLocalizationTypes(types);
}

}  // namespace Engine
