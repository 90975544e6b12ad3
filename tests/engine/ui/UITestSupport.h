#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace Engine::UI::Testing
{

// Colours compared channel by channel, alpha included, within float noise.
inline void ExpectColor(Color actual, Color expected)
{
    EXPECT_NEAR(actual.R, expected.R, 1e-4f);
    EXPECT_NEAR(actual.G, expected.G, 1e-4f);
    EXPECT_NEAR(actual.B, expected.B, 1e-4f);
    EXPECT_NEAR(actual.A, expected.A, 1e-4f);
}

// A runtime with an event system and helpers that build overlay canvases on a 1000 x 500 screen,
// where world positions are screen pixels.
class UIFixture : public ::testing::Test
{
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    Runtime runtime;
    SceneManager& scenes = runtime.GetSceneManager();
    EventSystem& events = scenes.CreateObject("event-system").AddComponent<EventSystem>();

    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0)
    {
        auto& canvas = scenes.CreateObject(name).AddComponent<Canvas>();
        canvas.SetScreenSize({1000.0f, 500.0f});
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A child of `parent` whose rectangle covers `area`, measured from the parent rectangle's
    // bottom-left corner.
    static RectTransform& MakeRect(SceneObject& parent, const std::string& name, Rect area)
    {
        auto& rect = parent.CreateChild(name).AddComponent<RectTransform>();
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta(area.Size());
        rect.SetAnchoredPosition(area.Position());
        return rect;
    }

    static Image& MakeImage(SceneObject& parent, const std::string& name, Rect area)
    {
        return MakeRect(parent, name, area).GetSceneObject().AddComponent<Image>();
    }
    static Image& MakeImage(Canvas& canvas, const std::string& name, Rect area)
    {
        return MakeImage(canvas.GetSceneObject(), name, area);
    }

    // Names of the objects hit at `point`, topmost first.
    std::vector<std::string> HitNames(Vector2 point) const
    {
        std::vector<std::string> names;
        for (const RaycastResult& hit : events.RaycastAll(point))
        {
            names.push_back(hit.Object->GetName());
        }
        return names;
    }

    // A press and release at `point`, a frame apart.
    void Tap(Vector2 point)
    {
        events.ProcessPointer(point, true);
        runtime.Step(Frame);
        events.ProcessPointer(point, false);
        runtime.Step(Frame);
    }
};

}  // namespace Engine::UI::Testing
