/*
 * Runs the content validator over small sets of files held in memory and compares its whole
 * report, texts and order included, with the expected one. The validator works on the storage
 * directly, so no asset system is started; the fixture supplies only the types and a scene
 * manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/ContentValidator.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace Engine::Assets::Testing
{
namespace
{

// Adds the engine's own types to the sample ones, so that both can be resolved in the files.
class ContentValidationTest : public AssetSystemTest
{
protected:
    ContentValidationTest() { RegisterEngineTypes(_types); }

    // Returns the errors as a list, so one run can report many faults; a load would end with a
    // single exception.
    std::vector<Content::ContentError> Validate(IContentStorage& storage)
    {
        return ValidateContent(storage, _types, Scenes());
    }
};

// One set of files with a fault in most of them, to show that the validator goes on after an
// error, even within one file: Looks/Bad.mat alone gives three.
TEST_F(ContentValidationTest, ReportsEachErrorWithItsFileAndPath)
{
    // "Levels/" is a valid label entry because files lie under that prefix, so only index 1 is
    // reported. Parts/Good.template is sound and must not appear.
    MemoryStorage storage({
        {"catalogue.json",
         R"({"labels": {"Level": ["Levels/", "Missing.png"]}, "pivots": {"Levels/A.scene": [0, 0]}})"},
        {"notes.txt", "stray"},
        {"Levels/A.scene", R"({"objects": [
            {"name": "Root", "components": [{"$type": "Samples.Pointer", "Target": "Nope"}]},
            {"template": "Parts/Loop.template"}]})"},
        {"Parts/Loop.template", R"({"children": [{"template": "Parts/Loop.template"}]})"},
        {"Parts/Good.template", R"({"components": [{"$type": "Samples.Counter", "Step": 2}]})"},
        {"Data/Goals.asset",
         R"({"$type": "Samples.GoalsInfo", "Count": [1], "Sprites": [{"$asset": "X.png"}]})"},
        {"Sounds/Bad.wav", "RIFF"},
        {"Looks/Bad.mat", R"({"Shader": "Glow", "Properties": {"_Tint": "red", "_Hole": {"X": 1, "W": "no"}},
            "Extra": 1})"},
        {"Looks/Nameless.mat", R"({"Properties": {"_Alpha": 0.5}})"},
        {"Shaders/A.shader", R"({"Name": "Glow", "Properties": {"_Black": {"R": 0}}})"},
        {"Shaders/B.shader", R"({"Name": "Glow"})"},
    });
    std::vector<std::string> found;
    for (const Content::ContentError& error : Validate(storage))
    {
        found.push_back(error.ToString());
    }

    // The target 'Nope' and the member 'Count' are absent here, because their files hold or reach
    // a broken reference, which is reported instead. The next test has both mistakes without
    // broken references, and there they are reported.
    const std::vector<std::string> expected = {
        "catalogue.json at labels.Level[1]: No asset matches 'Missing.png'",
        "catalogue.json at pivots.Levels/A.scene: 'Levels/A.scene' is no sprite of the content",
        "notes.txt: The file is no asset: its ending is none of .scene, .template, .asset, .png, .wav, "
        ".strings, .json, .mat, .shader",
        "Shaders/B.shader at Name: The shader 'Glow' is defined in 'Shaders/A.shader' already",
        "Data/Goals.asset at Sprites[0]: No asset at address 'X.png'",
        "Parts/Loop.template at children[0].template: 'Parts/Loop.template' depends on this asset in turn",
        "Looks/Bad.mat at Properties._Tint: A property is a number, a colour {R, G, B, A} or a vector "
        "{X, Y, Z, W}",
        "Looks/Bad.mat at Properties._Hole: A channel is a number",
        "Looks/Bad.mat at Extra: Unknown member 'Extra'",
        "Looks/Nameless.mat at Shader: A material names its shader in \"Shader\"",
        "Sounds/Bad.wav: The file is not a WAV sound",
    };
    EXPECT_EQ(found, expected);
}

// The references between these files hold, so the validator gets as far as filling in the fields,
// where mistakes in their values come to light.
TEST_F(ContentValidationTest, BuildsScenesToFindFieldErrors)
{
    // One component has two wrong fields and both must be reported. The "." stands for the object
    // itself, and Root has no Samples.Counter.
    MemoryStorage storage({
        {"A.scene", R"({"objects": [{"name": "Root", "components": [
            {"$type": "Samples.Pointer", "Target": "Nope", "Counter": "."}]}]})"},
        {"B.asset", R"({"$type": "Samples.GoalsInfo", "Count": [1]})"},
    });
    std::vector<std::string> found;
    for (const Content::ContentError& error : Validate(storage))
    {
        found.push_back(error.ToString());
    }
    const std::vector<std::string> expected = {
        "A.scene at objects[0].components[0].Target: No child named 'Nope' under 'Root'",
        "A.scene at objects[0].components[0].Counter: 'Root' has no component Samples.Counter",
        "B.asset at Count: Unknown member 'Count' of Samples.GoalsInfo",
    };
    EXPECT_EQ(found, expected);
}

// The scene uses the template twice, but the mistake lies in the template's own file. It must be
// reported once, with a path inside that file and not inside the scene.
TEST_F(ContentValidationTest, ANestedTemplatesFieldErrorIsReportedOnceAtTheTemplate)
{
    MemoryStorage storage({
        {"A.scene", R"({"objects": [{"template": "T.template"}, {"template": "T.template"}]})"},
        {"T.template", R"({"components": [{"$type": "Samples.Pointer", "Target": "Nope"}]})"},
    });
    std::vector<std::string> found;
    for (const Content::ContentError& error : Validate(storage))
    {
        found.push_back(error.ToString());
    }
    // The template gives no name, so its object appears in the message as 'T', after the file.
    EXPECT_EQ(found, std::vector<std::string>{
                         "T.template at components[0].Target: No child named 'Nope' under 'T'"});
}

}  // namespace
}  // namespace Engine::Assets::Testing
