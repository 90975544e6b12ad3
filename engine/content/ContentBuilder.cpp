/*
 * Turns content documents into live object trees, and live trees back into documents for cloning.
 * A build first creates the objects inactive and queues the fields of their components, then reads
 * the queue once the whole tree exists, so a field can refer to an object created after its own.
 * Problems in the content are collected in an error list, while an exception destroys what was
 * made and travels on. Callers run Build and then either Activate or Discard; the Instantiate
 * functions wrap that sequence, and cloning feeds them a captured document instead of an authored
 * one.
 */
#include "engine/content/ContentBuilder.h"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/Runtime.h"
#include "engine/content/ContentJsonContext.h"
#include "engine/content/ObjectPath.h"
#include "engine/core/Assert.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"

namespace Engine::Content
{

namespace
{

// Templates that nest themselves are refused when they load; this bounds anything that slips by.
constexpr int MaxTemplateNesting = 32;

// An instance root may already have a rect from its template, so the component is reused when
// present. A given rect replaces all five values together, not one by one.
void ApplyRect(SceneObject& object, const RectDescription& rect)
{
    RectTransform& target = object.GetOrAddComponent<RectTransform>();
    target.SetAnchorMin(rect.AnchorMin);
    target.SetAnchorMax(rect.AnchorMax);
    target.SetPivot(rect.Pivot);
    target.SetAnchoredPosition(rect.AnchoredPosition);
    target.SetSizeDelta(rect.SizeDelta);
}

// The members of a description that are given; an instance root keeps its template's values for
// the others.
void ApplyGiven(SceneObject& object, const ObjectDescription& description)
{
    // These checks ask whether a member was given, not what it holds, so an authored layer 0 or
    // zero position is still applied.
    if (description.Name)
    {
        object.SetName(*description.Name);
    }
    if (description.Tag)
    {
        object.SetTag(*description.Tag);
    }
    if (description.Layer)
    {
        object.SetLayer(*description.Layer);
    }
    Transform& transform = object.GetTransform();
    if (description.Position)
    {
        transform.SetLocalPosition(*description.Position);
    }
    if (description.Rotation)
    {
        transform.SetLocalRotation(*description.Rotation);
    }
    if (description.Scale)
    {
        transform.SetLocalScale(*description.Scale);
    }
    if (description.Rect)
    {
        ApplyRect(object, *description.Rect);
    }
}

// The state of a single build. Scopes, queue and created roots are never cleared, so one instance
// serves one Run. The queue points into the documents instead of copying, so they must outlive it.
class BuildRun
{
public:
    explicit BuildRun(std::vector<ContentError>& errors) : _errors(errors) {}

    BuiltContent Run(const ContentDocument& document, Scene* scene, SceneObject* parent)
    {
        // Set before the first Create, which compares parents with it to recognise the build's
        // roots.
        _targetParent = parent;
        try
        {
            Scope& scope = NewScope(document);
            BuiltContent built;
            for (const ObjectDescription& root : document.Roots)
            {
                bool active = true;
                // Passing true for `hold` leaves the root inactive; its authored flag is stored in
                // `Active` at the same index as the root in `Roots`.
                built.Roots.push_back(&BuildObject(root, scope, scene, parent, true, active, 0));
                built.Active.push_back(active);
            }
            // The top level is complete only after the last root is built, and ReadFields resolves
            // references through it, so this assignment must come between the two.
            scope.TopLevel = built.Roots;
            ReadFields();
            return built;
        }
        catch (...)
        {
            // A component's construction failed: nothing half-built stays behind.
            for (SceneObject* root : _createdRoots)
            {
                // Create records a root before any component is added to it, so the root whose
                // construction threw is destroyed too.
                Destroy(*root);
            }
            throw;
        }
    }

private:
    // The objects built from one document: references in its fields resolve among them.
    struct Scope
    {
        const ContentDocument* Document = nullptr;
        // Stays empty until the scope's objects are built; nothing may resolve references through
        // it earlier.
        std::vector<SceneObject*> TopLevel;
    };
    struct PendingFields
    {
        Component* Target;
        const ComponentDescription* Description;
        SceneObject* Holder;
        // The scope of the file that wrote the fields. For an override this is the instancing
        // file, although `Target` was made from the template.
        const Scope* Owner;
    };

    Scope& NewScope(const ContentDocument& document)
    {
        // Scopes are held by pointer because nested templates add more while outer calls still
        // hold a `Scope&` and queue entries hold its address; growth of the vector must not move
        // them.
        _scopes.push_back(std::make_unique<Scope>());
        _scopes.back()->Document = &document;
        return *_scopes.back();
    }

