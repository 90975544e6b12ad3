#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/core/CoreObject.h"
#include "game/ui/level/IProgressBarProvider.h"
#include "game/ui/level/OverlayAssetRefs.h"

namespace Quorvane::UI::CoreGame
{

// The progress bars over the world: one per provider, from its creation until its removal or the
// provider's dispose signal. This first version draws no bar yet: headless, it keeps the live bars
// with their kinds, step counts and providers, so that callers and tests can see which bars would
// show. One instance per level scope; main thread only.
class UIProgressBarService final : public Core::CoreObject
{
public:
    // Makes the bars' views.
    class ProgressBarFactory final
    {
    public:
        // The level layout's record of the bars' look.
        struct Settings
        {
            // The bar's view.
            OverlayTemplateRef Template;
        };
    };

    // The kind of a bar. Stored as a 32-bit integer.
    enum class EProgressBarType : std::int32_t
    {
        Round = 0,
        Horizontal = 1,
        Tapable = 2,
    };

    // One bar, from its creation to its removal.
    class ProgressBarController
    {
    public:
        ProgressBarController(EProgressBarType type, int steps,
                              std::shared_ptr<IProgressBarProvider> provider);
        ProgressBarController(const ProgressBarController&) = delete;
        ProgressBarController& operator=(const ProgressBarController&) = delete;
        // Ends the wait for the provider's dispose signal, as the bar's removal does.
        ~ProgressBarController();

        EProgressBarType GetType() const { return _type; }
        // The provider's step count when the bar was made.
        int GetSteps() const { return _steps; }
        // What the bar shows; none once the bar is removed.
        const std::shared_ptr<IProgressBarProvider>& GetProvider() const { return _provider; }
        bool IsLive() const { return _provider != nullptr; }

    private:
        friend class UIProgressBarService;

        // Ends the wait for the dispose signal and lets the provider go; a second call does nothing.
        void Despawn();

        EProgressBarType _type;
        int _steps;
        std::shared_ptr<IProgressBarProvider> _provider;
        Engine::DisposablePtr _disposeSubscription;
    };

    UIProgressBarService() = default;
    // Removes the bars still live, so that no dispose signal reaches a service that is gone.
    ~UIProgressBarService() override;

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // A bar of kind `type` showing `provider`, live until one of the removals below or the first
    // value of the provider's OnDispose. Throws ArgumentNullException for no provider,
    // ArgumentOutOfRangeException for a kind outside the enumeration and DuplicateKeyException
    // when the provider has a live bar already: a provider owns at most one bar.
    std::shared_ptr<ProgressBarController> Create(std::shared_ptr<IProgressBarProvider> provider,
                                                  EProgressBarType type);
    // Removes the provider's bar; nothing when it has none.
    void Remove(const IProgressBarProvider& provider);
    // Removes the bar; nothing when it is no longer live.
    void Remove(const ProgressBarController& bar);

    // The live bars, oldest first.
    const std::vector<std::shared_ptr<ProgressBarController>>& GetBars() const { return _bars; }

    // Removes every live bar, then ends the service.
    void Dispose() override;

private:
    // Removes the first live bar that `match` accepts, if any.
    void RemoveWhere(const std::function<bool(const ProgressBarController&)>& match);
    void RemoveAll();

    std::vector<std::shared_ptr<ProgressBarController>> _bars;
};

}  // namespace Quorvane::UI::CoreGame
