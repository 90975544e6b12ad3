#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Engine
{

// The shaders one runtime knows, found by name, and the default sprite material. One built-in
// shader is always there: "Sprites/Default", declaring "_Color" (white). The asset system adds the
// content's shaders (".shader" files) when it is initialised, so from then on game code finds them
// by name without loading anything; a test defines its own. Owned by the Runtime. Main thread only.
class ShaderLibrary
{
public:
    static constexpr std::string_view DefaultSpriteShaderName = "Sprites/Default";
    static constexpr std::string_view DefaultSpriteMaterialName = "Sprites-Default";

    ShaderLibrary();
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    // Adds `shader`, replacing one of the same name (materials that took on the old one keep what
    // they took). A null shader is an ArgumentNullException.
    void Define(std::shared_ptr<const Shader> shader);
    // The shader named exactly `name`; null when there is none.
    std::shared_ptr<const Shader> Find(std::string_view name) const;

    // The material of the built-in sprite shader that every sprite renderer of this runtime draws
    // with while it is given no other. One material shared by all of them, as any shared material
    // is: changing it changes every such renderer, and Renderer::GetMaterial gives a renderer a copy
    // of its own.
    const std::shared_ptr<Material>& GetDefaultSpriteMaterial() const { return _defaultSpriteMaterial; }

private:
    std::map<std::string, std::shared_ptr<const Shader>, std::less<>> _shaders;
    std::shared_ptr<Material> _defaultSpriteMaterial;
};

}  // namespace Engine