    void Error(const Scope& scope, const std::string& path, std::string message)
    {
        _errors.push_back({scope.Document->Address, path, std::move(message)});
    }

    SceneObject& Create(Scene* scene, SceneObject* parent, std::string name)
    {
        SceneObject& object =
            parent != nullptr ? parent->CreateChild(std::move(name)) : scene->CreateObject(std::move(name));
        // In a scene build `_targetParent` is null and only parentless objects match; under a
        // parent, only its direct new children do. Deeper objects go away with their root and are
        // not recorded.
        if (parent == nullptr || parent == _targetParent)
        {
            _createdRoots.push_back(&object);
        }
        return object;
    }

    // Makes the object of `description` with its subtree and returns it. Its authored active flag
    // goes to `active`; it is applied unless `hold` asks to leave the object inactive for the
    // caller. Every object stays inactive while its components and children are added, so that
    // nothing runs before the fields are read.
    SceneObject& BuildObject(const ObjectDescription& description, Scope& scope, Scene* scene,
                             SceneObject* parent, bool hold, bool& active, int nesting)
    {
        if (!description.Template.empty())
        {
            return BuildInstance(description, scope, scene, parent, hold, active, nesting);
        }
        SceneObject& object = Create(scene, parent, description.Name.value_or("Object"));
        // Must come before components are added, or their hooks could run with fields not yet
        // read.
        object.SetActive(false);
        ApplyGiven(object, description);
        for (const ComponentDescription& component : description.Components)
        {
            // A component without a resolved type is left out, and the rest of the object is still
            // built.
            if (component.Type == nullptr)
            {
                continue;
            }
            Component& added = component.Type->Add(object);
            if (!component.Enabled)
            {
                added.SetEnabled(false);
            }
            // Only queued here. An object's own components enter the queue before those of its
            // children.
            _pending.push_back({&added, &component, &object, &scope});
        }
        for (const ObjectDescription& child : description.Children)
        {
            bool childActive = true;
            // A child takes its own flag at once, which is harmless because the build's root above
            // it is still inactive. `nesting` is passed on unchanged, since it counts templates
            // within templates and not depth in the hierarchy.
            BuildObject(child, scope, nullptr, &object, false, childActive, nesting);
        }
        active = description.Active.value_or(true);
        if (!hold)
        {
            object.SetActive(active);
        }
        return object;
    }

    SceneObject& BuildInstance(const ObjectDescription& description, Scope& scope, Scene* scene,
                               SceneObject* parent, bool hold, bool& active, int nesting)
    {
        const Template* source = FindTemplate(description, scope);
        // Roots of the built document start at nesting 0 and each instance adds one, so instances
        // at 0 to 31 are expanded and one at 32 becomes a placeholder with an error.
        if (source == nullptr || nesting >= MaxTemplateNesting)
        {
            if (source != nullptr)
            {
                Error(scope, description.Path,
                      "Templates are nested deeper than " + std::to_string(MaxTemplateNesting) + " levels");
            }
            // An empty object stands in for the failed instance, so the build can go on and
            // collect further errors. It stays inactive.
            SceneObject& placeholder = Create(scene, parent, description.Name.value_or("Object"));
            placeholder.SetActive(false);
            active = false;
            return placeholder;
        }
        // A template gets its own scope, so references in its fields resolve among its own objects
        // and errors carry its address.
        Scope& inner = NewScope(source->Document());
        bool rootActive = true;
        // The template's root is always held, whatever the caller asked, because the instance's
        // values must be applied before it may become active.
        SceneObject& root = BuildObject(source->Root(), inner, scene, parent, true, rootActive, nesting + 1);
        inner.TopLevel = {&root};
        // Runs after the template's own values were applied, so those given by the instance win.
        ApplyGiven(root, description);
        QueueOverrides(description, scope, root);
        // An instance without a flag of its own follows the template: an inactive template gives
        // an inactive instance unless the instance says true.
        active = description.Active.value_or(rootActive);
        if (!hold)
        {
            root.SetActive(active);
        }
        return root;
    }

