/*
 * Feeds two streams from one button: the plain clicks, and a gated one that OnEnable arms and the
 * first click disarms. Initialize has to run before either carries anything.
 */
#include "game/ui/common/ButtonView.h"

#include "engine/core/Exceptions.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/ui/common/ButtonClicks.h"

namespace Quorvane::UI::Common
{

using Core::Extensions::ComponentExtensions;

// A subscription made to this placeholder stays silent even after Initialize, which replaces the
// stream.
ButtonView::ButtonView()
    : _onClick([](const Engine::Observer<Engine::Unit>&) { return Engine::Disposable::Empty(); })
{
}

void ButtonView::Initialize()
{
    auto* button = ComponentExtensions::Q1<Engine::UI::Button>(*this);
    if (button == nullptr)
    {
        throw Engine::InvalidOperationException("The button view on '" + GetName() + "' has no button");
    }
    _onClick = ClickStream(*button);
    RegisterDisposable(_onClick.Subscribe([this](Engine::Unit) { HandleClick(); }));
}

void ButtonView::OnEnable()
{
    _onClickAfterEnableShouldFire = true;
}

void ButtonView::HandleClick()
{
    if (!_onClickAfterEnableShouldFire)
    {
        return;
    }
    // Cleared before publishing, so a listener that re-enables the view leaves it armed for the
    // next click.
    _onClickAfterEnableShouldFire = false;
    _onClickOnceAfterEnable.OnNext(Engine::Unit{});
}

}  // namespace Quorvane::UI::Common
