/*
 * Replaces "#key" texts in a document with entries of a string table. OnEnable walks the element
 * tree into an index and subscribes to table changes; each change fetches the current table,
 * waiting if it is still loading, and then writes the texts of the indexed elements that are still
 * alive. The index has to remember the keys, because a fill overwrites the authored text they came
 * from.
 */
#include "game/ui/common/document/DocumentLocalization.h"

#include <algorithm>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace Quorvane::UI::Common
{

using Engine::Localization::StringTable;
using Engine::UI::Document::TextElement;
using Engine::UI::Document::VisualElement;

void DocumentLocalization::OnEnable()
{
    if (!_document)
    {
        _document = GetComponent<Engine::UI::Document::UIDocument>();
        if (!_document)
        {
            throw Engine::InvalidOperationException("The document localisation of '" + GetName() +
                                                    "' has no UIDocument");
        }
    }
    // The index must be built before subscribing: the subscription may report a table at once, and
    // that fill would find nothing to write.
    RebuildIndex(_document->GetRootVisualElement());
    _tableSubscription =
        _stringTable.TableChanged().Subscribe([this](const StringTable* table) { OnTableChanged(table); });
}

void DocumentLocalization::OnDisable()
{
    if (auto subscription = std::exchange(_tableSubscription, nullptr))
    {
        subscription->Dispose();
    }
}

void DocumentLocalization::RebuildIndex(VisualElement& element)
{
    if (auto* text = dynamic_cast<TextElement*>(&element);
        text != nullptr && text->GetText().starts_with('#'))
    {
        const std::string& authored = text->GetText();
        // A text of nothing but "#" makes find_first_not_of return npos, and substr throws for a
        // start past the end. The min turns that into an empty key: "##" gives "", while "##ui.ok"
        // gives "ui.ok".
        std::string key = authored.substr(std::min(authored.find_first_not_of('#'), authored.size()));
        std::weak_ptr<TextElement> alive = std::static_pointer_cast<TextElement>(element.shared_from_this());
        // Entries are matched by address, and a new element can get the address of a released one.
        // The expired weak pointer tells the two apart; a live entry keeps its key.
        const auto indexed = std::ranges::find(_index, text, &IndexEntry::Element);
        if (indexed == _index.end())
        {
            _index.push_back({text, std::move(alive), std::move(key)});
        }
        else if (indexed->Alive.expired())
        {
            // A new element where a released one was.
            *indexed = {text, std::move(alive), std::move(key)};
        }
    }
    for (VisualElement* child : element.GetChildren())
    {
        RebuildIndex(*child);
    }
}

void DocumentLocalization::OnTableChanged(const StringTable* /*table*/)
{
    Engine::Task<const StringTable*> operation = _stringTable.GetTable();
    // A fill now or a new wait makes any earlier wait stale.
    const std::uint64_t attachment = ++_attachment;
    if (operation.IsCompleted())
    {
        OnTableLoaded(operation);
        return;
    }
    // The wait carries its own number. If two changes start waits 1 and 2, _attachment is 2 when
    // the first table arrives, so wait 1 ends without filling and cannot put old texts over new
    // ones.
    Run(
        [this, operation = std::move(operation),
         attachment](Engine::CancellationToken) mutable -> Engine::Task<void>
        {
            // The table's own load takes no token; the checks below stand for it.
            co_await operation;
            if (attachment == _attachment && !IsDestroyed())
            {
                OnTableLoaded(operation);
            }
        })
        .Forget();
}

void DocumentLocalization::OnTableLoaded(Engine::Task<const StringTable*>& operation)
{
    const StringTable& table = *operation.GetResult();
    for (const IndexEntry& entry : _index)
    {
        const auto element = entry.Alive.lock();
        if (element == nullptr)
        {
            continue;
        }
        if (const auto text = table.Find(entry.Key))
        {
            element->SetText(std::string(*text));
        }
        else
        {
            Engine::Log::Warning("No " + table.LocaleCode() + " translation for key: '" + entry.Key + "'",
                                 this);
        }
    }
    if (const auto* document = _document.Get())
    {
        document->GetRootVisualElement().MarkDirtyRepaint();
    }
    // Raised even when keys were missing or the index is empty, so listeners learn that a fill
    // ended, not that every text was translated.
    _onCompleted.Invoke();
}

}  // namespace Quorvane::UI::Common
