/*
 * Folds Box2D's contacts between fixtures into enters and exits per pair of colliders.
 * BeginContact and EndContact adjust the pair's count through Touch and measure it when the count
 * reaches 1 or 0; TakeEvents later compares the count with what was last reported and produces the
 * events. Changes that cancel out between two TakeEvents calls therefore produce none.
 */
#include "engine/physics/ContactTracker2D.h"

#include <utility>

#include "engine/physics/Collider2D.h"

namespace Engine
{

namespace
{

Collider2D& ColliderOf(b2Fixture& fixture)
{
    return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

std::shared_ptr<Collider2D> Share(Collider2D& collider)
{
    // shared_from_this needs the collider to be owned by a shared_ptr already; the pair holds the
    // result so that an exit can still name a collider others have released.
    return std::static_pointer_cast<Collider2D>(collider.shared_from_this());
}

}  // namespace

void ContactTracker2D::BeginContact(b2Contact* contact)
{
    Pair& pair = Touch(*contact, +1);
    // Colliders of several pieces can touch through several fixtures at once; only the contact
    // that takes the count from 0 to 1 is measured.
    if (pair.Touching == 1)
    {
        pair.Trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        Measure(*contact, pair, true);
    }
}

void ContactTracker2D::EndContact(b2Contact* contact)
{
    Pair& pair = Touch(*contact, -1);
    if (pair.Touching == 0)
    {
        Measure(*contact, pair, false);
    }
}

ContactTracker2D::Pair& ContactTracker2D::Touch(b2Contact& contact, int change)
{
    Collider2D& a = ColliderOf(*contact.GetFixtureA());
    Collider2D& b = ColliderOf(*contact.GetFixtureB());
    const std::int64_t idA = a.GetInstanceId();
    const std::int64_t idB = b.GetInstanceId();
    // The ids are sorted so that both fixture orders find one entry: 7 and 3 become {3, 7}. The
    // pair's A and B keep the fixture order of its first contact instead.
    const PairKey key = idA < idB ? PairKey{idA, idB} : PairKey{idB, idA};
    auto [found, inserted] = _pairs.try_emplace(key);
    Pair& pair = found->second;
    if (inserted)
    {
        pair.A = Share(a);
        pair.B = Share(b);
    }
    pair.Touching += change;
    // The flag keeps a key from being listed twice, which TakeEvents relies on: it erases ended
    // pairs and does not check its lookup.
    if (!pair.Changed)
    {
        pair.Changed = true;
        _changed.push_back(key);
    }
    return pair;
}

void ContactTracker2D::Measure(b2Contact& contact, Pair& pair, bool withPoints)
{
    // Fixture A of this contact may be either side of the pair.
    b2Body* bodyA = contact.GetFixtureA()->GetBody();
    b2Body* bodyB = contact.GetFixtureB()->GetBody();
    if (&ColliderOf(*contact.GetFixtureA()) != pair.A.get())
    {
        std::swap(bodyA, bodyB);
    }
    pair.ContactPoints.clear();
    // Midpoint of the two centres of mass: where velocities are compared when no contact point is
    // used, as on an exit or for a sensor, whose manifold has none.
    b2Vec2 at = 0.5f * (bodyA->GetWorldCenter() + bodyB->GetWorldCenter());
    const int32 count = contact.GetManifold()->pointCount;
    if (withPoints && count > 0)
    {
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        at = manifold.points[0];
        for (int32 i = 0; i < count; ++i)
        {
            pair.ContactPoints.push_back({manifold.points[i].x, manifold.points[i].y});
        }
    }
    const b2Vec2 relative =
        bodyB->GetLinearVelocityFromWorldPoint(at) - bodyA->GetLinearVelocityFromWorldPoint(at);
    pair.RelativeVelocity = {relative.x, relative.y};
}

std::vector<ContactEvent2D> ContactTracker2D::TakeEvents()
{
    using EKind = ContactEvent2D::EKind;
    std::vector<ContactEvent2D> events;
    for (const PairKey& key : std::exchange(_changed, {}))
    {
        auto found = _pairs.find(key);
        Pair& pair = found->second;
        pair.Changed = false;
        if (pair.Touching > 0 && !pair.Reported)
        {
            pair.Reported = true;
            events.push_back({pair.Trigger ? EKind::TriggerEnter : EKind::CollisionEnter, pair.A, pair.B,
                              pair.RelativeVelocity, pair.ContactPoints});
        }
        else if (pair.Touching == 0 && pair.Reported)
        {
            pair.Reported = false;
            events.push_back({pair.Trigger ? EKind::TriggerExit : EKind::CollisionExit,
                              pair.A,
                              pair.B,
                              pair.RelativeVelocity,
                              {}});
        }
        if (pair.Touching == 0)
        {
            _pairs.erase(found);
        }
    }
    return events;
}

}  // namespace Engine
