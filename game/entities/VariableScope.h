#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/OrderedMap.h"
#include "engine/streams/Subject.h"
#include "game/entities/IVariableScope.h"

namespace Quorvane::Entities::StateController
{

// A plain variable store, created empty: the one every state controller owns, and the one inside
// every other store. Main thread only.
class VariableScope final : public IVariableScope
{
public:
    std::int32_t GetInt(const std::string& name, std::int32_t defaultValue) const override;
    // Raises OnChanged, as SetString does.
    void SetInt(const std::string& name, std::int32_t value) override;
    void SetString(const std::string& name, std::string value) override;
    std::string GetString(const std::string& name, const std::string& defaultValue) const override;

    // Raised by every SetInt and SetString, also when the text stays the same.
    const Engine::IObservable<Engine::Unit>& OnChanged() const { return _onChanged; }

    // The store as text, compact: {"_scope":{name: text, ...},"OnChanged":{"HasObservers":bool}},
    // names in the order they were first set. The second member tells only whether anything
    // follows OnChanged. The text is valid until the store changes or is asked again.
    const std::string& ToText() const;
    // Replaces every variable by those of a ToText text (its second member is not read), raising
    // nothing. Throws FormatException for a text that is no such store, changing nothing.
    void ReadText(std::string_view text);

private:
    // The last ToText and whether anything followed OnChanged then: the level's save asks every
    // frame with a change anywhere, and most stores have not changed since.
    struct Text
    {
        std::string Value;
        bool HasObservers = false;
    };

    Engine::Data::OrderedMap<std::string, std::string> _scope;
    Engine::Subject<Engine::Unit> _onChanged;
    mutable std::optional<Text> _text;
};

}  // namespace Quorvane::Entities::StateController