    // Queues the instance's overrides behind the fields of every object they may change, which
    // were all queued while its subtree was made: read later, their values win. They read in the
    // scope of the file that writes them, from the object they change.
    void QueueOverrides(const ObjectDescription& description, const Scope& scope, SceneObject& root)
    {
        for (const ComponentOverride& change : description.Overrides)
        {
            const ComponentDescription& component = change.Component;
            if (component.Type == nullptr)
            {
                continue;
            }
            std::string error;
            const std::optional<ObjectPath::Target> target =
                ObjectPath::Resolve(change.Object, root, {&root}, error);
            // An override whose target cannot be found is reported and skipped; the remaining ones
            // are still queued.
            if (!target)
            {
                Error(scope, component.Path + ".$object", std::move(error));
                continue;
            }
            Component* found = FindComponent(*target->Object, *component.Type, target->ComponentIndex);
            if (found == nullptr)
            {
                Error(scope, component.Path + ".$type",
                      ObjectPath::MissingComponent(*target->Object, component.Type->Data->FullName(),
                                                   target->ComponentIndex));
                continue;
            }
            // FindComponent matched the exact class, so the type's `Fields` accessor, a static
            // cast to that class, is valid for `found`.
            _pending.push_back({found, &component, target->Object, &scope});
        }
    }

    // The `index`-th component (0 first) of exactly the class of `type` on `object`, or null.
    static Component* FindComponent(SceneObject& object, const ComponentType& type, int index)
    {
        for (Component* candidate : object.GetComponents<Component>())
        {
            // The index drops only on a match, thanks to the short circuit. For components A, B, A
            // and index 1, the first A lowers it to 0, B leaves it alone and the second A is
            // returned. Derived classes do not count.
            if (std::type_index(typeid(*candidate)) == type.Class && index-- == 0)
            {
                return candidate;
            }
        }
        return nullptr;
    }

    const Template* FindTemplate(const ObjectDescription& description, const Scope& scope)
    {
        const AssetTable& assets = scope.Document->Assets;
        const auto it = assets.find(description.Template);
        if (it == assets.end())
        {
            Error(scope, description.Path + ".template",
                  "The template '" + description.Template + "' is not loaded");
            return nullptr;
        }
        auto source = AssetCast<Template>(it->second, *scope.Document->Registry);
        if (source == nullptr)
        {
            Error(scope, description.Path + ".template",
                  "The asset '" + description.Template + "' is not a template");
            return nullptr;
        }
        // The document holds the template for as long as it lives.
        return source.get();
    }

    void ReadFields()
    {
        // Queue order matters: overrides stand behind the template fields they change, so reading
        // from front to back lets them win.
        for (const PendingFields& pending : _pending)
        {
            // Made anew for each entry, since neighbouring entries may belong to different files
            // and resolve references among different objects.
            ContentJsonContext context(*pending.Owner->Document, pending.Owner->TopLevel);
            context.SetHolder(pending.Holder);
            const ComponentDescription& description = *pending.Description;
            // Kept in a variable so that it lasts through ReadFields; a discarded temporary would
            // end on this line.
            auto componentScope = context.EnterMember(description.Path);
            context.ReadFields(*description.Type->Data, description.Fields,
                               description.Type->Fields(*pending.Target), _errors);
        }
    }

