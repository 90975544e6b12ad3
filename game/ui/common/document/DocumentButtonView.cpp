/*
 * Turns a named button of a UIDocument into a stream of clicks. Initialize only builds the stream;
 * the document and the button are looked up when someone subscribes, through FindButton. OnClick
 * therefore needs Initialize to have run, but the document needs to hold the button only by the
 * time of the subscription.
 */
#include "game/ui/common/document/DocumentButtonView.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/Ref.h"
#include "engine/ui/document/UIDocument.h"
#include "game/ui/common/document/DocumentExtensions.h"

namespace Quorvane::UI::Common
{

using Engine::UI::Document::Button;
using Engine::UI::Document::ClickEvent;

void DocumentButtonView::Initialize()
{
    // The stream holds a Ref and not a bare this, since a copy of the stream can outlive the view;
    // the check below then throws instead of reaching a destroyed object.
    _onClick.emplace(
        [view = Engine::Ref<DocumentButtonView>(this)](Engine::Observer<Engine::Unit> observer)
        {
            const DocumentButtonView* self = view.Get();
            if (self == nullptr)
            {
                throw Engine::InvalidOperationException("The document button view is gone");
            }
            return DocumentExtensions::AsObservable<ClickEvent>(self->FindButton())
                .Select([](const ClickEvent&) { return Engine::Unit{}; })
                .Subscribe(std::move(observer));
        });
}

const Engine::Observable<Engine::Unit>& DocumentButtonView::OnClick() const
{
    if (!_onClick)
    {
        throw Engine::InvalidOperationException("The document button view of '" + GetName() +
                                                "' has not been initialised");
    }
    return *_onClick;
}

Button& DocumentButtonView::FindButton() const
{
    const auto* document = GetComponent<Engine::UI::Document::UIDocument>();
    if (document == nullptr)
    {
        throw Engine::InvalidOperationException("'" + GetName() + "' has no UIDocument for its button view");
    }
    // Nothing is cached, so a name changed by SetButtonName counts from the next subscription,
    // while existing ones stay on their old button.
    Button* button = document->GetRootVisualElement().Q<Button>(_buttonName);
    if (button == nullptr)
    {
        throw Engine::InvalidOperationException("The document of '" + GetName() + "' has no button named '" +
                                                _buttonName + "'");
    }
    return *button;
}

}  // namespace Quorvane::UI::Common
