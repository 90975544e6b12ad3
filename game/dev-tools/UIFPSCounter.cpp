/*
 * Creates the frame-rate counter from its template on first use, then switches that same instance
 * between its modes.
 */
#include "game/dev-tools/UIFPSCounter.h"

#include <utility>

#include "engine/content/ContentBuilder.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneManager.h"

namespace Quorvane::UI
{

UIFPSCounter::UIFPSCounter(const FPSCounterTemplate& counterTemplate) : _template(counterTemplate.Template) {}

void UIFPSCounter::Install(Engine::DI::ContainerBuilder& builder, FPSCounterTemplate counterTemplate)
{
    builder.Register<UIFPSCounter>().AsSelf().WithParameter(std::move(counterTemplate));
}

void UIFPSCounter::Toggle(bool enabled)
{
    if (!enabled && !_counter)
    {
        return;
    }
    // Creation comes before `_enabled` is set, so when it throws, IsEnabled keeps its former
    // answer.
    FrameRateCounter& counter = _counter ? *_counter : CreateCounter();
    _enabled = enabled;
    counter.SetMode(enabled ? FrameRateCounter::EMode::Normal : FrameRateCounter::EMode::Disabled);
}

FrameRateCounter& UIFPSCounter::CreateCounter()
{
    if (_template == nullptr)
    {
        throw Engine::InvalidOperationException("The frame-rate counter has no template");
    }
    Engine::SceneObject& instance = Engine::Content::Instantiate(*_template);
    auto* counter = instance.GetComponentInChildren<FrameRateCounter>(true);
    if (counter == nullptr)
    {
        // The instance is already in the scene, so it must be destroyed before the throw or it
        // would stay there unowned.
        Engine::Destroy(instance);
        throw Engine::InvalidOperationException(
            "The frame-rate counter template carries no FrameRateCounter");
    }
    // Without this the counter would go away with the scene it was made in.
    instance.GetSceneManager().KeepAcrossSceneLoads(instance);
    _counter = counter;
    return *counter;
}

}  // namespace Quorvane::UI
