/*
 * Checks how content files become live objects: parsing, building, instantiating templates,
 * cloning live objects, resolving object paths and reporting errors. Content from the sample
 * folder is loaded through the asset system, while the error cases feed short JSON texts straight
 * to the parser or the validator. The recurring question is where a reference points afterwards:
 * inside its own copy, out to the surrounding scene, or to a shared asset. Errors must name the
 * file and the member at fault, and a failed instantiation must leave no objects behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentValidator.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentParser.h"
#include "engine/content/ObjectPath.h"
#include "engine/scene/RectTransform.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace Engine::Content::Testing
{
namespace
{

using Assets::EOperationStatus;
using ::testing::HasSubstr;

class ContentBuildTest : public Assets::Testing::AssetSystemTest
{
protected:
    // Steps frames until the asset is there. A failed load is reported but does not stop the
    // caller, which is why the tests check the result against null before using it.
    template <class T>
    std::shared_ptr<const T> Load(const std::string& address)
    {
        Assets::AssetOperation<T> load = _assets->LoadAssetAsync<T>(address);
        StepUntil([&] { return load.IsDone(); });
        EXPECT_EQ(load.Status(), EOperationStatus::Succeeded) << address;
        // The operation is kept until the fixture goes away, so the asset is not released when
        // this local handle ends.
        _held.push_back(std::make_shared<Assets::AssetOperation<T>>(load));
        return load.Result();
    }

    // Operations of different asset types share one list by being stored as pointers to void;
    // shared_ptr still destroys each one as its real type.
    std::vector<std::shared_ptr<void>> _held;
};

TEST_F(ContentBuildTest, TemplateFromContentInstantiatedTwiceRefersToItsOwnObjects)
{
    StartWithContentFolder();
    const std::shared_ptr<const Template> crate = Load<Template>("Samples/Templates/Crate.template");
    ASSERT_NE(crate, nullptr);
    SceneObject& shelf = Scenes().CreateObject("Shelf");
    // The shelf is moved so that local and world positions differ: the crate's own (1, 2) must
    // become (11, 2) in the world.
    shelf.GetTransform().SetLocalPosition({10.0f, 0.0f});
    // With a child already present, the instances must be appended after it, at positions 1 and 2.
    shelf.CreateChild("Label");

    SceneObject& first = Instantiate(*crate, &shelf);
    SceneObject& second = Instantiate(*crate, &shelf);

    ASSERT_EQ(shelf.GetChildCount(), 3);
    EXPECT_EQ(&shelf.GetChild(1), &first);
    EXPECT_EQ(&shelf.GetChild(2), &second);
    // If both instances shared a lid, the reference checks in the loop below could not tell them
    // apart.
    EXPECT_NE(first.FindChild("Lid"), second.FindChild("Lid"));
    for (SceneObject* instance : {&first, &second})
    {
        SceneObject* lid = instance->FindChild("Lid");
        ASSERT_NE(lid, nullptr);
        EXPECT_EQ(instance->GetName(), "Crate");
        EXPECT_EQ(instance->GetTransform().GetLocalPosition(), Vector3(1.0f, 2.0f));
        EXPECT_EQ(instance->GetTransform().GetPosition(), Vector3(11.0f, 2.0f));
        auto* counter = instance->GetComponent<Counter>();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->Step, 2);
        EXPECT_EQ(counter->Marks, (std::vector<int>{4, 5}));

        auto* pointer = instance->GetComponent<Pointer>();
        ASSERT_NE(pointer, nullptr);
        // The references go both ways, root to lid and lid to root, so they can be resolved only
        // once the whole instance exists. Comparing with this instance's own objects proves that
        // they point neither into the template nor into the other copy.
        EXPECT_EQ(pointer->Target.Get(), lid);
        EXPECT_EQ(pointer->TargetCounter.Get(), counter);
        EXPECT_EQ(pointer->Stops, (std::vector<Ref<SceneObject>>{lid, instance}));

        auto* lidPointer = lid->GetComponent<Pointer>();
        ASSERT_NE(lidPointer, nullptr);
        EXPECT_EQ(lidPointer->Target.Get(), instance);
        EXPECT_EQ(lidPointer->TargetCounter.Get(), counter);
        ASSERT_TRUE(lidPointer->Icon);
        EXPECT_EQ(lidPointer->Icon->GetPixelSize(), Vector2(16.0f, 24.0f));
        EXPECT_EQ(lidPointer->Icon->GetPivot(), Vector2(0.5f, 0.0f));
    }
}

TEST_F(ContentBuildTest, SceneFromContentConnectsItsRootsAndItsNestedTemplate)
{
    StartWithContentFolder();
    Assets::SceneLoadOperation load = _assets->LoadSceneAsync("Samples/Scenes/Workshop.scene");
    StepUntil([&] { return load.IsDone(); });
    ASSERT_EQ(load.Status(), EOperationStatus::Succeeded);

    Scene& scene = Scenes().GetActiveScene();
    EXPECT_EQ(load.GetScene(), &scene);
    EXPECT_EQ(scene.GetName(), "Workshop");
    const std::vector<SceneObject*> roots = scene.GetRootObjects();
    ASSERT_EQ(roots.size(), 2u);
    SceneObject* bench = roots[0]->FindChild("Bench");
    SceneObject* lamp = roots[0]->FindChild("Lamp");
    SceneObject* crate = roots[0]->FindChild("Crate");
    ASSERT_TRUE(bench && lamp && crate);
    SceneObject* lid = crate->FindChild("Lid");

    EXPECT_EQ(lamp->GetTag(), "Light");
    EXPECT_EQ(lamp->GetLayer(), 4);
    EXPECT_EQ(lamp->GetTransform().GetLocalRotation(), Quaternion::RotationZ(90.0f));
    EXPECT_EQ(lamp->GetTransform().GetLocalScale(), Vector3(2.0f, 2.0f, 1.0f));
    // The instance's own position overrides the template root's.
    EXPECT_EQ(crate->GetTransform().GetLocalPosition(), Vector3(5.0f, 0.0f));
    // A reference written inside the template stays inside its instance, even though that instance
    // is nested in a scene.
    EXPECT_EQ(crate->GetComponent<Pointer>()->Target.Get(), lid);

    auto* pointer = lamp->GetComponent<Pointer>();
    EXPECT_EQ(pointer->Target.Get(), bench);
    EXPECT_EQ(pointer->TargetCounter.Get(), bench->GetComponent<Counter>());
    // The last stop is the lid of the nested crate, so a path in the scene file can reach into
    // what a template built.
    EXPECT_EQ(pointer->Stops, (std::vector<Ref<SceneObject>>{bench, lamp, lid}));
    ASSERT_TRUE(pointer->Icon);
    EXPECT_EQ(pointer->Icon->GetPixelSize(), Vector2(32.0f, 32.0f));
    // The field holds the base type and the file picks the concrete one, so the cast checks that
    // the right type was created.
    const auto* glow = dynamic_cast<const GlowEffect*>(pointer->Look.get());
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(glow->Strength, 0.5f);

    const auto* rect = roots[1]->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetAnchorMax(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(rect->GetSizeDelta(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->GetPivot(), Vector2(0.5f, 0.5f));
    auto* hudPointer = roots[1]->GetComponent<Pointer>();
    // Being disabled does not keep a component from having its fields filled in, as the checks
    // that follow show.
    EXPECT_FALSE(hudPointer->IsEnabled());
    // This reference runs from one root of the scene to an object under another root.
    EXPECT_EQ(hudPointer->Target.Get(), lamp);
    ASSERT_TRUE(hudPointer->Sound);
    EXPECT_EQ(hudPointer->Sound->Name, "Samples/Sounds/chime.wav");
    EXPECT_FLOAT_EQ(hudPointer->Sound->Length, 0.5f);
}

TEST_F(ContentBuildTest, InactiveTemplateGivesACloneThatRunsNothingUntilActivated)
{
    StartWithContentFolder();
    const std::shared_ptr<const Template> beacon = Load<Template>("Samples/Templates/Beacon.template");
    ASSERT_NE(beacon, nullptr);

    SceneObject& clone = Instantiate(*beacon);
    EXPECT_FALSE(clone.IsActiveSelf());
    // Without a parent the clone becomes the last root of the active scene.
    EXPECT_EQ(Scenes().GetActiveScene().GetRootObjects().back(), &clone);
    // The flag includes inactive objects; the clone is still inactive, so its spinners would
    // otherwise not be found.
    const std::vector<Spinner*> spinners = clone.GetComponentsInChildren<Spinner>(true);
    ASSERT_EQ(spinners.size(), 2u);
    _runtime.Step(Frame, 3);
    for (const Spinner* spinner : spinners)
    {
        // The counters cannot be negative in use, so a sum of zero means that not one of the three
        // hooks ran.
        EXPECT_EQ(spinner->Awakes + spinner->Starts + spinner->Updates, 0);
    }

    clone.SetActive(true);
    // Awake runs inside SetActive, before the next frame. Start waits for a step, so it is not
    // checked until frames have run.
    EXPECT_EQ(spinners[0]->Awakes, 1);
    _runtime.Step(Frame, 2);
    for (const Spinner* spinner : spinners)
    {
        EXPECT_EQ(spinner->Awakes, 1);
        EXPECT_EQ(spinner->Starts, 1);
        EXPECT_EQ(spinner->Updates, 2);
    }
    // Two updates give 90 and 180, that is 45 and 90 an update, so each spinner kept the speed
    // written for it.
    EXPECT_FLOAT_EQ(spinners[0]->Angle, 90.0f);
    EXPECT_FLOAT_EQ(spinners[1]->Angle, 180.0f);
}

// Cloning live objects needs the registered types but no content files, so the asset system is not
// started on any storage here.
TEST_F(ContentBuildTest, CloneOfALiveObjectAndOfItsCloneRemapInsideAndKeepOutsideReferences)
{
    SceneObject& outside = Scenes().CreateObject("Outside");
    SceneObject& original = Scenes().CreateObject("Original");
    original.AddComponent<RectTransform>().SetPivot({0.0f, 1.0f});
    SceneObject& arm = original.CreateChild("Arm");
    arm.SetActive(false);
    arm.SetTag("Arm");
    arm.GetTransform().SetLocalPosition({3.0f, 4.0f});
    auto& counter = original.AddComponent<Counter>();
    counter.Step = 7;
    counter.Marks = {9};
    // A second component of the same type makes the reference below depend on its index; remapping
    // by type alone would find the first counter, with Step 7.
    original.AddComponent<Counter>().Step = 8;
    auto& pointer = arm.AddComponent<Pointer>();
    pointer.Target = &original;
    pointer.TargetCounter = original.GetComponents<Counter>()[1];
    // One stop lies inside the cloned tree and one outside, so a single list has to be both
    // remapped and preserved.
    pointer.Stops = {&arm, &outside};
    auto shake = std::make_shared<ShakeEffect>();
    shake->Times = 3;
    pointer.Look = shake;
    // The disabled flag of the component and the inactive flag of the arm are separate states, and
    // the copies must carry both.
    pointer.SetEnabled(false);

    SceneObject& clone = Instantiate(_types, original);
    // Cloning the clone shows that the first copy was complete: had it still pointed into the
    // original, the second copy would have kept those references as outside ones.
    SceneObject& cloneOfClone = Instantiate(_types, clone, &outside);

    EXPECT_EQ(clone.GetParent(), nullptr);
    EXPECT_EQ(cloneOfClone.GetParent(), &outside);
    for (SceneObject* copy : {&clone, &cloneOfClone})
    {
        SCOPED_TRACE(copy == &clone ? "clone" : "clone of the clone");
        SceneObject* copyArm = copy->FindChild("Arm");
        ASSERT_NE(copyArm, nullptr);
        EXPECT_NE(copyArm, &arm);
        EXPECT_FALSE(copyArm->IsActiveSelf());
        EXPECT_EQ(copyArm->GetTag(), "Arm");
        EXPECT_EQ(copyArm->GetTransform().GetLocalPosition(), Vector3(3.0f, 4.0f));
        EXPECT_EQ(copy->GetComponent<RectTransform>()->GetPivot(), Vector2(0.0f, 1.0f));
        const std::vector<Counter*> counters = copy->GetComponents<Counter>();
        ASSERT_EQ(counters.size(), 2u);
        EXPECT_EQ(counters[0]->Step, 7);
        EXPECT_EQ(counters[0]->Marks, (std::vector<int>{9}));
        EXPECT_EQ(counters[1]->Step, 8);

        auto* copyPointer = copyArm->GetComponent<Pointer>();
        ASSERT_NE(copyPointer, nullptr);
        EXPECT_FALSE(copyPointer->IsEnabled());
        EXPECT_EQ(copyPointer->Target.Get(), copy);
        EXPECT_EQ(copyPointer->TargetCounter.Get(), counters[1]);
        // For the second copy the outside object is also its parent, and the reference to it is
        // still kept as it was.
        EXPECT_EQ(copyPointer->Stops, (std::vector<Ref<SceneObject>>{copyArm, &outside}));
        const auto* copyShake = dynamic_cast<const ShakeEffect*>(copyPointer->Look.get());
        ASSERT_NE(copyShake, nullptr);
        // The effect is held by a shared pointer, but a copy gets its own, so changing one does
        // not change the original's.
        EXPECT_NE(copyShake, shake.get());
        EXPECT_EQ(copyShake->Times, 3);
    }

    // A component whose type is not registered cannot be copied. The clone throws, and the
    // unchanged root count shows that no half-built copy was left in the scene.
    original.AddComponent<Unregistered>();
    const int roots = Scenes().GetActiveScene().GetRootCount();
    EXPECT_THROW(Instantiate(_types, original), InvalidOperationException);
    EXPECT_EQ(Scenes().GetActiveScene().GetRootCount(), roots);
}

TEST_F(ContentBuildTest, ObjectPathsResolveFromTheHoldingObjectAndStayInsideTheFile)
{
    SceneObject& a = Scenes().CreateObject("A");
    SceneObject& b = Scenes().CreateObject("B");
    // Two children share a name so that an index is needed to reach the second, and the third has
    // a slash in its name, which a path by name would split into two segments.
    SceneObject& arm0 = a.CreateChild("Arm");
    SceneObject& arm1 = a.CreateChild("Arm");
    SceneObject& odd = a.CreateChild("odd/name");
    SceneObject& hand = arm0.CreateChild("Hand");
    const std::vector<SceneObject*> topLevel{&a, &b};

    struct Case
    {
        const char* Path;
        SceneObject* Object;
        int Index;
        const char* Error;
    };
    // Paths start at arm0, the object holding the reference. "../Arm[1]" climbs to A and takes its
    // second child called Arm, while "../[2]" counts children of any name and so finds the oddly
    // named one. "../../B" leaves A and picks a root from the top level. In "./Hand/..#1" the walk
    // goes down and back up to arm0, and the number after the hash is the component index.
    const Case cases[] = {
        {".", &arm0, 0, ""},
        {"..", &a, 0, ""},
        {"Hand", &hand, 0, ""},
        {"../Arm[1]", &arm1, 0, ""},
        {"../[2]", &odd, 0, ""},
        {"../../B", &b, 0, ""},
        {"./Hand/..#1", &arm0, 1, ""},
        {"", nullptr, 0, "empty"},
        {"Nope", nullptr, 0, "No child named 'Nope' under 'Arm'"},
        {"../Arm[2]", nullptr, 0, "No child named 'Arm' at position 2 under 'A'"},
        {"../[9]", nullptr, 0, "No child at position 9 under 'A'"},
        {"../..", nullptr, 0, "ends at the top level"},
        {"../../..", nullptr, 0, "above the top level"},
        {"../../", nullptr, 0, "empty segment"},
        {"Hand#x", nullptr, 0, "bad component index"},
        {"Hand[", nullptr, 0, "malformed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Path);
        std::string error;
        const std::optional<ObjectPath::Target> target = ObjectPath::Resolve(c.Path, arm0, topLevel, error);
        // A null object marks a case that must fail, and its text then needs to match just a part
        // of the message.
        if (c.Object == nullptr)
        {
            EXPECT_FALSE(target);
            EXPECT_THAT(error, HasSubstr(c.Error));
            continue;
        }
        ASSERT_TRUE(target) << error;
        EXPECT_EQ(target->Object, c.Object);
        EXPECT_EQ(target->ComponentIndex, c.Index);
    }

    // Paths written for clones use positions only, so names that paths cannot spell still work.
    for (SceneObject* from : {&a, &arm0, &hand, &odd})
    {
        for (SceneObject* to : {&a, &arm1, &hand, &odd})
        {
            // Each of the 16 pairs, including an object paired with itself, must survive the round
            // trip from path back to object.
            const std::optional<std::string> path = ObjectPath::Between(*from, *to, a);
            ASSERT_TRUE(path);
            std::string error;
            // Only A is given as top level, so a path that climbed out of the tree would not
            // resolve.
            const auto target = ObjectPath::Resolve(*path, *from, {&a}, error);
            ASSERT_TRUE(target) << *path << ": " << error;
            EXPECT_EQ(target->Object, to) << *path;
        }
    }
    // B is not inside the tree rooted at A, so there is no path to it; a clone keeps such a
    // reference as it is.
    EXPECT_FALSE(ObjectPath::Between(arm0, b, a));
}

TEST_F(ContentBuildTest, EachContentErrorNamesItsFileAndMemberPath)
{
    struct Case
    {
        const char* Text;
        const char* Path;
        const char* Message;
    };
    // Each text has one mistake, and the path leads to the innermost member at fault, such as
    // Marks[1] for the second element of a list. In the child's case ".." does reach an object,
    // the root, but that root has no counter, so the message is about the component. Mistakes that
    // concern a whole object or the JSON syntax carry an empty path.
    const Case cases[] = {
        {R"({"components": [{"$type": "Samples.Nothing"}]})", "components[0].$type",
         "not a registered component"},
        {R"({"components": [{"$type": "Samples.Counter", "Stepp": 2}]})", "components[0].Stepp",
         "Unknown member"},
        {R"({"components": [{"$type": "Samples.Counter", "Step": "two"}]})", "components[0].Step",
         "Could not convert string \"two\" to int32"},
        {R"({"components": [{"$type": "Samples.Counter", "Marks": [1, "x"]}]})", "components[0].Marks[1]",
         "Could not convert"},
        {R"({"components": [{"$type": "Samples.Pointer", "Target": "Missing"}]})", "components[0].Target",
         "No child named 'Missing'"},
        {R"({"children": [{"components": [{"$type": "Samples.Pointer", "Counter": ".."}]}]})",
         "children[0].components[0].Counter", "has no component Samples.Counter"},
        {R"({"components": [{"$type": "Samples.Pointer", "Effect": {"$type": "Samples.GoalsInfo"}}]})",
         "components[0].Effect", "not assignable to 'Samples.Effect'"},
        {R"({"components": [{"$type": "Samples.Pointer", "Icon": "coin.png"}]})", "components[0].Icon",
         R"({"$asset": "address"})"},
        {R"({"position": [1]})", "position", "Expected [x, y] or [x, y, z]"},
        {R"({"colour": 3})", "colour", "Unknown member 'colour'"},
        {R"({"template": "Samples/Nowhere.template", "children": [{}]})", "", "no components or children"},
        {R"({"name": "x",})", "", "parse error"},
    };
    SceneObject& holder = Scenes().CreateObject("Holder");
    // With an inactive parent, whatever gets built under it does not wake up while the errors are
    // collected.
    holder.SetActive(false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text);
        const std::vector<ContentError> errors =
            TemplateErrors(_types, "Samples/Broken.template", c.Text, holder);
        // Exactly one error is expected, so a single mistake must not set off further reports.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back().ToString());
        EXPECT_EQ(errors[0].File, "Samples/Broken.template");
        EXPECT_EQ(errors[0].Path, c.Path);
        EXPECT_THAT(errors[0].Message, HasSubstr(c.Message));
    }
}

TEST_F(ContentBuildTest, AFieldErrorStopsTheInstanceButNotTheOtherFields)
{
    std::vector<ContentError> errors;
    ParsedContent parsed = ContentParser(_types, "Samples/Half.template", errors)
                               .ParseTemplate(R"({"components": [{"$type": "Samples.Counter", "Step": "two",
                                                                   "Marks": [7]}]})");
    // Parsing accepts the text: that "two" does not fit Step is found only when the field is
    // written during the build.
    ASSERT_TRUE(errors.empty());
    SceneObject& holder = Scenes().CreateObject("Holder");
    holder.SetActive(false);
    // Building directly collects the errors and carries on, so the counter exists and Marks, which
    // follows the bad Step, is still filled.
    const BuiltContent built = ContentBuilder::Build(parsed.Document, nullptr, &holder, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(built.Roots.front()->GetComponent<Counter>()->Marks, (std::vector<int>{7}));

    // The document is moved away here, so the direct build that reads it has to come first.
    const Template broken(std::move(parsed.Document));
    // The direct build above has left its object under the holder, so the count before the call is
    // the reference, not zero.
    const int children = holder.GetChildCount();
    // Instantiating the same document turns the collected error into an exception and removes what
    // it had built.
    EXPECT_THROW(Instantiate(broken, &holder), ContentException);
    EXPECT_EQ(holder.GetChildCount(), children);
}

TEST_F(ContentBuildTest, InstanceOverridesChangeOnlyTheFieldsTheyNameOnTheirOwnObjects)
{
    StartWithContentFolder();
    Assets::SceneLoadOperation load = _assets->LoadSceneAsync("Samples/Scenes/Depot.scene");
    StepUntil([&] { return load.IsDone(); });
    ASSERT_EQ(load.Status(), EOperationStatus::Succeeded);
    const std::vector<SceneObject*> roots = Scenes().GetActiveScene().GetRootObjects();
    // The order in the file matters to the lines below: the post, the overridden crate, the plain
    // crate and the cart.
    ASSERT_EQ(roots.size(), 4u);
    SceneObject& post = *roots[0];
    SceneObject& marked = *roots[1];
    SceneObject& plain = *roots[2];
    SceneObject* lid = marked.FindChild("Lid");
    SceneObject* plainLid = plain.FindChild("Lid");
    ASSERT_TRUE(lid && plainLid);

    // The root's counter takes the new step and keeps the template's marks; its pointer refers to
    // an object of the scene, and keeps the stops the template gave it.
    auto* counter = marked.GetComponent<Counter>();
    EXPECT_EQ(counter->Step, 7);
    EXPECT_EQ(counter->Marks, (std::vector<int>{4, 5}));
    auto* pointer = marked.GetComponent<Pointer>();
    // An override's path is resolved in the scene that wrote it, so it can name the post, which
    // the crate's template knows nothing of.
    EXPECT_EQ(pointer->Target.Get(), &post);
    EXPECT_EQ(pointer->TargetCounter.Get(), post.GetComponent<Counter>());
    EXPECT_EQ(pointer->Stops, (std::vector<Ref<SceneObject>>{lid, &marked}));
    // A descendant's asset reference is replaced; its object references stay the template's.
    auto* lidPointer = lid->GetComponent<Pointer>();
    ASSERT_TRUE(lidPointer->Icon);
    EXPECT_EQ(lidPointer->Icon.Address(), "Samples/Icons/coin.png");
    EXPECT_EQ(lidPointer->Icon->GetPixelSize(), Vector2(32.0f, 32.0f));
    EXPECT_EQ(lidPointer->Target.Get(), &marked);
    // The template's reference leads to the counter that was overridden, so the override changed
    // that component in place and did not replace it.
    EXPECT_EQ(lidPointer->TargetCounter.Get(), counter);

    // Another instance of the same template is untouched.
    EXPECT_EQ(plain.GetComponent<Counter>()->Step, 2);
    EXPECT_EQ(plain.GetComponent<Pointer>()->Target.Get(), plainLid);
    EXPECT_EQ(plainLid->GetComponent<Pointer>()->Icon.Address(), "Samples/Icons/marker.png");

    // The cart's template overrides the crate nested in it, and the scene overrides that crate
    // again: the scene's step wins, the cart's marks stay, and the scene reaches the crate's lid.
    SceneObject* nested = roots[3]->FindChild("Crate");
    ASSERT_NE(nested, nullptr);
    // The step goes from the crate's 2 through the cart's 3 to the scene's 9, because the
    // outermost override is applied last. The marks go from 4 and 5 to the cart's 6, which
    // replaces the list and does not add to it.
    EXPECT_EQ(nested->GetComponent<Counter>()->Step, 9);
    EXPECT_EQ(nested->GetComponent<Counter>()->Marks, (std::vector<int>{6}));
    auto* nestedLidPointer = nested->FindChild("Lid")->GetComponent<Pointer>();
    EXPECT_EQ(nestedLidPointer->Target.Get(), &post);
    // The scene changed the target alone, so the neighbouring reference still leads to the counter
    // of this nested crate.
    EXPECT_EQ(nestedLidPointer->TargetCounter.Get(), nested->GetComponent<Counter>());
    EXPECT_EQ(nestedLidPointer->Icon.Address(), "Samples/Icons/marker.png");

    // The cart's own override holds on every instance made of it.
    const std::shared_ptr<const Template> cart = Load<Template>("Samples/Templates/Cart.template");
    ASSERT_NE(cart, nullptr);
    SceneObject& made = Instantiate(*cart);
    const auto* madeCounter = made.FindChild("Crate")->GetComponent<Counter>();
    // Made without the scene, the crate shows the cart's 3 and not the scene's 9, so the scene's
    // override did not write back into the template.
    EXPECT_EQ(madeCounter->Step, 3);
    EXPECT_EQ(madeCounter->Marks, (std::vector<int>{6}));
}

TEST_F(ContentBuildTest, EachOverrideErrorNamesItsFileAndPath)
{
    // Neither root has a name, so it takes that of its file, which is why messages say 'Box'. Rack
    // holds a Box, which gives the cases a nested instance to reach into.
    const std::map<std::string, std::string> templates = {
        {"Parts/Box.template", R"({"components": [{"$type": "Samples.Counter", "Step": 2}],
                                  "children": [{"name": "Lid", "components": [{"$type": "Samples.Pointer"}]}]})"},
        {"Parts/Rack.template", R"({"children": [{"template": "Parts/Box.template"}]})"},
    };
    // Takes the files by value because the storage takes them over, so each case is validated
    // against a fresh set. Errors are turned into text to compare file, path and message in one
    // go.
    const auto validate = [this](std::map<std::string, std::string> files)
    {
        Assets::Testing::MemoryStorage storage(std::move(files));
        std::vector<std::string> found;
        for (const ContentError& error : Assets::ValidateContent(storage, _types, Scenes()))
        {
            found.push_back(error.ToString());
        }
        return found;
    };
    struct Case
    {
        const char* Object;
        const char* Error;
    };
    // Each override sits in a scene and its error is expected there, not in the template it
    // changes. A wrong path is reported at $object, whereas a path that finds an object without
    // the wanted component is reported at $type. An override without $object addresses the
    // instance's root. In ".#1" the index asks for a second counter, and Box has just one.
    const Case cases[] = {
        {R"({"template": "Parts/Box.template", "overrides": [{"$object": "Lod", "$type": "Samples.Counter"}]})",
         "S.scene at objects[0].overrides[0].$object: No child named 'Lod' under 'Box'"},
        {R"({"template": "Parts/Rack.template", "overrides": [{"$object": "Box/Hinge", "$type": "Samples.Pointer"}]})",
         "S.scene at objects[0].overrides[0].$object: No child named 'Hinge' under 'Box'"},
        {R"({"template": "Parts/Box.template", "overrides": [{"$object": "..", "$type": "Samples.Counter"}]})",
         "S.scene at objects[0].overrides[0].$object: The path '..' ends at the top level, not at an object"},
        {R"({"template": "Parts/Box.template", "overrides": [{"$object": "Lid", "$type": "Samples.Counter"}]})",
         "S.scene at objects[0].overrides[0].$type: 'Lid' has no component Samples.Counter"},
        {R"({"template": "Parts/Box.template", "overrides": [{"$object": ".#1", "$type": "Samples.Counter"}]})",
         "S.scene at objects[0].overrides[0].$type: 'Box' has no component Samples.Counter at index 1"},
        {R"({"template": "Parts/Box.template", "overrides": [{"$type": "Samples.Counter", "Stepp": 3}]})",
         "S.scene at objects[0].overrides[0].Stepp: Unknown member 'Stepp' of Samples.Counter"},
        {R"({"template": "Parts/Box.template", "overrides": [{"$type": "Samples.Counter", "Step": "two"}]})",
         "S.scene at objects[0].overrides[0].Step: Could not convert string \"two\" to int32"},
        {R"({"template": "Parts/Box.template", "overrides": [{"$object": "Lid", "$type": "Samples.Pointer",
                                                             "Target": "Nowhere"}]})",
         "S.scene at objects[0].overrides[0].Target: No child named 'Nowhere' under 'Lid'"},
        {R"({"template": "Parts/Box.template", "overrides": [{"$object": "Lid", "$type": "Samples.Pointer",
                                                             "Icon": {"$asset": "Icons/none.png"}}]})",
         "S.scene at objects[0].overrides[0].Icon: No asset at address 'Icons/none.png'"},
        {R"({"template": "Parts/Box.template", "overrides": [{"$object": 1, "$type": "Samples.Counter"}]})",
         "S.scene at objects[0].overrides[0].$object: Expected an object path"},
        {R"({"template": "Parts/Box.template", "overrides": [{"$object": "Lid"}]})",
         "S.scene at objects[0].overrides[0].$type: A component names its type in \"$type\""},
        {R"({"template": "Parts/Box.template", "overrides": [{"$type": "Samples.Counter", "$enabled": false}]})",
         "S.scene at objects[0].overrides[0].$enabled: An override sets fields only; the enabled flag stays "
         "the template's"},
        {R"({"template": "Parts/Box.template", "overrides": {"$type": "Samples.Counter"}})",
         "S.scene at objects[0].overrides: Expected an array of overrides"},
        {R"({"name": "Plain", "overrides": [{"$type": "Samples.Counter", "Step": 3}]})",
         "S.scene at objects[0].overrides: Only a template instance takes overrides"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Object);
        std::map<std::string, std::string> files = templates;
        // Every case becomes the single object of a scene, hence the objects[0] at the start of
        // each expected path.
        files["S.scene"] = std::string(R"({"objects": [)") + c.Object + "]}";
        // The whole list is compared, so an extra error from the templates or from the same
        // override would fail the case.
        EXPECT_EQ(validate(std::move(files)), std::vector<std::string>{c.Error});
    }

    // A template's own broken override is reported at the template, not at the scenes using it.
    std::map<std::string, std::string> files = templates;
    files["Parts/Shelf.template"] = R"({"children": [{"template": "Parts/Box.template",
                                       "overrides": [{"$object": "Lod", "$type": "Samples.Counter"}]}]})";
    // The scene uses the broken template but is itself correct, so one error is expected in total,
    // not one for each file involved.
    files["S.scene"] = R"({"objects": [{"template": "Parts/Shelf.template"}]})";
    EXPECT_EQ(
        validate(std::move(files)),
        std::vector<std::string>{
            "Parts/Shelf.template at children[0].overrides[0].$object: No child named 'Lod' under 'Box'"});
}

}  // namespace
}  // namespace Engine::Content::Testing
