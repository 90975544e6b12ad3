/*
 * Runs the scene object helpers against one fixed hierarchy that contains duplicate names,
 * inactive objects, a second scene and a kept object. The fixture builds that tree while its
 * members are initialised, and the expected paths and search results depend on the order of
 * creation. Tests then add components where needed and compare names or pointers with what the
 * helpers return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "framework/extensions/InputServiceClickListener.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::Core::Extensions
{
namespace
{

using X = SceneObjectExtensions;

// Empty, like Label below; the two differ only by type, which is all the component searches look
// at.
class Marker final : public Engine::Component
{
};
class Label final : public Engine::Component
{
};

// Keeps order and duplicates, so comparing the result also checks the order in which objects were
// visited.
std::vector<std::string> Names(const std::vector<Engine::SceneObject*>& objects)
{
    std::vector<std::string> names;
    for (const auto* object : objects)
    {
        names.push_back(object->GetName());
    }
    return names;
}

// Lists the owner of each component found. The entries must not be null.
template <class T>
std::vector<std::string> OwnerNames(const std::vector<T*>& components)
{
    std::vector<std::string> names;
    for (const auto* component : components)
    {
        names.push_back(component->GetSceneObject().GetName());
    }
    return names;
}

// The active scene's roots: "Intro", an inactive "Hud", then "Name" with children "Child",
// an inactive "Off", a second "Child" and "a/b(c)"; the first "Child" holds "Leaf". Another
// loaded scene has its own root "Name" with a "Child"; "Kept" is kept across scene loads.
class SceneObjectExtensionsTest : public testing::Test
{
protected:
    SceneObjectExtensionsTest()
    {
        // Runs after all objects exist. Deactivating an object leaves its place among its siblings
        // unchanged, which the path keys depend on.
        Hud.SetActive(false);
        Off.SetActive(false);
        Scenes.KeepAcrossSceneLoads(Kept);
    }

    // Members are initialised in this order, and that fixes the sibling indices: Root is third
    // among the roots, hence 2, and its children are numbered 0 to 3. Moving or inserting a
    // declaration changes the expected keys.
    Engine::Runtime Runtime;
    Engine::SceneManager& Scenes = Runtime.GetSceneManager();
    Engine::SceneObject& Intro = Scenes.CreateObject("Intro");
    Engine::SceneObject& Hud = Scenes.CreateObject("Hud");
    Engine::SceneObject& Root = Scenes.CreateObject("Name");
    Engine::SceneObject& Child = Root.CreateChild("Child");
    Engine::SceneObject& Off = Root.CreateChild("Off");
    Engine::SceneObject& SecondChild = Root.CreateChild("Child");
    Engine::SceneObject& Odd = Root.CreateChild("a/b(c)");
    Engine::SceneObject& Leaf = Child.CreateChild("Leaf");
    Engine::SceneObject& OtherRoot = Scenes.CreateScene("Other").CreateObject("Name");
    Engine::SceneObject& OtherChild = OtherRoot.CreateChild("Child");
    Engine::SceneObject& Kept = Scenes.CreateObject("Kept");
};

TEST_F(SceneObjectExtensionsTest, SceneObjectKeysCountInactiveSiblingsAndMarkRootsOutsideTheActiveScene)
{
    // Each step adds the name and the index in brackets, with a double slash between levels. The
    // index tells the two objects named "Child" apart, 0 and 2, with the inactive "Off" counted in
    // between. Roots outside the active scene get -1, but their children are numbered as usual.
    // Slashes and brackets in a name are not escaped.
    const std::vector<std::pair<Engine::SceneObject*, std::string>> cases = {
        {&Root, "/Name(2)"},
        {&Child, "/Name(2)//Child(0)"},
        {&SecondChild, "/Name(2)//Child(2)"},
        {&Leaf, "/Name(2)//Child(0)//Leaf(0)"},
        {&Odd, "/Name(2)//a/b(c)(3)"},
        {&OtherRoot, "/Name(-1)"},
        {&OtherChild, "/Name(-1)//Child(0)"},
        {&Kept, "/Kept(-1)"},
    };
    for (const auto& [object, key] : cases)
    {
        EXPECT_EQ(X::GetScenePathWithSiblingIndex(*object), key);
    }
    EXPECT_EQ(X::GetScenePath(Leaf), "/Name/Child/Leaf");
}

TEST_F(SceneObjectExtensionsTest, QueriesSearchTheObjectAndItsDescendantsInactiveIncluded)
{
    Root.AddComponent<Label>();
    Child.AddComponent<Marker>();
    Off.AddComponent<Marker>();
    SecondChild.AddComponent<Label>();
    Leaf.AddComponent<Label>();

    // The search goes depth first with a parent before its children, so "Leaf", under the first
    // "Child", comes ahead of the second "Child".
    EXPECT_EQ(OwnerNames(X::Q<Label>(Root)), (std::vector<std::string>{"Name", "Leaf", "Child"}));
    EXPECT_EQ(OwnerNames(X::Q<Marker>(Root)), (std::vector<std::string>{"Child", "Off"}));
    // Name and component must match on the same object; the first "Child" carries only a Marker
    // and is left out.
    EXPECT_EQ(X::Q<Label>(Root, "Child"), (std::vector<Label*>{SecondChild.GetComponent<Label>()}));
    EXPECT_EQ(X::Q(Root, "Child"), (std::vector<Engine::SceneObject*>{&Child, &SecondChild}));

    EXPECT_EQ(X::Q1(Child, "Child"), &Child);                                   // the object itself first
    EXPECT_EQ(X::Q1<Label>(Root, "Child"), SecondChild.GetComponent<Label>());  // the first Child has none
    EXPECT_EQ(X::Q1(Root, "Off"), &Off);
    EXPECT_EQ(X::Q1<Marker>(Off), Off.GetComponent<Marker>());
    EXPECT_EQ(X::Q1(Root, "Missing"), nullptr);
    // The upward search also starts at the object itself, and climbs only if the component is not
    // there. With no match up to the root it returns null.
    EXPECT_EQ(X::QParent1<Label>(Leaf), Leaf.GetComponent<Label>());
    EXPECT_EQ(X::QParent1<Marker>(Leaf), Child.GetComponent<Marker>());
    EXPECT_EQ(X::QParent1<Marker>(Root), nullptr);

    Engine::Component& onLeaf = *Leaf.GetComponent<Label>();
    // Called on a component, the search starts from the object that owns it.
    EXPECT_EQ(ComponentExtensions::Q1<Label>(onLeaf), &onLeaf);
    EXPECT_EQ(ComponentExtensions::Q1(*Root.GetComponent<Label>(), "Leaf"), &Leaf);
}

TEST_F(SceneObjectExtensionsTest, HierarchyRelations)
{
    EXPECT_EQ(Names(X::GetDirectChilds(Root)), (std::vector<std::string>{"Child", "Off", "Child", "a/b(c)"}));
    // Root has four direct children; three is their number without the inactive "Off".
    EXPECT_EQ(X::GetChildTransforms(Root).size(), 3u);
    EXPECT_TRUE(X::HasParent(Leaf, Root));
    // Any ancestor counts, direct or not, but an object is not its own parent.
    EXPECT_TRUE(X::HasParent(Leaf, Child));
    EXPECT_FALSE(X::HasParent(Leaf, Leaf));
    EXPECT_FALSE(X::HasParent(Child, Leaf));
    EXPECT_FALSE(X::HasParent(Root, Intro));
}

TEST_F(SceneObjectExtensionsTest, GetOrAddComponentCallsOnAddOnlyWhenItAdds)
{
    int added = 0;
    Marker& first = X::GetOrAddComponent<Marker>(Leaf, [&added](Marker&) { ++added; });
    // Finds the Marker added just before, returns it, and leaves the callback uncalled, so the
    // counter stays at 1.
    Marker& second = X::GetOrAddComponent<Marker>(Leaf, [&added](Marker&) { ++added; });

    EXPECT_EQ(&first, &second);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(Leaf.GetComponents<Marker>().size(), 1u);
}

TEST_F(SceneObjectExtensionsTest, OnClickAddsOneListenerWhoseClicksReachEverySubscriberOnce)
{
    int first = 0;
    int second = 0;
    const auto a = X::OnClick(Leaf).Subscribe([&first](const Engine::Unit&) { ++first; });
    const auto b = X::OnClick(Leaf).Subscribe([&second](const Engine::Unit&) { ++second; });

    // Two OnClick calls must share one listener. This is an assertion that stops the test, because
    // the next lines dereference the listener.
    ASSERT_EQ(Leaf.GetComponents<InputServiceClickListener>().size(), 1u);
    Leaf.GetComponent<InputServiceClickListener>()->ProcessClick();
    Leaf.GetComponent<InputServiceClickListener>()->ProcessClick();

    // Two clicks give 2 for each subscriber; a second listener or a doubled subscription would
    // change the counts.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

}  // namespace
}  // namespace Quorvane::Core::Extensions
