#pragma once

#include <memory>

#include "engine/di/EntryPoints.h"
#include "engine/di/IInjectable.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "game/entities/EnvironmentEffect.h"

namespace Quorvane::Entities
{

// A background that opens a growing hole where the ground was cleaned. It draws through the first
// sprite renderer on its object or under it, with that renderer's own material instance, whose
// shader has the floats "_Width" and "_Height" (the hole's size) and the vector "_Hole1" (the
// hole's centre on the screen, as fractions of the screen's width and height). The opening ends
// with the effect's object deactivated, so the background plays once.
class EnvironmentalBackground final : public EnvironmentEffect,
                                      public Engine::DI::IInjectable,
                                      public Engine::DI::IInitializable
{
public:
    // Authored: how long the hole takes to open, in seconds.
    float ActionTimeInSeconds = 2.0f;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void EnvironmentalBackgroundConstruct(std::shared_ptr<Engine::Application> application);

    // Takes the renderer's material instance and closes the hole. Without a sprite renderer the
    // error is logged with the scene path, and the background never plays.
    void Initialize() override;

    // Centres the hole on `position` as the main camera shows it (the centre stays where it was
    // without a main camera) and opens it over ActionTimeInSeconds, frame by frame, until the
    // object is destroyed.
    void Play(const Engine::Vector3& position) override;

private:
    Engine::Task<void> Open(Engine::CancellationToken token);
    void SetWidth(float width);

    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
    std::shared_ptr<Engine::Material> _material;
    std::shared_ptr<Engine::Application> _application;
};

}  // namespace Quorvane::Entities
