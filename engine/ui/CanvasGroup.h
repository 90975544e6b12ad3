#pragma once

#include "engine/scene/Component.h"

namespace Engine::UI
{

// Settings shared by everything at and below its object: an alpha multiplied into what is drawn,
// whether selectables there may be used, and whether graphics there receive ray casts. Groups
// nest: the settings that apply to an object are those of every active, enabled group on it and
// above it, up to and including the first that ignores its parent groups. A disabled group (or one
// on an inactive object) counts as absent.
class CanvasGroup final : public Component
{
public:
    float GetAlpha() const { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool IsInteractable() const { return _interactable; }
    // Selectables at and below the group show their new state at once.
    void SetInteractable(bool interactable);
    bool GetBlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool GetIgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    // The combined settings that apply to `object` (see above).
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

    void OnEnable() override { RefreshSelectables(); }
    void OnDisable() override { RefreshSelectables(); }

private:
    // Visits the groups that apply to `object`, nearest first, until `visit` returns false.
    template <class F>
    static void ForEachApplyingGroup(const SceneObject& object, F&& visit);
    void RefreshSelectables();

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine::UI