    std::vector<ContentError>& _errors;
    std::vector<std::unique_ptr<Scope>> _scopes;
    std::vector<PendingFields> _pending;
    SceneObject* _targetParent = nullptr;
    // Objects made directly in the target; destroying them takes everything else with them.
    std::vector<SceneObject*> _createdRoots;
};

// Relies on CheckCapturable having passed, as the looked-up type is used without a null check.
// `Template` is never set, so even an object that came from a template is captured in full and
// rebuilt without it.
ObjectDescription CaptureObject(const ComponentTypes& types, ContentJsonContext& context, SceneObject& object)
{
    ObjectDescription description;
    description.Name = object.GetName();
    description.Tag = object.GetTag();
    description.Layer = object.GetLayer();
    description.Active = object.IsActiveSelf();
    const Transform& transform = object.GetTransform();
    description.Position = transform.GetLocalPosition();
    description.Rotation = transform.GetLocalRotation();
    description.Scale = transform.GetLocalScale();
    if (const auto* rect = object.GetComponent<RectTransform>())
    {
        description.Rect = RectDescription{rect->GetAnchorMin(), rect->GetAnchorMax(), rect->GetPivot(),
                                           rect->GetAnchoredPosition(), rect->GetSizeDelta()};
    }
    // Set before this object's components are written. The recursion into children replaces the
    // holder, which is why it comes after the component loop.
    context.SetHolder(&object);
    for (Component* component : object.GetComponents<Component>())
    {
        // The rect already travels in `description.Rect` and is restored by ApplyRect, so it needs
        // no registered type.
        if (dynamic_cast<RectTransform*>(component) != nullptr)
        {
            continue;
        }
        ComponentDescription captured;
        captured.Type = types.Find(typeid(*component));
        captured.Enabled = component->IsEnabled();
        void* fields = captured.Type->Fields(*component);
        for (const Data::MemberInfo& member : captured.Type->Data->Members())
        {
            // A build could not set such a member back.
            if (member.IsReadOnly())
            {
                continue;
            }
            context.Guard(
                [&]
                {
                    auto scope = context.EnterMember(member.Name);
                    // Written to a local first, so a Write that throws leaves no entry for the
                    // member.
                    Data::Json written = member.Write(context, fields);
                    captured.Fields[member.Name] = std::move(written);
                });
        }
        description.Components.push_back(std::move(captured));
    }
    for (SceneObject* child : object.GetChildren())
    {
        description.Children.push_back(CaptureObject(types, context, *child));
    }
    return description;
}

// Every component class in the subtree must be registered: checked before anything is captured.
void CheckCapturable(const ComponentTypes& types, SceneObject& object)
{
    for (Component* component : object.GetComponents<Component>())
    {
        // Exempts the same class that CaptureObject skips. The two tests must stay in step, or the
        // capture would dereference a null type.
        if (dynamic_cast<RectTransform*>(component) == nullptr && types.Find(typeid(*component)) == nullptr)
        {
            throw InvalidOperationException("A component on '" + object.GetName() +
                                            "' is not of a registered component type (" +
                                            typeid(*component).name() + "), so the object cannot be cloned");
        }
    }
    for (SceneObject* child : object.GetChildren())
    {
        CheckCapturable(types, *child);
    }
}

}  // namespace

BuiltContent ContentBuilder::Build(const ContentDocument& document, Scene* scene, SceneObject* parent,
                                   std::vector<ContentError>& errors)
{
    ENGINE_ASSERT(document.Registry != nullptr, "A content document names the registry of its fields");
    // Exactly one of the two must be given; both or neither fails the assertion.
    ENGINE_ASSERT((scene != nullptr) != (parent != nullptr), "A build goes into a scene or under a parent");
    return BuildRun(errors).Run(document, scene, parent);
}

void ContentBuilder::Activate(const BuiltContent& built)
{
    for (std::size_t i = 0; i < built.Roots.size(); ++i)
    {
        // Activating one root runs component hooks, which may destroy a root later in the list.
        if (!built.Roots[i]->IsDestroyed())
        {
            built.Roots[i]->SetActive(built.Active[i]);
        }
    }
}

void ContentBuilder::Discard(const BuiltContent& built)
{
    for (SceneObject* root : built.Roots)
    {
        Destroy(*root);
    }
}

ContentDocument ContentBuilder::Capture(const ComponentTypes& types, const SceneObject& root)
{
    // Capturing only reads the objects; the walk shares the non-const queries of the hierarchy.
    SceneObject& source = const_cast<SceneObject&>(root);
    CheckCapturable(types, source);
    ContentDocument capture;
    // A clone has no file, so this text takes the place of the address in error messages.
    capture.Address = "a clone of '" + root.GetName() + "'";
    capture.Registry = &types.Registry();
    {
        // The inner block ends the context, which was constructed with `capture`, before `capture`
        // is returned.
        ContentJsonContext context(types.Registry(), root, capture);
        capture.Roots.push_back(CaptureObject(types, context, source));
    }
    return capture;
}

namespace
{

// All or nothing: with any error the still inactive objects are discarded and the whole list is
// thrown. The document must have at least one root, as the first is returned.
SceneObject& BuildAndActivate(const ContentDocument& document, Scene* scene, SceneObject* parent)
{
    std::vector<ContentError> errors;
    const BuiltContent built = ContentBuilder::Build(document, scene, parent, errors);
    if (!errors.empty())
    {
        ContentBuilder::Discard(built);
        throw ContentException(std::move(errors));
    }
    ContentBuilder::Activate(built);
    return *built.Roots.front();
}

}  // namespace

SceneObject& Instantiate(const Template& source, SceneObject* parent)
{
    // The scene is looked up only without a parent, which meets Build's rule of exactly one
    // target.
    Scene* scene = parent == nullptr ? &Runtime::Current().GetSceneManager().GetActiveScene() : nullptr;
    return BuildAndActivate(source.Document(), scene, parent);
}

SceneObject& Instantiate(const ComponentTypes& types, SceneObject& original, SceneObject* parent)
{
    if (original.IsDestroyed())
    {
        throw InvalidOperationException("A destroyed object cannot be cloned");
    }
    // The capture is finished before anything is created, so cloning an object under itself does
    // not copy the clone into itself. It stays alive through the build, whose queue points into
    // it.
    const ContentDocument capture = ContentBuilder::Capture(types, original);
    Scene* scene = parent == nullptr ? &original.GetSceneManager().GetActiveScene() : nullptr;
    return BuildAndActivate(capture, scene, parent);
}

}  // namespace Engine::Content
