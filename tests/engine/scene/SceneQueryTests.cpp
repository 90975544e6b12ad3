/*
 * Checks how objects and components are found and ordered, using one small tree with active and
 * inactive branches. The fixture rebuilds the tree for each test, and the tests compare labels,
 * names or pointers with the expected order. Component searches match base classes and interfaces,
 * go depth-first and include the starting object, with a flag that decides whether inactive
 * objects count. Later tests cover sibling order, reparenting and searches across scenes. These
 * results need no frame; a single Step confirms that releasing a destroyed sibling leaves the
 * order alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/scene/RectTransform.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace Engine
{
namespace
{

using Names = std::vector<std::string>;

// Is not a Component, so a search for it has to match on what a component implements. The name
// tells which one was found.
class ITarget
{
public:
    virtual ~ITarget() = default;
    virtual std::string TargetName() const = 0;
};

// Serves as a base class too, so a search for Tagged also returns each Goal.
class Tagged : public Component
{
public:
    explicit Tagged(std::string label) : _label(std::move(label)) {}
    const std::string& Label() const { return _label; }

private:
    std::string _label;
};

class Goal final : public Tagged, public ITarget
{
public:
    using Tagged::Tagged;
    std::string TargetName() const override { return Label(); }
};

// Implements the interface without being Tagged, so it counts in ITarget searches and is missing
// from Tagged ones.
class Door final : public Component, public ITarget
{
public:
    std::string TargetName() const override { return "door"; }
};

// Keeps order and duplicates, so a comparison checks the sequence of the search and not just its
// content. Entries must not be null, as each is dereferenced.
template <class T>
Names LabelsOf(const std::vector<T*>& found)
{
    Names labels;
    for (const T* item : found)
    {
        labels.push_back(item->Label());
    }
    return labels;
}

Names NamesOf(const std::vector<SceneObject*>& objects)
{
    Names names;
    for (const SceneObject* object : objects)
    {
        names.push_back(object->GetName());
    }
    return names;
}

// root [Tagged root]
//   a (inactive) [Goal a]
//     a1 [Tagged a1]
//       item
//   b [Tagged b1, Tagged b2]
//     b1 (inactive) [Goal b1]
//   c [Goal c, Door]
//     item
class SceneQueryTest : public ::testing::Test
{
protected:
    SceneQueryTest()
        : root(scenes.CreateObject("root"))
        , a(root.CreateChild("a"))
        , a1(a.CreateChild("a1"))
        , b(root.CreateChild("b"))
        , b1(b.CreateChild("b1"))
        , c(root.CreateChild("c"))
    {
        root.AddComponent<Tagged>("root");
        a.AddComponent<Goal>("a");
        a1.AddComponent<Tagged>("a1");
        // Two objects are named "item"; the tags tell which of them a search by name reached
        // first.
        a1.CreateChild("item").SetTag("deep");
        // Labels are separate from object names: this "b1" sits on object b, while the Goal on
        // object b1 has the same label. That is why "b1" appears twice in full searches.
        b.AddComponent<Tagged>("b1");
        b.AddComponent<Tagged>("b2");
        b1.AddComponent<Goal>("b1");
        c.AddComponent<Goal>("c");
        c.AddComponent<Door>();
        c.CreateChild("item").SetTag("shallow");
        // Takes a1 and its item out of the active hierarchy as well, although their own flags stay
        // on.
        a.SetActive(false);
        b1.SetActive(false);
    }

    // Members are initialised in the order declared here, not in that of the constructor's list.
    // The manager needs the runtime, root needs the manager, and each child needs its parent, so
    // these declarations must not be reordered.
    Runtime runtime;
    SceneManager& scenes = runtime.GetSceneManager();
    SceneObject& root;
    SceneObject& a;
    SceneObject& a1;
    SceneObject& b;
    SceneObject& b1;
    SceneObject& c;
};

TEST_F(SceneQueryTest, ChildrenQueriesGoDepthFirstObjectFirst)
{
    EXPECT_EQ(LabelsOf(root.GetComponentsInChildren<Tagged>(true)),
              (Names{"root", "a", "a1", "b1", "b2", "b1", "c"}));
    // Of the seven labels above, "a" and "a1" drop out with the inactive branch and the second
    // "b1" with its inactive object, leaving four.
    EXPECT_EQ(LabelsOf(root.GetComponentsInChildren<Tagged>(false)), (Names{"root", "b1", "b2", "c"}));
    EXPECT_EQ(LabelsOf(root.GetComponentsInChildren<Goal>(true)), (Names{"a", "b1", "c"}));
    // The Goals on a and b1 are inactive, so the first match is the one on c. With inactive ones
    // included, a comes first.
    EXPECT_EQ(root.GetComponentInChildren<Goal>(false)->Label(), "c");
    EXPECT_EQ(root.GetComponentInChildren<Goal>(true)->Label(), "a");
    EXPECT_EQ(root.GetComponentInChildren<Tagged>()->Label(), "root");
    // A query from an inactive object without inactive ones finds nothing, not even on itself.
    EXPECT_EQ(a.GetComponentInChildren<Tagged>(false), nullptr);
    EXPECT_EQ(LabelsOf(b.GetComponents<Tagged>()), (Names{"b1", "b2"}));
}

TEST_F(SceneQueryTest, InterfaceAndParentQueries)
{
    EXPECT_EQ(c.GetComponent<ITarget>()->TargetName(), "c");
    // Matches come in the order they were added: the Goal first, then the Door.
    ASSERT_EQ(c.GetComponents<ITarget>().size(), 2u);
    EXPECT_EQ(c.GetComponents<ITarget>()[1]->TargetName(), "door");
    EXPECT_EQ(root.GetComponent<ITarget>(), nullptr);
    // The four are the Goals on a, b1 and c, plus the Door.
    EXPECT_EQ(root.GetComponentsInChildren<ITarget>(true).size(), 4u);

    // From a1 upwards: a1 itself has no target, its parent a (inactive) has one.
    EXPECT_EQ(a1.GetComponentInParent<ITarget>(true)->TargetName(), "a");
    // The parent a is passed over as inactive, and root has no target.
    EXPECT_EQ(a1.GetComponentInParent<ITarget>(false), nullptr);
    // Being active is judged in the hierarchy: a1 has its own flag on but lies under an inactive
    // parent, so the search skips it too and ends at root.
    EXPECT_EQ(a1.GetComponentInParent<Tagged>(false)->Label(), "root");
    EXPECT_EQ(a1.GetComponentInParent<Tagged>(true)->Label(), "a1");
    EXPECT_EQ(c.GetComponentInParent<Door>(), c.GetComponent<Door>());
}

TEST_F(SceneQueryTest, FindChildByNameIsDepthFirstAndIncludesInactive)
{
    // The item under a is met before the one under c, even though a is inactive.
    EXPECT_EQ(root.FindChild("item")->GetTag(), "deep");
    EXPECT_EQ(c.FindChild("item")->GetTag(), "shallow");
    EXPECT_EQ(root.FindChild("b1"), &b1);
    // Unlike the component searches, this one leaves out the object it starts from.
    EXPECT_EQ(root.FindChild("root"), nullptr);
    // Names are compared with regard to case.
    EXPECT_EQ(root.FindChild("B1"), nullptr);
}

TEST_F(SceneQueryTest, AddAndGetOrAdd)
{
    // There is none on c yet, so this call adds one and the next returns the same instance.
    auto& rect = c.GetOrAddComponent<RectTransform>();
    EXPECT_EQ(&c.GetOrAddComponent<RectTransform>(), &rect);
    EXPECT_EQ(c.GetComponents<RectTransform>().size(), 1u);
    EXPECT_EQ(rect.GetSizeDelta(), Vector2(100.0f, 100.0f));
    EXPECT_EQ(&rect.GetSceneObject(), &c);
    // A component passes such queries on to its object, so both ways give the same Door.
    EXPECT_EQ(rect.GetComponent<Door>(), c.GetComponent<Door>());
    EXPECT_EQ(rect.GetName(), "c");
}

TEST_F(SceneQueryTest, SiblingIndicesCountInactiveSiblings)
{
    EXPECT_EQ(NamesOf(root.GetChildren()), (Names{"a", "b", "c"}));
    EXPECT_EQ(a.GetSiblingIndex(), 0);
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    EXPECT_EQ(root.GetChildCount(), 3);
    EXPECT_EQ(&root.GetChild(1), &b);
    EXPECT_THROW(root.GetChild(3), ArgumentOutOfRangeException);

    c.SetAsFirstSibling();
    EXPECT_EQ(NamesOf(root.GetChildren()), (Names{"c", "a", "b"}));
    c.SetAsLastSibling();
    // The index is the final position: from a, b, c, moving a to 1 gives b, a, c.
    a.SetSiblingIndex(1);
    EXPECT_EQ(NamesOf(root.GetChildren()), (Names{"b", "a", "c"}));
    // Indices out of range are clamped instead of throwing: 99 means the end and -5 the front.
    // GetChild, by contrast, throws.
    a.SetSiblingIndex(99);
    EXPECT_EQ(NamesOf(root.GetChildren()), (Names{"b", "c", "a"}));
    a.SetSiblingIndex(-5);
    EXPECT_EQ(NamesOf(root.GetChildren()), (Names{"a", "b", "c"}));

    // A destroyed sibling is gone from the order at once.
    Destroy(a);
    EXPECT_EQ(b.GetSiblingIndex(), 0);
    EXPECT_EQ(NamesOf(root.GetChildren()), (Names{"b", "c"}));
    // Positions are counted without the destroyed sibling, so 0 puts c directly before b.
    c.SetSiblingIndex(0);
    EXPECT_EQ(NamesOf(root.GetChildren()), (Names{"c", "b"}));
    // This Step releases the destroyed sibling, and the order of the others must not shift.
    runtime.Step(0.1f);
    EXPECT_EQ(NamesOf(root.GetChildren()), (Names{"c", "b"}));
}

TEST_F(SceneQueryTest, ReparentingRejectsCyclesAndMovesToTheEnd)
{
    // The new parent is a grandchild of root, so the move would close a loop. An object as its own
    // parent is refused for the same reason.
    EXPECT_THROW(root.SetParent(&a1), ArgumentException);
    EXPECT_THROW(a.SetParent(&a), ArgumentException);
    a.SetParent(&c);
    EXPECT_EQ(NamesOf(c.GetChildren()), (Names{"item", "a"}));
    // Without a parent the object becomes a root, placed after the existing ones.
    a.SetParent(nullptr);
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(NamesOf(scenes.GetActiveScene().GetRootObjects()), (Names{"root", "a"}));
}

TEST_F(SceneQueryTest, SceneWideQueriesCoverEveryLoadedSceneAndTheKeptObjects)
{
    Scene& other = scenes.CreateScene("other");
    other.CreateObject("o").AddComponent<Goal>("other");
    auto& kept = scenes.CreateObject("kept");
    kept.AddComponent<Goal>("kept");
    kept.SetActive(false);
    scenes.KeepAcrossSceneLoads(kept);
    EXPECT_TRUE(kept.IsKeptAcrossSceneLoads());

    // Scenes are searched in the order they were created, with the kept objects last.
    EXPECT_EQ(LabelsOf(scenes.FindObjectsOfType<Goal>(true)), (Names{"a", "b1", "c", "other", "kept"}));
    EXPECT_EQ(LabelsOf(scenes.FindObjectsOfType<Goal>(false)), (Names{"c", "other"}));
    // The six are the five Goals above and the Door.
    EXPECT_EQ(scenes.FindObjectsOfType<ITarget>(true).size(), 6u);
    EXPECT_EQ(scenes.FindObjectOfType<Goal>()->Label(), "c");
    EXPECT_EQ(scenes.FindObjectOfType<Goal>(true)->Label(), "a");
    EXPECT_EQ(scenes.FindObjectOfType<RectTransform>(true), nullptr);
}

TEST_F(SceneQueryTest, RootIndicesCountOnlyTheActiveScene)
{
    auto& second = scenes.CreateObject("second");
    second.SetActive(false);
    auto& kept = scenes.CreateObject("kept");
    scenes.KeepAcrossSceneLoads(kept);
    auto& elsewhere = scenes.CreateScene("other").CreateObject("elsewhere");

    EXPECT_EQ(scenes.GetActiveSceneRootIndex(root), 0);
    // The inactive root still takes up an index.
    EXPECT_EQ(scenes.GetActiveSceneRootIndex(second), 1);
    EXPECT_EQ(scenes.GetActiveSceneRootIndex(kept), -1);
    EXPECT_EQ(scenes.GetActiveSceneRootIndex(elsewhere), -1);
    // A child has no root index, even in the active scene, so it gets -1 like the roots of other
    // scenes.
    EXPECT_EQ(scenes.GetActiveSceneRootIndex(b), -1);
    EXPECT_EQ(elsewhere.GetScene()->GetName(), "other");

    // Only a root can be kept, and b still has a parent.
    EXPECT_THROW(scenes.KeepAcrossSceneLoads(b), InvalidOperationException);
    // Moving under an object of another scene moves the subtree into that scene.
    b.SetParent(&elsewhere);
    EXPECT_EQ(b1.GetScene(), elsewhere.GetScene());
}

}  // namespace
}  // namespace Engine
