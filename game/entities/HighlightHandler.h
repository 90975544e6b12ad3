#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProperties.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Cancellation.h"

namespace Quorvane::Entities::StateController::States
{

// Makes a state's object flash white when the player taps it. Made by the state's injection and
// disposed with the state.
//
// At construction it takes every renderer on the target and its descendants (depth first,
// inactive ones included) except those on objects tagged "EditorModeOnly", and gives each that
// can flash a material of its own, so a flash never reaches another object sharing the material:
//   - a material with the colour "_Black": an instance of it;
//   - else a sprite renderer: an instance drawn with "Sprites/Extended";
//   - else a mesh renderer of a skeleton: an instance drawn with the skeleton tint shader;
//   - any other renderer is left as it is and never flashes.
// Renderers are held weakly; one destroyed meanwhile is passed over. Main thread only.
class HighlightHandler final : public Engine::IDisposable
{
public:
    static constexpr std::string_view EditorModeOnlyTag = "EditorModeOnly";
    static constexpr std::string_view BlackProperty = "_Black";
    static constexpr float ToWhiteSeconds = 0.15f;
    static constexpr float ToBlackSeconds = 0.3f;

    explicit HighlightHandler(Engine::SceneObject& target);

    // Flashes every renderer whose material has "_Black": its "_Black" colour, read from and
    // written to the renderer's property block at every step, goes to white in 0.15 s and back to
    // black in 0.3 s (the tweens' default ease), and is set black once more when that completes.
    // The flashes run on their own; a new Punch leaves running ones going, so the later one's
    // values win while both run. After Dispose a Punch does nothing.
    void Punch();

    // Stops every running flash where it stands. A second call does nothing more.
    void Dispose() override;

    // The target's scene path, for messages.
    const std::string& GetName() const { return _name; }

private:
    std::vector<Engine::Ref<Engine::Renderer>> _renderers;
    // Per renderer: the id of "_Black" when its material has it, else none.
    std::vector<Engine::ShaderPropertyId> _propertyNames;
    Engine::CancellationTokenSource _cancellationTokenSource;
    std::string _name;
};

}  // namespace Quorvane::Entities::StateController::States
