#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ComponentTypes.h"
#include "engine/content/ContentModel.h"
#include "engine/content/ContentParser.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/common/TypeModule.h"
#include "game/scopes/GameTypes.h"
#include "tests/engine/ui/UITestSupport.h"

namespace Quorvane::UI::Testing
{

// A canvas with the game's content types, and buttons that the fixture's taps reach.
class WidgetFixture : public Engine::UI::Testing::UIFixture
{
protected:
    WidgetFixture() { RegisterGameTypes(types); }

    // A button covering `area` of the canvas.
    Engine::UI::Button& MakeButton(const std::string& name, Engine::Rect area)
    {
        return MakeImage(canvas, name, area).GetSceneObject().AddComponent<Engine::UI::Button>();
    }

    // A template read from `json` with the game's types; fails the test on a content error.
    Engine::Content::Template ParseTemplate(std::string_view json)
    {
        std::vector<Engine::Content::ContentError> errors;
        Engine::Content::ParsedContent parsed =
            Engine::Content::ContentParser(types, "Tests/Widget.template", errors).ParseTemplate(json);
        for (const Engine::Content::ContentError& error : errors)
        {
            ADD_FAILURE() << error.ToString();
        }
        return Engine::Content::Template(std::move(parsed.Document));
    }

    Engine::Data::TypeRegistry registry{Quorvane::Common::TypeModuleName};
    Engine::Content::ComponentTypes types{registry};
    Engine::UI::Canvas& canvas = MakeCanvas("canvas");
};

}  // namespace Quorvane::UI::Testing
