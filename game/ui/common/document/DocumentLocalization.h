#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/localization/LocalizedStringTable.h"
#include "engine/localization/StringTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/document/TextElements.h"
#include "engine/ui/document/UIDocument.h"
#include "framework/core/CoreComponent.h"

namespace Quorvane::UI::Common
{

// Fills the text elements of a document whose authored text is a key marked with a leading "#"
// ("#ui.button.ok"; every leading "#" is dropped, so "##ui.button.ok" is the same key) with the
// key's text in the authored string table, and fills them again whenever that table changes (the
// player picks another language).
//
// Enabling indexes every such element under the document's root (the document authored
// on it, or else the one on the component's object) and subscribes to the table's changes,
// which fill at once when a locale is already selected; disabling unsubscribes. The index lasts as
// long as the component and only grows: it holds one key per element, and an element indexed once
// keeps its first key, so enabling again (while a label still shows "#" and its key because the key
// was missing, or shows a text that itself starts with "#") adds nothing. Released elements are
// skipped.
//
// A fill sets each indexed element's text to the table's entry for its key, or, when the table has
// none, logs the warning "No <locale> translation for key: '<key>'" (once per fill and element) and
// leaves the text as it is; then it marks the root for repaint and raises OnCompleted. The selected
// locale's table is read on its own: a missing key does not fall back on another locale.
// Main thread only.
class DocumentLocalization final : public Core::CoreComponent
{
public:
    const Engine::Localization::LocalizedStringTable& GetStringTable() const { return _stringTable; }
    void SetStringTable(Engine::Localization::LocalizedStringTable stringTable)
    {
        _stringTable = std::move(stringTable);
    }
    const Engine::Ref<Engine::UI::Document::UIDocument>& GetDocument() const { return _document; }
    void SetDocument(Engine::Ref<Engine::UI::Document::UIDocument> document)
    {
        _document = std::move(document);
    }

    // Raised after every fill.
    Engine::UI::UIEvent<>& OnCompleted() { return _onCompleted; }

    // Throws InvalidOperationException (logged by the scene) when there is no document to localise.
    void OnEnable() override;
    void OnDisable() override;

    // Indexes `element` and its descendants, depth-first in child order.
    void RebuildIndex(Engine::UI::Document::VisualElement& element);
    // Asks the table reference for its current table and fills with it: at once when it is
    // there, otherwise when it arrives (only the latest such wait fills).
    void OnTableChanged(const Engine::Localization::StringTable* table);
    // Fills with the table of a completed operation.
    void OnTableLoaded(Engine::Task<const Engine::Localization::StringTable*>& operation);

private:
    struct IndexEntry
    {
        const Engine::UI::Document::TextElement* Element;
        std::weak_ptr<Engine::UI::Document::TextElement> Alive;
        std::string Key;
    };

    Engine::Localization::LocalizedStringTable _stringTable;
    std::vector<IndexEntry> _index;
    Engine::Ref<Engine::UI::Document::UIDocument> _document;
    Engine::UI::UIEvent<> _onCompleted;
    Engine::DisposablePtr _tableSubscription;
    // Numbers the waits for a table that is not there yet; only the latest one fills.
    std::uint64_t _attachment = 0;
};

}  // namespace Quorvane::UI::Common
