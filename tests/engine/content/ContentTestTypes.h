#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/ComponentTypes.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentParser.h"
#include "engine/content/References.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// The component and data types of the sample content under content/Samples: a spinner that
// counts its lifecycle calls, a counter with a pre-filled collection, a pointer with every kind of
// reference (objects, components, collections of both, assets, a polymorphic record), and the
// goals record of a data asset.
namespace Engine::Content::Testing
{

inline std::filesystem::path ContentFolderPath()
{
    return QUORVANE_CONTENT_DIR;
}

class Spinner : public Component
{
public:
    float Speed = 90.0f;

    float Angle = 0.0f;
    int Awakes = 0;
    int Starts = 0;
    int Updates = 0;

    void Awake() override { ++Awakes; }
    void Start() override { ++Starts; }
    void Update() override
    {
        ++Updates;
        Angle += Speed;
    }
};

class Counter : public Component
{
public:
    int Step = 1;
    // Pre-filled, so that reading content shows whether authored values replace it.
    std::vector<int> Marks{1};
};

struct Effect
{
    virtual ~Effect() = default;
};

struct GlowEffect final : Effect
{
    float Strength = 1.0f;
};

struct ShakeEffect final : Effect
{
    int Times = 1;
};

class Pointer : public Component
{
public:
    Ref<SceneObject> Target;
    Ref<Counter> TargetCounter;
    std::vector<Ref<SceneObject>> Stops;
    AssetRef<Sprite> Icon;
    AssetRef<Audio::AudioClip> Sound;
    std::shared_ptr<Effect> Look;
};

struct GoalsInfo
{
    std::vector<AssetRef<Sprite>> Sprites;
    std::vector<int> Counts;
};

// A component that content cannot make: never registered.
class Unregistered : public Component
{
};

inline void RegisterSampleTypes(ComponentTypes& types)
{
    Data::TypeRegistry& registry = types.Registry();
    registry.Register<Effect>("Samples.Effect");
    registry.Register<GlowEffect>("Samples.GlowEffect")
        .Base<Effect>()
        .Field("Strength", &GlowEffect::Strength);
    registry.Register<ShakeEffect>("Samples.ShakeEffect").Base<Effect>().Field("Times", &ShakeEffect::Times);
    registry.Register<GoalsInfo>("Samples.GoalsInfo")
        .Field("Sprites", &GoalsInfo::Sprites)
        .Field("Counts", &GoalsInfo::Counts);

    RegisterComponent<Spinner>(types, "Samples.Spinner").Field("Speed", &Spinner::Speed);
    RegisterComponent<Counter>(types, "Samples.Counter")
        .Field("Step", &Counter::Step)
        .Field("Marks", &Counter::Marks);
    RegisterComponent<Pointer>(types, "Samples.Pointer")
        .Field("Target", &Pointer::Target)
        .Field("Counter", &Pointer::TargetCounter)
        .Field("Stops", &Pointer::Stops)
        .Field("Icon", &Pointer::Icon)
        .Field("Sound", &Pointer::Sound)
        .Field("Effect", &Pointer::Look);
}

// Parses `text` as the template file `address` and, when it parses, builds it under `holder` and
// discards the result: every error the two steps report, in order.
inline std::vector<ContentError> TemplateErrors(const ComponentTypes& types, const std::string& address,
                                                std::string_view text, SceneObject& holder)
{
    std::vector<ContentError> errors;
    ParsedContent parsed = ContentParser(types, address, errors).ParseTemplate(text);
    if (errors.empty())
    {
        ContentBuilder::Discard(ContentBuilder::Build(parsed.Document, nullptr, &holder, errors));
    }
    return errors;
}

}  // namespace Engine::Content::Testing
