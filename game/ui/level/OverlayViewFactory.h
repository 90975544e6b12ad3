#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <utility>

#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentModel.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/pools/IPoolFactory.h"

namespace Quorvane::UI::CoreGame
{

// Makes the view controllers of one overlay kind: each Create instantiates the kind's template
// from the level layout's record (under `parent` when one is given, else at the scene root) and
// wraps the new view in a new controller. With `startInactive` the view is deactivated at once.
// Create throws InvalidOperationException when the record holds no template, naming the record.
// Main thread only.
template <class TController, typename TArgs>
requires std::constructible_from<TController, Engine::SceneObject&>
class OverlayViewFactory : public Core::Pools::IPoolFactory<TController, TArgs>
{
public:
    OverlayViewFactory(std::shared_ptr<const Engine::Content::Template> source, std::string recordName,
                       Engine::SceneObject* parent = nullptr, bool startInactive = false)
        : _source(std::move(source))
        , _recordName(std::move(recordName))
        , _parent(parent)
        , _startInactive(startInactive)
    {
    }

    std::shared_ptr<TController> Create() override
    {
        if (_source == nullptr)
        {
            throw Engine::InvalidOperationException("The level layout's " + _recordName + " has no template");
        }
        Engine::SceneObject& view = Engine::Content::Instantiate(*_source, _parent.Get());
        if (_startInactive)
        {
            view.SetActive(false);
        }
        return std::make_shared<TController>(view);
    }

private:
    std::shared_ptr<const Engine::Content::Template> _source;
    std::string _recordName;
    Engine::Ref<Engine::SceneObject> _parent;
    bool _startInactive;
};

}  // namespace Quorvane::UI::CoreGame
