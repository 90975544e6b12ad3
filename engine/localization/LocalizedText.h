#pragma once

#include <vector>

#include "engine/core/Disposable.h"
#include "engine/localization/LocalizedString.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/text/Format.h"

namespace Engine::Localization
{

class LocalizationSystem;

// A component that supplies one format argument to the localized texts that name it (a counter,
// a percentage). It answers the value it holds at the moment the text is formatted.
class IFormatArgumentSource
{
public:
    virtual ~IFormatArgumentSource() = default;
    virtual FormatArg GetFormatArg() const = 0;
};

// Shows one localized text in the TextLabel of its own object: the authored Entry in the selected
// locale, its format items filled from the authored Arguments in order ("{0}" is the first). While
// active and enabled it follows the selected locale and writes the new locale's text on every
// change.
//
// It reaches the localisation system through the current runtime's services. With none set, or
// while the entry does not resolve (no locale selected yet, an empty key, a key that no locale
// has), the label keeps the text it has. An argument whose component is gone formats as an empty
// text, so the others keep their places. Main thread only.
class LocalizedText final : public Component
{
public:
    const LocalizedString& GetEntry() const { return _entry; }
    // Takes the entry and, while active and enabled, writes its text at once.
    void SetEntry(LocalizedString entry);

    const std::vector<Ref<IFormatArgumentSource>>& GetArguments() const { return _arguments; }
    void SetArguments(std::vector<Ref<IFormatArgumentSource>> arguments)
    {
        _arguments = std::move(arguments);
    }

    // Formats the entry with the arguments' current values in the selected locale and writes the
    // label (see above for when it does not).
    void RefreshString();

    void OnEnable() override;
    void OnDisable() override;

private:
    static LocalizationSystem* FindSystem();

    LocalizedString _entry;
    std::vector<Ref<IFormatArgumentSource>> _arguments;
    DisposablePtr _localeSubscription;
};

}  // namespace Engine::Localization
