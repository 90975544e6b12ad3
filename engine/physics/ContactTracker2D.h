#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine
{

class Collider2D;

// A change in the contact between two colliders, as the physics world hands it to the handlers.
struct ContactEvent2D
{
    enum class EKind
    {
        CollisionEnter,
        CollisionExit,
        TriggerEnter,
        TriggerExit,
    };

    EKind Kind = EKind::CollisionEnter;
    // Strong references, so that a collider destroyed meanwhile can still be named to the other
    // side of its exit.
    std::shared_ptr<Collider2D> A;
    std::shared_ptr<Collider2D> B;
    // B's velocity relative to A's at the first contact point.
    Vector2 RelativeVelocity;
    std::vector<Vector2> ContactPoints;
};

// Box2D's contact listener for one world. Box2D calls it while it steps (and while fixtures are
// destroyed); it only counts, per pair of colliders, how many of their fixture pairs touch, and
// notes the pairs whose count changed. TakeEvents then turns the pairs that began or stopped
// touching since the last call into events, in the order the pairs first changed, so a collider
// made of several pieces reports once, and touching that stops and starts again between two calls
// reports nothing.
class ContactTracker2D final : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    std::vector<ContactEvent2D> TakeEvents();

private:
    struct PairKey
    {
        std::int64_t First;
        std::int64_t Second;

        friend bool operator==(const PairKey&, const PairKey&) = default;
    };
    struct PairKeyHash
    {
        std::size_t operator()(const PairKey& key) const
        {
            return std::hash<std::int64_t>()(key.First) * 31u + std::hash<std::int64_t>()(key.Second);
        }
    };
    struct Pair
    {
        std::shared_ptr<Collider2D> A;
        std::shared_ptr<Collider2D> B;
        int Touching = 0;
        bool Reported = false;
        bool Trigger = false;
        bool Changed = false;
        Vector2 RelativeVelocity;
        std::vector<Vector2> ContactPoints;
    };

    Pair& Touch(b2Contact& contact, int change);
    static void Measure(b2Contact& contact, Pair& pair, bool withPoints);

    std::unordered_map<PairKey, Pair, PairKeyHash> _pairs;
    std::vector<PairKey> _changed;
};

}  // namespace Engine
