/*
 * Compares the step tables of five scene scopes with hand-written orders, by name and without
 * building a scope. BuiltRows drops the designed rows marked NotBuiltYet, and what is left must
 * equal, in the same order, the names StepNames reads from the scope's own table.
 */
#include <gtest/gtest.h>

#include "game/scopes/SceneScopes.h"
#include "tests/game/scopes/ScopeOrder.h"

namespace Quorvane::Testing
{
namespace
{

using namespace Scopes;

// The registration orders of the smaller scene scopes as the game is designed.
const DesignedStep DesignedHomeOrder[]{{"Bootstrap"}};
const DesignedStep DesignedMapOrder[]{{"SceneAutoInjector"}, {"MapMusicService"}};
const DesignedStep DesignedMetaOrder[]{
    {"MessageBus"},
    {"MetaGameStateManager", NotBuiltYet},
    {"MouseInputService", NotBuiltYet},
    {"MetaGameLayout", NotBuiltYet},
    {"MetaGameWindowManager", NotBuiltYet},
    {"SceneAutoInjector"},
};
// Eight of the ten rows are not built, so the expected list is just MessageBus, then
// SceneAutoInjector.
const DesignedStep DesignedTumblaOrder[]{
    {"MessageBus"},
    {"TumblaGameSettings", NotBuiltYet},
    {"TumblaGameStateManager", NotBuiltYet},
    {"MouseInputService", NotBuiltYet},
    {"TumblaGameStateIntegration", NotBuiltYet},
    {"RewardTooltip", NotBuiltYet},
    {"TumblaGameLayout", NotBuiltYet},
    {"ExitButton", NotBuiltYet},
    {"TumblaWindowManager", NotBuiltYet},
    {"SceneAutoInjector"},
};
// UIFader is built between rows that are not, so the expected list is MessageBus, UIFader,
// SceneAutoInjector.
const DesignedStep DesignedComicsOrder[]{
    {"MessageBus"},
    {"MouseInputService", NotBuiltYet},
    {"ComicsPlayerService", NotBuiltYet},
    {"ComicsLayout", NotBuiltYet},
    {"UIFader"},
    {"UIComicsTextDisplay", NotBuiltYet},
    {"SceneAutoInjector"},
};

// Each scope has its own non-fatal check, so a mismatch in one does not hide the results of the
// rest.
TEST(SceneScopeOrderTest, EachScopeRegistersInItsDesignedOrderMissingOnlyWhatIsNotBuilt)
{
    EXPECT_EQ(StepNames(HomeScope::Steps()), BuiltRows(DesignedHomeOrder));
    EXPECT_EQ(StepNames(MapScope::Steps()), BuiltRows(DesignedMapOrder));
    EXPECT_EQ(StepNames(MetaGameplayScope::Steps()), BuiltRows(DesignedMetaOrder));
    EXPECT_EQ(StepNames(TumblaGameplayScope::Steps()), BuiltRows(DesignedTumblaOrder));
    EXPECT_EQ(StepNames(ComicsScope::Steps()), BuiltRows(DesignedComicsOrder));
}

}  // namespace
}  // namespace Quorvane::Testing
