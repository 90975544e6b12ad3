#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/InjectedComponentRegistry.h"

namespace Quorvane::Core
{
namespace
{

class Named : public Engine::Component
{
public:
    std::string Name;
};

class Crate final : public Named
{
};

class Barrel final : public Named
{
};

template <class T>
std::vector<std::string> NamesOf(InjectedComponentRegistry& registry)
{
    std::vector<std::string> names;
    for (const T* component : registry.GetAll<T>())
    {
        names.push_back(component->Name);
    }
    return names;
}

class InjectedComponentRegistryTest : public ::testing::Test
{
protected:
    template <class T>
    T& Add(const std::string& name)
    {
        T& component = _scenes.CreateObject(name).AddComponent<T>();
        component.Name = name;
        _registry.Add(component);
        return component;
    }

    Engine::Runtime _runtime;
    Engine::SceneManager& _scenes = _runtime.GetSceneManager();
    InjectedComponentRegistry _registry;
};

// Each type's list is kept between queries: what was added since a query joins at the end, what was
// destroyed leaves at once, and a base type sees every kind below it in registration order.
TEST_F(InjectedComponentRegistryTest, AnswersStayCurrentAcrossAdditionsAndDestructions)
{
    Add<Crate>("c1");
    Crate& c2 = Add<Crate>("c2");
    Add<Barrel>("b1");
    EXPECT_EQ(NamesOf<Crate>(_registry), (std::vector<std::string>{"c1", "c2"}));

    Add<Crate>("c3");
    Engine::Destroy(c2.GetSceneObject());
    Add<Barrel>("b2");

    EXPECT_EQ(NamesOf<Crate>(_registry), (std::vector<std::string>{"c1", "c3"}));
    EXPECT_EQ(NamesOf<Barrel>(_registry), (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(NamesOf<Named>(_registry), (std::vector<std::string>{"c1", "b1", "c3", "b2"}));
    EXPECT_EQ(_registry.Count(), 4u);
}

// Objects that come and go by the hundred leave nothing behind, and what is added after the
// registry has dropped them is still found, in order.
TEST_F(InjectedComponentRegistryTest, ManyComponentsComingAndGoingLeaveOnlyTheLive)
{
    Add<Crate>("first");
    EXPECT_EQ(NamesOf<Crate>(_registry).size(), 1u);
    for (int i = 0; i < 500; ++i)
    {
        Engine::Destroy(Add<Crate>("gone").GetSceneObject());
        if (i % 100 == 0)
        {
            _runtime.Step(0.0f);
        }
    }
    Add<Crate>("last");

    EXPECT_EQ(NamesOf<Crate>(_registry), (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(_registry.Count(), 2u);
}

}  // namespace
}  // namespace Quorvane::Core
