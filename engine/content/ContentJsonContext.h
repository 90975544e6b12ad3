#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentModel.h"
#include "engine/data/JsonContext.h"

namespace Engine::Content
{

// The JSON context of content: a read of a document's fields into new components (or of a data
// asset's record), or a capture of live components for a clone. Besides the base context's
// path and form it knows what object and asset references resolve against, which the reference
// codecs (References.h) ask it for.
//
// The codec interface hands codecs only the base context, so each content context registers
// itself, for its lifetime, in a per-thread chain that Find searches by address. Contexts nest
// (a template instance read inside a scene read) and are made and destroyed in stack order.
class ContentJsonContext final : public Data::JsonContext
{
public:
    // Reads the fields of `document`'s components; object references resolve among the objects
    // built from it, whose roots are `topLevel`, from the holder set by SetHolder. The first error
    // of a member passes to the caller (the settings form).
    ContentJsonContext(const ContentDocument& document, std::vector<SceneObject*> topLevel);
    // Reads the record of the data asset at `address`: asset references resolve in `assets`;
    // object references are errors.
    ContentJsonContext(const Data::TypeRegistry& registry, std::string address, const AssetTable& assets);
    // Writes the fields of components in `root`'s subtree for a clone (the typed form, so that
    // polymorphic members keep their types): references inside the subtree become paths,
    // references outside it and loaded assets are recorded in `capture`.
    ContentJsonContext(const Data::TypeRegistry& registry, const SceneObject& root, ContentDocument& capture);
    ~ContentJsonContext();
    ContentJsonContext(const ContentJsonContext&) = delete;
    ContentJsonContext& operator=(const ContentJsonContext&) = delete;

    // The content context `context` is, or null for any other JSON context.
    static ContentJsonContext* Find(Data::JsonContext& context);

    // The object whose component is read or written next.
    void SetHolder(SceneObject* holder) { _holder = holder; }

    // Reads `fields` (member name to value) into `object`, an object of `type`, one member at a
    // time: a member's first error goes to `errors` with the file and its path, and the other
    // members are still read. Unknown and read-only members are errors; names that start with "$"
    // are skipped. An authored collection, or a dictionary written with its "$type", replaces the
    // one the object's construction made (as a clone must); records and dictionaries written
    // without "$type" are filled member by member, as the JSON binding fills them.
    void ReadFields(const Data::TypeInfo& type, const Data::Json& fields, void* object,
                    std::vector<ContentError>& errors);

    // What a reference value names: an object with a component position, or an outside target
    // of a capture. Raises a member error for anything else.
    struct Target
    {
        SceneObject* Object = nullptr;
        int ComponentIndex = 0;
        const ExternalTarget* External = nullptr;
    };
    Target ResolveReference(const Data::Json& value);
    // The value written for a reference to `object` (and, for a component reference, to its
    // `componentIndex`-th component of the referenced type, `component`).
    Data::Json WriteReference(SceneObject& object, int componentIndex, Component* component);

    // A loaded asset by address; null when the context has none under that address.
    const ResolvedAsset* FindAsset(std::string_view address) const;
    // Keeps a loaded asset that a captured component refers to.
    void RecordAsset(const std::string& address, ResolvedAsset asset);

private:
    std::string _file;
    const ContentDocument* _document = nullptr;
    const AssetTable* _assets = nullptr;
    std::vector<SceneObject*> _topLevel;
    SceneObject* _holder = nullptr;
    const SceneObject* _captureRoot = nullptr;
    ContentDocument* _capture = nullptr;
    ContentJsonContext* _outer = nullptr;
};

}  // namespace Engine::Content
