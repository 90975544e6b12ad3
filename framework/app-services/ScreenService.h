#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/platform/Application.h"
#include "engine/streams/Subject.h"

namespace Quorvane::Core::Services
{

// Signals each change of the screen size (rotation, a resized window), seen at the container's
// tick. Whatever fits itself to the screen (the level camera, fog of war, progress bars)
// subscribes. Root-scope singleton; main thread only.
class ScreenService : public Engine::DI::IInitializable, public Engine::DI::ITickable
{
public:
    // A signal without payload.
    struct Unit
    {
    };

    using Dependencies = Engine::DI::Deps<Engine::Application>;
    explicit ScreenService(std::shared_ptr<Engine::Application> application);

    static void Install(Engine::DI::ContainerBuilder& builder);

    // Takes the current size and signals once.
    void Initialize() override;
    // Signals when the width or height differs from the last one seen.
    void Tick() override;

    const Engine::IObservable<Unit>& OnScreenSizeChanged() const { return _onScreenSizeChanged; }

private:
    void Store();

    std::shared_ptr<Engine::Application> _application;
    int _width = 0;
    int _height = 0;
    Engine::Subject<Unit> _onScreenSizeChanged;
};

}  // namespace Quorvane::Core::Services
