/*
 * Writes the text of a localised entry into the label on the same object and refreshes it when the
 * locale changes. OnEnable subscribes and refreshes at once, SetEntry refreshes only while active,
 * and OnDisable ends the subscription. RefreshString looks up system and label anew each time.
 */
#include "engine/localization/LocalizedText.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/Runtime.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/ui/TextLabel.h"

namespace Engine::Localization
{

void LocalizedText::SetEntry(LocalizedString entry)
{
    _entry = std::move(entry);
    if (IsActiveAndEnabled())
    {
        RefreshString();
    }
}

void LocalizedText::RefreshString()
{
    LocalizationSystem* system = FindSystem();
    auto* label = GetComponent<UI::TextLabel>();
    if (system == nullptr || label == nullptr)
    {
        return;
    }
    std::vector<FormatArg> args;
    args.reserve(_arguments.size());
    for (const Ref<IFormatArgumentSource>& source : _arguments)
    {
        // A null source becomes an empty text instead of being left out, so later arguments keep
        // their positions: with the first of two sources null, {1} still reads the second.
        args.push_back(source ? source->GetFormatArg() : FormatArg(""));
    }
    std::optional<std::string> text = system->Resolve(_entry, args);
    // With no text, the label keeps what it showed before.
    if (text.has_value())
    {
        label->SetText(std::move(*text));
    }
}

void LocalizedText::OnEnable()
{
    if (LocalizationSystem* system = FindSystem())
    {
        _localeSubscription =
            system->SelectedLocaleChanged().Subscribe([this](const Locale&) { RefreshString(); });
    }
    RefreshString();
}

void LocalizedText::OnDisable()
{
    if (auto subscription = std::move(_localeSubscription))
    {
        subscription->Dispose();
    }
}

LocalizationSystem* LocalizedText::FindSystem()
{
    return Runtime::HasCurrent() ? Runtime::Current().GetServices().TryGet<LocalizationSystem>() : nullptr;
}

}  // namespace Engine::Localization
