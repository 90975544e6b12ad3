/*
 * Drives a shader hole on a sprite's material. Initialize must find the renderer first, because
 * the material it stores is what Play needs before it does anything. Play fixes the hole's centre
 * once, then starts a coroutine that widens the hole each frame and finally deactivates the
 * object.
 */
#include "game/entities/EnvironmentalBackground.h"

#include "engine/Runtime.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/tasks/LoopAwaitables.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"

namespace Quorvane::Entities
{

void EnvironmentalBackground::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &EnvironmentalBackground::EnvironmentalBackgroundConstruct);
}

void EnvironmentalBackground::EnvironmentalBackgroundConstruct(
    std::shared_ptr<Engine::Application> application)
{
    _application = std::move(application);
}

void EnvironmentalBackground::Initialize()
{
    _spriteRenderer = Engine::Ref<Engine::SpriteRenderer>(
        GetSceneObject().GetComponentInChildren<Engine::SpriteRenderer>(true));
    if (_spriteRenderer.Get() == nullptr)
    {
        Logging::Log::Error("EnvironmentalBackground has no sprite renderer: " +
                            Core::Extensions::SceneObjectExtensions::GetScenePath(GetSceneObject()));
        return;
    }
    _material = _spriteRenderer.Get()->GetMaterial();
    _material->SetFloat("_Width", 0.0f);
}

void EnvironmentalBackground::Play(const Engine::Vector3& position)
{
    // Null until Initialize has found a sprite renderer, so a background without one ignores the
    // call.
    if (_material == nullptr)
    {
        return;
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera != nullptr && _application != nullptr)
    {
        const Engine::PixelSize screen{_application->GetScreenWidth(), _application->GetScreenHeight()};
        const Engine::Vector3 point = camera->WorldToScreenPoint(position, screen);
        // Pixels become fractions of the screen: a point at x 960 on a 1920 wide screen gives 0.5.
        _material->SetVector("_Hole1", {point.X / static_cast<float>(screen.Width),
                                        point.Y / static_cast<float>(screen.Height), 0.0f, 0.0f});
    }
    Run([this](Engine::CancellationToken token) { return Open(token); }).Forget();
}

Engine::Task<void> EnvironmentalBackground::Open(Engine::CancellationToken token)
{
    float timeLeft = ActionTimeInSeconds;
    while (timeLeft > 0.0f)
    {
        if (GetSceneObject().IsDestroyed())
        {
            co_return;
        }
        // With 2 seconds authored, the width is 0 on the first pass, 0.6 with one second left, and
        // nears 1.2 at the end. A duration of zero skips the loop, so this never divides by zero.
        SetWidth((1.0f - timeLeft / ActionTimeInSeconds) * 1.2f);
        timeLeft -= Engine::Runtime::Current().GetLoop().Time().DeltaTime;
        co_await Engine::NextFrame(token);
    }
    GetSceneObject().SetActive(false);
}

void EnvironmentalBackground::SetWidth(float width)
{
    _material->SetFloat("_Width", width);
    // Height follows width at a fixed ratio: a width of 1.2 gives a height of 1.5.
    _material->SetFloat("_Height", width * 1.25f);
}

}  // namespace Quorvane::Entities
