#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Quorvane::Entities::StateController::States
{

// Sets the transparency of a state's object: its sprites and its skeletal meshes (the fades of
// the animated state). Made by the state's injection and disposed with the state.
//
// At construction it takes every sprite renderer and every mesh renderer on the target and its
// descendants (depth first, inactive ones included), and gives each mesh renderer that can fade a
// material of its own, so a fade never reaches another object sharing the material: a material
// with "_Color" gets an instance of it; else a skeleton's mesh gets an instance drawn with the
// skeleton tint shader; any other mesh is left as it is and ignores SetAlpha. Renderers are held
// weakly; one destroyed meanwhile is passed over. Main thread only.
class OpacityHandler final : public Engine::IDisposable
{
public:
    static constexpr std::string_view ColorProperty = "_Color";

    explicit OpacityHandler(Engine::SceneObject& target);

    // At once: every sprite renderer keeps its colour with alpha `alpha`; every mesh renderer that
    // can fade gets the colour (1, 1, 1, alpha) for "_Color" in its property block. After Dispose
    // it changes nothing.
    void SetAlpha(float alpha);

    // Lets the renderers go. A second call does nothing more.
    void Dispose() override;

private:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _spriteRenderers;
    std::vector<Engine::Ref<Engine::MeshRenderer>> _renderers;
    // Per mesh renderer: the id of "_Color" when its material has it, else none.
    std::vector<Engine::ShaderPropertyId> _propertyNames;
    std::string _name;
};

}  // namespace Quorvane::Entities::StateController::States
