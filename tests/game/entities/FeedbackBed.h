#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/animation/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentModel.h"
#include "engine/scene/Scene.h"
#include "tests/game/entities/StateControllerBed.h"

namespace Quorvane::Testing
{

// The state-controller bed with what feedback needs: skeletons of known animations, clips and
// effect templates made in code, and what the sound and effect players are doing.
struct FeedbackBed : StateControllerBed
{
    // The state object "s<index>" of `controller`, before the scope is built.
    static Engine::SceneObject& StateObject(Entities::StateController::ForwardStateController& controller,
                                            int index)
    {
        return *controller.GetSceneObject().FindChild("s" + std::to_string(index));
    }

    // A built skeleton on `object` with the animations "idle" (2 s), "hop" (0.5 s), "open" (1 s),
    // "wave" and "yawn" (1 s each) and "work" (2 s), playing `starting` on track 0 (none when empty).
    static Engine::Animation::SkeletonAnimation& AddSkeleton(Engine::SceneObject& object,
                                                             const std::string& starting = "idle",
                                                             bool loop = true)
    {
        auto data = std::make_shared<Engine::Animation::SkeletonData>();
        for (const auto& [name, duration] : std::vector<std::pair<std::string, float>>{{"idle", 2.0f},
                                                                                       {"hop", 0.5f},
                                                                                       {"open", 1.0f},
                                                                                       {"wave", 1.0f},
                                                                                       {"yawn", 1.0f},
                                                                                       {"work", 2.0f}})
        {
            data->Animations.push_back({name, duration, {}});
        }
        auto& skeleton = object.AddComponent<Engine::Animation::SkeletonAnimation>();
        skeleton.SetSkeletonData(data);
        skeleton.SetAnimationName(starting);
        skeleton.SetLoop(loop);
        skeleton.Initialize();
        return skeleton;
    }

    // The name track 0 plays, or "" for nothing.
    static std::string Track0(const Engine::Animation::SkeletonAnimation& skeleton)
    {
        const auto entry = skeleton.GetAnimationState()->GetCurrent(0);
        return entry != nullptr ? entry->GetAnimationName() : std::string();
    }

    static Engine::Audio::AudioClipPtr Clip(std::string name, float length = 0.5f)
    {
        return std::make_shared<const Engine::Audio::AudioClip>(
            Engine::Audio::AudioClip{std::move(name), length});
    }

    // How many sources play `clip` now.
    int Playing(const Engine::Audio::AudioClipPtr& clip)
    {
        int playing = 0;
        for (auto* source : Runtime.GetSceneManager().FindObjectsOfType<Engine::Audio::AudioSource>(true))
        {
            playing += source->IsPlaying() && source->GetClip() == clip ? 1 : 0;
        }
        return playing;
    }

    // An effect template: one empty object named `name`.
    Engine::Content::AssetRef<Engine::Content::Template> Effect(const std::string& name)
    {
        Engine::SceneObject& root = Runtime.GetSceneManager().CreateObject(name);
        auto effect = std::make_shared<const Engine::Content::Template>(
            Engine::Content::ContentBuilder::Capture(Platform.Types(), root));
        Engine::Destroy(root);
        Step();
        return Engine::Content::AssetRef<Engine::Content::Template>("Effects/" + name, effect);
    }

    // The instances of the effect `name` at the active scene's root.
    std::vector<Engine::SceneObject*> Effects(const std::string& name)
    {
        std::vector<Engine::SceneObject*> found;
        for (Engine::SceneObject* root : Runtime.GetSceneManager().GetActiveScene().GetRootObjects())
        {
            if (root->GetName() == name)
            {
                found.push_back(root);
            }
        }
        return found;
    }
};

}  // namespace Quorvane::Testing
