/*
 * Checks that engine components authored as content come out as live objects holding the authored
 * values. The fixture first registers the engine's types in one type table; each test then loads a
 * scene, loads a template or parses broken text against that table, and reads the results through
 * the components' public getters. Loading is asynchronous, so a test steps the runtime until the
 * operation is done before it touches a result. Clones are checked beside template instances,
 * because they are made from a live object instead of from the parsed file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonComponent.h"
#include "engine/animation/SplineContainer.h"
#include "engine/animation/StateMachine.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentParser.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/document/TextElements.h"
#include "engine/ui/document/UIDocument.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace Engine::Content::Testing
{
namespace
{

using Assets::EOperationStatus;
using ::testing::HasSubstr;

// An authored field read back: numbers, flags and enumerations alike, compared as numbers.
struct Field
{
    // Widening a float to double is exact, so an expected value has to be written in the precision
    // of the getter. A float member holding 0.4f widens to about 0.400000006, which matches 0.4f
    // in the table but not the double 0.4. Values such as 6.5 or 0.75 are exact in both types and
    // need no suffix.
    template <class A>
    Field(const char* name, A actual, double expected)
        : Name(name)
        , Actual(static_cast<double>(actual))
        , Expected(expected)
    {
    }
    // Not owned: the rows pass string literals, which outlive the table.
    const char* Name;
    double Actual;
    double Expected;
};

// Adds the engine's component types and two lookup helpers to the asset system fixture, which
// supplies the type table, the asset system and the runtime used below.
class EngineTypesTest : public Assets::Testing::AssetSystemTest
{
protected:
    // Runs before the test body, so the types are known by the time any content is loaded or
    // parsed.
    EngineTypesTest() { RegisterEngineTypes(_types); }

    // Loads one asset to completion by stepping the runtime until the operation reports that it is
    // done. A failed load is recorded with EXPECT, since ASSERT cannot be used in a function that
    // returns a value; callers therefore check the result for null before they dereference it.
    template <class T>
    std::shared_ptr<const T> Load(const std::string& address)
    {
        Assets::AssetOperation<T> load = _assets->LoadAssetAsync<T>(address);
        StepUntil([&] { return load.IsDone(); });
        EXPECT_EQ(load.Status(), EOperationStatus::Succeeded) << address;
        // A copy of the operation stays in the fixture, so it outlives this call and lasts as long
        // as the test does.
        _held.push_back(std::make_shared<Assets::AssetOperation<T>>(load));
        return load.Result();
    }

    // Finds a root of the active scene by exact name; with duplicates the first one wins. A
    // missing root throws, because a reference cannot stand for "none", and GoogleTest reports the
    // exception as a failure of the running test.
    SceneObject& Root(const std::string& name)
    {
        for (SceneObject* root : Scenes().GetActiveScene().GetRootObjects())
        {
            if (root->GetName() == name)
            {
                return *root;
            }
        }
        throw std::runtime_error("No root named " + name);
    }

    // Operations for different asset types share this one list. A shared_ptr<void> made from a
    // typed one keeps the typed deleter, so each operation is still destroyed as its real type.
    std::vector<std::shared_ptr<void>> _held;
};

// Reads one scene back through getters, covering numbers, flags, enumerations, nested records,
// defaults and references between objects and assets.
TEST_F(EngineTypesTest, SampleSceneComponentsReadBackTheirAuthoredFields)
{
    StartWithContentFolder();
    Assets::SceneLoadOperation load = _assets->LoadSceneAsync("Engine/Stall.scene");
    StepUntil([&] { return load.IsDone(); });
    // Stops the test here on a failed load, since the lines below dereference objects that only a
    // loaded scene has.
    ASSERT_EQ(load.Status(), EOperationStatus::Succeeded);

    const Camera& camera = *Root("Main Camera").GetComponent<Camera>();
    SceneObject& crate = Root("Crate");
    const SpriteRenderer& sprite = *crate.GetComponent<SpriteRenderer>();
    const BoxCollider2D& box = *crate.GetComponent<BoxCollider2D>();
    SceneObject& hud = Root("Hud");
    const UI::Image& icon = *hud.FindChild("Coin Icon")->GetComponent<UI::Image>();
    const UI::TextLabel& coins = *hud.FindChild("Coins")->GetComponent<UI::TextLabel>();
    SceneObject& play = *hud.FindChild("Play Button");
    const UI::Button& button = *play.GetComponent<UI::Button>();

    // Each row pairs a getter's value with the value expected from the scene. Rows marked "left
    // out" expect the default to survive: alpha 1, no vertical flip, and green 1 in the button's
    // normal color. For the color rows this also shows that a partly written record keeps its
    // other members.
    const Field fields[] = {
        {"Camera.OrthographicSize", camera.GetOrthographicSize(), 6.5},
        {"Camera.BackgroundColor.B", camera.GetBackgroundColor().B, 0.4f},
        {"Camera.BackgroundColor.A (left out)", camera.GetBackgroundColor().A, 1.0},
        {"Camera.Depth", camera.GetDepth(), -1.0},
        {"SpriteRenderer.Color.A", sprite.GetColor().A, 0.5},
        {"SpriteRenderer.FlipX", sprite.GetFlipX(), 1.0},
        {"SpriteRenderer.FlipY (left out)", sprite.GetFlipY(), 0.0},
        {"SpriteRenderer.SortingOrder", sprite.GetSortingOrder(), 3.0},
        {"Rigidbody2D.BodyType", static_cast<double>(crate.GetComponent<Rigidbody2D>()->GetBodyType()),
         static_cast<double>(ERigidbodyType2D::Static)},
        {"BoxCollider2D.Size.Y", box.GetSize().Y, 1.5},
        {"BoxCollider2D.Offset.Y", box.GetOffset().Y, 0.25},
        {"BoxCollider2D.IsTrigger", box.IsTrigger(), 1.0},
        {"Canvas.SortingOrder", hud.GetComponent<UI::Canvas>()->GetSortingOrder(), 5.0},
        {"CanvasScaler.ReferenceResolution.Y",
         hud.GetComponent<UI::CanvasScaler>()->GetReferenceResolution().Y, 1920.0},
        {"Image.Type", static_cast<double>(icon.GetType()), static_cast<double>(UI::EImageType::Filled)},
        {"Image.FillAmount", icon.GetFillAmount(), 0.75},
        {"TextLabel.FontSize", coins.GetFontSize(), 48.0},
        {"TextLabel.Alignment", static_cast<double>(coins.GetAlignment()),
         static_cast<double>(UI::ETextAnchor::MiddleCenter)},
        {"TextLabel.RaycastTarget", coins.GetRaycastTarget(), 0.0},
        {"Button.Colors.PressedColor.R", button.GetColors().PressedColor.R, 0.5},
        {"Button.Colors.NormalColor.G (left out)", button.GetColors().NormalColor.G, 1.0},
        {"Button.Colors.FadeDuration", button.GetColors().FadeDuration, 0.2f},
    };
    // EXPECT lets the loop go on after a mismatch, so one run names every field that differs.
    for (const Field& field : fields)
    {
        EXPECT_DOUBLE_EQ(field.Actual, field.Expected) << field.Name;
    }

    EXPECT_EQ(Camera::Main(Scenes()), &camera);
    ASSERT_NE(sprite.GetSprite(), nullptr);
    EXPECT_EQ(sprite.GetSprite()->GetName(), "Samples/Icons/coin.png");
    // Compares pointers, not contents: the renderer and the image must hold the very same sprite
    // object.
    EXPECT_EQ(sprite.GetSprite(), icon.GetSprite());
    EXPECT_EQ(sprite.GetSortingLayerName(), "Props");
    // One material from its file, shared by the renderer and the image that name it.
    ASSERT_NE(sprite.GetSharedMaterial(), nullptr);
    EXPECT_EQ(sprite.GetSharedMaterial()->GetName(), "Engine/Glow.mat");
    EXPECT_EQ(sprite.GetSharedMaterial()->GetShaderName(), "Sprites/Additive");
    EXPECT_EQ(sprite.GetSharedMaterial()->GetFloat("_Intensity"), 1.5f);
    EXPECT_EQ(icon.GetMaterial(), sprite.GetSharedMaterial());
    // The counterpart of the shared material: this image reports null, not some default material.
    EXPECT_EQ(play.GetComponent<UI::Image>()->GetMaterial(), nullptr);
    EXPECT_EQ(coins.GetText(), "120");
    // A reference to a component resolves to the live Image on the button's own object.
    EXPECT_EQ(button.GetTargetGraphic(), play.GetComponent<UI::Image>());
    EXPECT_EQ(play.FindChild("Caption")->GetComponent<UI::TextLabel>()->GetText(), "Play");
}

// Makes two instances of one template and a clone of the second, then checks that the assets are
// shared while the component state is separate.
TEST_F(EngineTypesTest, TemplateInstancesAndTheirClonesEachHoldTheAuthoredEngineFields)
{
    StartWithContentFolder();
    const std::shared_ptr<const Template> sparkle = Load<Template>("Engine/Sparkle.template");
    ASSERT_NE(sparkle, nullptr);
    SceneObject& first = Instantiate(*sparkle);
    SceneObject& second = Instantiate(*sparkle);
    // Changed before the clone is made and before anything is read. If instances shared their
    // state, the 0.7 expected below for the second instance and its clone would read 0.1.
    first.GetComponent<Audio::AudioSource>()->SetVolume(0.1f);
    // This overload takes the type table and a live object, so the copy comes from the second
    // instance and not from the template.
    SceneObject& clone = Instantiate(_types, second);

    for (SceneObject* instance : {&second, &clone})
    {
        SCOPED_TRACE(instance == &clone ? "clone" : "instance");
        const auto& particles = *instance->GetComponent<Effects::ParticleSystem>();
        EXPECT_FLOAT_EQ(particles.Main().Duration, 1.5f);
        EXPECT_FALSE(particles.Main().Looping);
        EXPECT_TRUE(particles.Main().PlayOnAwake);
        EXPECT_EQ(particles.Main().MaxParticles, 40);
        // The size is asserted because the next line reads the element at index 1.
        ASSERT_EQ(particles.Emission().Bursts.size(), 2u);
        EXPECT_EQ(particles.Emission().Bursts[1].Count, 6);
        EXPECT_EQ(particles.Shape().Type, Effects::EParticleShape::Donut);

        const auto& audio = *instance->GetComponent<Audio::AudioSource>();
        ASSERT_NE(audio.GetClip(), nullptr);
        // The same clip pointer as in the first instance: copying an object copies its reference
        // to an asset, not the asset.
        EXPECT_EQ(audio.GetClip(), first.GetComponent<Audio::AudioSource>()->GetClip());
        EXPECT_FLOAT_EQ(audio.GetVolume(), 0.7f);
        EXPECT_EQ(audio.GetOutputGroupName(), "SoundMixer");

        const std::shared_ptr<Material>& material =
            instance->GetComponent<SpriteRenderer>()->GetSharedMaterial();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetName(), "Engine/Glow.mat");
        EXPECT_EQ(material, first.GetComponent<SpriteRenderer>()->GetSharedMaterial());
    }
    EXPECT_NE(first.GetComponent<Effects::ParticleSystem>(), second.GetComponent<Effects::ParticleSystem>());

    // The authored modules drive the system: the burst at time zero fires on the first frame.
    _runtime.Step(Frame);
    // Nothing here tells the system to play. It has to start by itself, in line with the
    // PlayOnAwake flag read back above.
    EXPECT_EQ(second.GetComponent<Effects::ParticleSystem>()->GetParticleCount(), 12);
}

// Data assets for the animation components and an inline document tree, loaded, instantiated
// and cloned: the clone goes through every member's getter, the instance through its setter.
TEST_F(EngineTypesTest, AnimationRecordsAndDocumentTreesSurviveLoadingAndCloning)
{
    // An in-memory file set, keyed by address. Rig.template names the three data files through
    // $asset, so those strings must equal the keys here; the test asks only for the template, and
    // the data files have to arrive with it.
    auto storage = std::make_shared<Assets::Testing::MemoryStorage>(std::map<std::string, std::string>{
        {"Data/Worker.asset", R"({"$type": "Engine.Animation.AnimatorController", "Name": "Worker",
            "Parameters": [{"Name": "Busy", "Type": "Bool"}],
            "Layers": [{"Name": "Base", "DefaultState": "Idle",
                        "States": [{"Name": "Idle", "Tag": "Rest"}, {"Name": "Work"}],
                        "Transitions": [{"From": "Idle", "To": "Work",
                                         "Conditions": [{"Parameter": "Busy", "Mode": "If"}]}]}]})"},
        {"Data/Hero.asset", R"({"$type": "Engine.Animation.SkeletonData", "Name": "Hero",
            "Slots": [{"Name": "body", "AttachmentName": "body"}],
            "Skins": [{"Name": "default", "Attachments": [{"Slot": 0, "Name": "body"}]},
                      {"Name": "gold", "Attachments": [{"Slot": 0, "Name": "body", "Attachment": "gold-body"}]}],
            "Animations": [{"Name": "wave", "Duration": 2}]})"},
        {"Data/Door.asset", R"({"$type": "Engine.Animation.StateMachineGraph", "Name": "Door",
            "StartState": "Closed",
            "States": [{"Name": "Closed", "Transitions": [{"Event": "OPEN", "To": "Open"}]}, {"Name": "Open"}]})"},
        {"Rig.template", R"({"name": "Rig", "components": [
            {"$type": "Engine.Animation.Animator", "Controller": {"$asset": "Data/Worker.asset"}},
            {"$type": "Engine.Animation.SkeletonAnimation", "SkeletonData": {"$asset": "Data/Hero.asset"},
             "AnimationName": "wave", "Loop": true, "InitialSkinName": "gold", "TimeScale": 2},
            {"$type": "Engine.Animation.StateMachine", "Graph": {"$asset": "Data/Door.asset"}},
            {"$type": "Engine.Animation.SplineContainer",
             "Splines": [{"Points": [{"X": 0, "Y": 0}, {"X": 3, "Y": 4}]}]},
            {"$type": "Engine.UI.Document.UIDocument", "Root": {"Name": "root", "Children": [
                {"Type": "Label", "Name": "title", "Text": "Day 3", "Classes": ["big"]},
                {"Type": "Button", "Name": "go", "Text": "Go", "Style": {"Display": "None"}}]}}]})"},
    });
    Start(storage);
    const std::shared_ptr<const Template> rig = Load<Template>("Rig.template");
    ASSERT_NE(rig, nullptr);
    SceneObject& instance = Instantiate(*rig);
    // Cloned before the frame below runs, so both objects go through that first frame on their
    // own.
    SceneObject& clone = Instantiate(_types, instance);
    _runtime.Step(Frame);

    // The instance goes first and is driven to new states. The clone must still begin in its
    // starting states when its turn comes, which shows that the two share no running state.
    for (SceneObject* object : {&instance, &clone})
    {
        SCOPED_TRACE(object == &clone ? "clone" : "instance");
        auto& animator = *object->GetComponent<Animation::Animator>();
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).Tag, "Rest");
        // Idle is the default state, and its only transition asks for Busy to be set. Setting the
        // flag and advancing 0.1 moves the layer from Idle to Work.
        animator.SetBool("Busy", true);
        animator.Advance(0.1f);
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).Name, "Work");

        const auto& skeleton = *object->GetComponent<Animation::SkeletonAnimation>();
        ASSERT_TRUE(skeleton.IsValid());
        EXPECT_EQ(skeleton.GetAnimationState()->GetCurrent(0)->GetAnimationName(), "wave");
        EXPECT_FLOAT_EQ(skeleton.GetTimeScale(), 2.0f);
        // The gold skin maps the name "body" in slot 0 to "gold-body", while the default skin
        // gives no such mapping. Reading "gold-body" therefore proves that InitialSkinName was
        // applied.
        EXPECT_EQ(skeleton.GetSkeleton()->GetSkin()->GetAttachment(0, "body")->Name, "gold-body");

        auto& machine = *object->GetComponent<Animation::StateMachine>();
        // Closed is the start state and leaves on OPEN, so a single event is enough to reach Open.
        machine.SendEvent("OPEN");
        EXPECT_EQ(machine.GetActiveStateName(), "Open");

        // The spline is one stretch from (0, 0) to (3, 4), so its length is the square root of 9 +
        // 16, which is 5.
        EXPECT_FLOAT_EQ(object->GetComponent<Animation::SplineContainer>()->GetLength(0), 5.0f);

        UI::Document::VisualElement& root =
            object->GetComponent<UI::Document::UIDocument>()->GetRootVisualElement();
        EXPECT_EQ(root.GetName(), "root");
        // The lookup goes by element type and name together, so a hit also shows that the authored
        // "Type" produced the right class.
        const auto* title = root.Q<UI::Document::Label>("title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetText(), "Day 3");
        EXPECT_TRUE(title->ClassListContains("big"));
        const auto* go = root.Q<UI::Document::Button>("go");
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->GetStyle().Display, UI::Document::EDisplayStyle::None);
    }
    // Both animators refer to one controller object, although each keeps its own parameters and
    // current state.
    EXPECT_EQ(clone.GetComponent<Animation::Animator>()->GetController(),
              instance.GetComponent<Animation::Animator>()->GetController());
}

// Feeds broken templates through TemplateErrors and expects one error for each, carrying the path
// of the faulty value.
TEST_F(EngineTypesTest, BadEngineComponentsAreReportedAtTheirPath)
{
    struct Case
    {
        const char* Text;
        const char* Path;
        // Only a part of the reported message, so the wording around it may change.
        const char* Message;
    };
    // Each text holds a single mistake. In the last one "." leads to an object whose only
    // component is the Button, so no Graphic can be found there.
    const Case cases[] = {
        {R"({"components": [{"$type": "Engine.SpriteRender"}]})", "components[0].$type",
         "not a registered component"},
        // A data record is no component, though registered by the same function.
        {R"({"components": [{"$type": "Engine.UI.ColorBlock"}]})", "components[0].$type",
         "not a registered component"},
        {R"({"components": [{"$type": "Engine.Rigidbody2D", "BodyType": "Floating"}]})",
         "components[0].BodyType", "Floating"},
        // The component's own setter refuses the value.
        {R"({"components": [{"$type": "Engine.Rigidbody2D", "Mass": -1}]})", "components[0].Mass",
         "mass must be positive"},
        {R"({"components": [{"$type": "Engine.UI.Button", "TargetGraphic": "."}]})",
         "components[0].TargetGraphic", "has no component Engine.UI.Graphic"},
    };
    SceneObject& holder = Scenes().CreateObject("Holder");
    // Deactivated before any case runs, so every build takes place under an inactive parent.
    holder.SetActive(false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text);
        // TemplateErrors builds only when parsing reported nothing, so a case's error comes from
        // one of the two steps, never from both.
        const std::vector<ContentError> errors =
            TemplateErrors(_types, "Engine/Broken.template", c.Text, holder);
        // Exactly one error is required before errors[0] is read. The failure text tests for an
        // empty list first, because back() on an empty vector is undefined.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back().ToString());
        EXPECT_EQ(errors[0].Path, c.Path);
        EXPECT_THAT(errors[0].Message, HasSubstr(c.Message));
    }
}

}  // namespace
}  // namespace Engine::Content::Testing
