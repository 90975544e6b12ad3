/*
 * Exercises a UI document that is built from JSON text: finding elements, sending events up the
 * tree, and coping with descriptions that are wrong. The fixture loads the same small window
 * before each test, and the tests then work from the document's root element. That root is fetched
 * once, before the first load, so the tests rely on later loads refilling the same root object.
 * Callbacks append to one shared list of strings, which shows both what ran and in which order.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/document/TextElements.h"
#include "engine/ui/document/UIDocument.h"

namespace Engine::UI::Document
{
namespace
{

// The name "ok" occurs twice: on a Label directly under the root and on a Button inside "row".
// Lookups must therefore tell them apart by type or by tree order. The row has display "none", yet
// queries and events still reach it and its children.
constexpr const char* Window = R"({
  "name": "window",
  "children": [
    {"type": "Label", "name": "ok", "classes": ["hint"], "text": "Press OK"},
    {"name": "row", "classes": ["row"], "style": {"display": "none", "opacity": 0.5, "scale": [2, 0.5]},
     "children": [
       {"type": "Button", "name": "ok", "classes": ["btn"], "text": "OK",
        "children": [{"type": "Label", "name": "ok-caption", "text": "OK"}]},
       {"type": "Button", "name": "cancel", "classes": ["btn", "danger"], "text": "Cancel"}
     ]}
  ]
})";

class UIDocumentTest : public ::testing::Test
{
protected:
    Runtime runtime;
    // Members are initialised in declaration order, so the runtime has to stand before the
    // document, and the document before its root.
    UIDocument& document = runtime.GetSceneManager().CreateObject("hud").AddComponent<UIDocument>();
    VisualElement& root = document.GetRootVisualElement();
    std::vector<std::string> calls;

    void SetUp() override { document.LoadFromJson(Window); }
};

TEST_F(UIDocumentTest, QueriesFindByNameTypeAndClass)
{
    EXPECT_EQ(root.GetName(), "window");
    ASSERT_EQ(root.GetChildCount(), 2);

    auto* label = root.Q<Label>("ok");
    ASSERT_NE(label, nullptr);
    // Without a type the first match in tree order wins: the label comes before the row that holds
    // the button.
    EXPECT_EQ(root.Q("ok"), label);
    EXPECT_EQ(label->GetText(), "Press OK");
    auto* ok = root.Q<Button>("ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetText(), "OK");
    EXPECT_EQ(root.Q<Button>("missing"), nullptr);
    // An empty name sets no condition on the name. The class "btn" sits only on buttons, so asking
    // for a Label that has it finds nothing.
    EXPECT_EQ(root.Q<Label>({}, "btn"), nullptr);

    auto* cancel = root.Q<Button>("cancel");
    EXPECT_EQ(root.Query<Button>({}, "btn"), (std::vector<Button*>{ok, cancel}));
    EXPECT_EQ(root.Query({}, "danger"), (std::vector<VisualElement*>{cancel}));
    // One label is a child of the root, the other is the caption three levels down inside the
    // button, so the search covers the whole subtree.
    EXPECT_EQ(root.Query<Label>().size(), 2u);
    // The element a query starts from can itself be a match.
    EXPECT_EQ(root.Q("window"), &root);

    const Style& style = root.Q("row")->GetStyle();
    EXPECT_EQ(style.Display, EDisplayStyle::None);
    EXPECT_FLOAT_EQ(style.Opacity, 0.5f);
    EXPECT_EQ(style.Scale, Vector2(2, 0.5f));

    // Reordering children changes what queries meet first.
    root.Insert(0, root.ElementAt(1).shared_from_this());
    // The root's children went from label, row to row, label, so the button is now met before the
    // label of the same name.
    EXPECT_EQ(root.Q("ok"), ok);
}

TEST_F(UIDocumentTest, ClickEventsBubbleToCallbacksUntilUnregisteredOrStopped)
{
    auto& ok = *root.Q<Button>("ok");
    VisualElement& row = *root.Q("row");
    ok.Clicked().AddListener([&] { calls.push_back("clicked"); });
    // The id is kept because it is the only thing UnregisterCallback is given to find the callback
    // again.
    const CallbackId rowClick = row.RegisterCallback<ClickEvent>(
        [&](ClickEvent& click)
        {
            EXPECT_EQ(click.GetCurrentTarget(), &row);
            calls.push_back("row:" + click.GetTarget()->GetName());
        });

    // A click on the caption inside the button is a click on the button.
    ClickEvent click;
    // The event climbs from caption to button to row, so the button's listener runs before the
    // row's callback. The target stays the caption all the way, while the current target is the
    // element whose callback is running.
    root.Q("ok-caption")->SendEvent(click);
    EXPECT_EQ(calls, (std::vector<std::string>{"clicked", "row:ok-caption"}));

    calls.clear();
    row.UnregisterCallback(rowClick);
    ClickEvent again;
    ok.SendEvent(again);
    EXPECT_EQ(calls, (std::vector<std::string>{"clicked"}));

    // Only callbacks for the event's own type run, and stopping ends the bubbling.
    struct CloseRequested final : EventBase
    {
    };
    calls.clear();
    row.RegisterCallback<CloseRequested>([&](CloseRequested&) { calls.push_back("row:close"); });
    root.RegisterCallback<CloseRequested>([&](CloseRequested&) { calls.push_back("root:close"); });
    ok.RegisterCallback<CloseRequested>(
        [&](CloseRequested& close)
        {
            calls.push_back("ok:close");
            close.StopPropagation();
        });
    CloseRequested fromCancel;
    // Neither "cancel" nor any listener on it handles this event, so it climbs through the row to
    // the root and adds the first two entries. The one sent from "ok" stops there and adds only
    // the third.
    root.Q("cancel")->SendEvent(fromCancel);
    CloseRequested fromOk;
    ok.SendEvent(fromOk);
    EXPECT_EQ(calls, (std::vector<std::string>{"row:close", "root:close", "ok:close"}));
}

TEST_F(UIDocumentTest, BadDescriptionsAreLoggedAndSkipped)
{
    ScopedLogCapture capture;
    document.LoadFromJson(R"({"children": [
        {"type": "Slider", "name": "volume"},
        {"name": 3, "classes": ["a", 1], "text": "no text here", "style": {"opacity": "high"}},
        7,
        {"type": "Label", "name": "kept", "colour": "red"}
    ]})");
    // The bare number 7 yields no element, while the unknown type "Slider" still yields one: four
    // entries become three children.
    EXPECT_EQ(root.GetChildCount(), 3);
    ASSERT_NE(root.Q("volume"), nullptr);
    // Inside a faulty element only the faulty values are dropped: class "a" stays without the 1,
    // and the opacity keeps its default.
    EXPECT_EQ(root.ElementAt(1).GetClasses(), (std::vector<std::string>{"a"}));
    EXPECT_FLOAT_EQ(root.ElementAt(1).GetStyle().Opacity, 1.0f);
    EXPECT_NE(root.Q<Label>("kept"), nullptr);
    // Paths count positions in the JSON array, not the resulting children: "kept" ends up as the
    // third child but is reported as children[3].
    for (const char* path : {"root.children[0].type", "root.children[1].name", "root.children[1].classes[1]",
                             "root.children[1].text", "root.children[1].style.opacity", "root.children[2]",
                             "root.children[3].colour"})
    {
        EXPECT_TRUE(capture->Contains(ELogLevel::Warning, path)) << path;
    }

    // Text that cannot be parsed leaves an empty, nameless root and not the content of the load
    // before.
    document.LoadFromJson("{not json");
    EXPECT_EQ(root.GetChildCount(), 0);
    EXPECT_EQ(root.GetName(), "");
    EXPECT_EQ(capture->Count(ELogLevel::Error, "not a JSON object"), 1);

    // Nesting deeper than the limit is cut off there.
    const int levels = UIDocument::MaxDepth + 5;
    std::string deep;
    // Each turn opens one object holding one child, so the innermost "{}" lies five levels below
    // the deepest one allowed.
    for (int i = 0; i < levels; ++i)
    {
        deep += R"({"children": [)";
    }
    deep += "{}";
    for (int i = 0; i < levels; ++i)
    {
        deep += "]}";
    }
    document.LoadFromJson(deep);
    int depth = 0;
    // Walks down the first children from the root, which counts as depth 0, so the number of steps
    // is the depth of the deepest element kept.
    for (const VisualElement* element = &root; element->GetChildCount() > 0; element = &element->ElementAt(0))
    {
        ++depth;
    }
    EXPECT_EQ(depth, UIDocument::MaxDepth);
    // Five levels are too deep but one warning is logged, since nothing below the first cut is
    // visited.
    EXPECT_EQ(capture->Count(ELogLevel::Warning, "nested too deep"), 1);
}

}  // namespace
}  // namespace Engine::UI::Document
