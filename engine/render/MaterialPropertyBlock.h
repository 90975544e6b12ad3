#pragma once

#include "engine/render/ShaderProperties.h"

namespace Engine
{

// Property values that override a renderer's material for that renderer alone, without making a
// material instance (a tint flash, a radial fill amount). A plain value: Renderer::GetPropertyBlock
// copies the renderer's block out and SetPropertyBlock copies one in, so the usual pattern is get,
// change, set. Reading a property the block does not hold gives the type's default.
class MaterialPropertyBlock : public ShaderProperties
{
};

}  // namespace Engine
