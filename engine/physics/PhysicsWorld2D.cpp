/*
 * Steps a Box2D world at a fixed rate and keeps it matched to the scene's transforms.
 * RunFixedUpdate turns frame time into calls of Simulate, which pushes outside moves into Box2D,
 * steps it, writes moving bodies back and then delivers the contacts counted by _contacts. A
 * collider's fixtures sit either on the nearest joined Rigidbody2D at or above its object or on a
 * static b2Body of its own, and RebuildCollider makes that choice again when the hierarchy, scale
 * or bodies change. The synced position and rotation kept in the components tell a move from
 * outside apart from one Simulate wrote.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/CallbackGuard.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{

namespace
{

constexpr int32 VelocityIterations = 8;
constexpr int32 PositionIterations = 3;
// Frame deltas are sums of floats; a step that is due within this fraction of the fixed delta runs.
constexpr double StepTolerance = 1e-4;

b2BodyType ToB2(ERigidbodyType2D type)
{
    // Dynamic leaves the switch and shares the last return, so a value outside the enum also gives
    // a dynamic body.
    switch (type)
    {
        case ERigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case ERigidbodyType2D::Static:
            return b2_staticBody;
        case ERigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Exact comparison: only "did anyone write to the transform" matters, not closeness.
bool Same(Vector3 a, Vector3 b)
{
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

// A quaternion and its negation are the same rotation but compare as different here; the cost is
// one needless teleport to the same angle.
bool Same(Quaternion a, Quaternion b)
{
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.W == b.W;
}

float AngleOf(Quaternion rotation)
{
    return rotation.EulerAngles().Z * Mathf::Deg2Rad;
}

// Scale applies first, then rotation, then translation, so the translation is not scaled by the
// object's own scale, just by those of its ancestors.
Affine2D LocalFrame(const Transform& transform)
{
    const Vector3 scale = transform.GetLocalScale();
    Affine2D frame = Affine2D::Rotation(transform.GetLocalEulerAngles().Z * Mathf::Deg2Rad) *
                     Affine2D::Scale({scale.X, scale.Y});
    frame.Translation = transform.GetLocalPosition().XY();
    return frame;
}

// The collider's own space in the space of the body it is attached to. Built from local placements
// only, so that it stays exactly the same while the body moves.
Affine2D FrameOnBody(const Collider2D& collider, const Rigidbody2D& body)
{
    const Transform& bodyTransform = body.GetTransform();
    Affine2D chain;
    for (const Transform* t = &collider.GetTransform(); t != nullptr && t != &bodyTransform;
         t = t->GetParent())
    {
        // Each ancestor goes on the left because the walk runs upwards: for body > P > C the
        // result is P * C, which takes a point from C's space through P's.
        chain = LocalFrame(*t) * chain;
    }
    // The b2Body carries position and rotation but has no scale, so the body's scale is baked into
    // the fixtures. With a body scale of 2, a child at local (1, 0) gets its fixtures around (2,
    // 0).
    const Vector3 scale = bodyTransform.GetLossyScale();
    return Affine2D::Scale({scale.X, scale.Y}) * chain;
}

Affine2D ScaleFrame(const Transform& transform)
{
    const Vector3 scale = transform.GetLossyScale();
    return Affine2D::Scale({scale.X, scale.Y});
}

template <class F>
void CallHandlers(SceneObject& object, F&& call)
{
    for (ICollisionHandler2D* handler : object.GetComponents<ICollisionHandler2D>())
    {
        auto* component = dynamic_cast<Component*>(handler);
        // Tested just before each call, so a handler that an earlier one in this loop disabled is
        // skipped.
        if (component == nullptr || !component->IsActiveAndEnabled())
        {
            continue;
        }
        CallGuarded(
            "A contact callback", [component] { return component->Describe(); }, [&] { call(*handler); },
            component);
    }
}

// Calls the handlers on the collider's object and, when it is attached to a body on another
// object, on the body's object as well.
template <class F>
void CallHandlersOf(Collider2D& own, F&& call)
{
    // An earlier handler of the same delivery may have destroyed this collider; the event's strong
    // reference keeps the memory valid, but its object must not be used.
    if (own.IsDestroyed())
    {
        return;
    }
    SceneObject& object = own.GetSceneObject();
    CallHandlers(object, call);
    if (Rigidbody2D* body = own.GetAttachedRigidbody(); body != nullptr && &body->GetSceneObject() != &object)
    {
        CallHandlers(body->GetSceneObject(), call);
    }
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D(Loop& loop)
    : _loop(loop)
    , _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f)))
{
    _world->SetContactListener(&_contacts);
    _fixedUpdate = _loop.AddHandler(
        EPhase::FixedUpdate, [this] { RunFixedUpdate(); }, "PhysicsWorld2D");
}

PhysicsWorld2D::~PhysicsWorld2D()
{
    // Components that outlive the world (held elsewhere) must not reach back into it.
    for (Rigidbody2D* body : _bodies)
    {
        // The b2World frees its bodies when it goes. With null pointers the Rigidbody2D answers
        // from its own fields, and its OnDisable skips RemoveBody.
        body->_world = nullptr;
        body->_body = nullptr;
    }
    for (Collider2D* collider : _colliders)
    {
        collider->_world = nullptr;
        collider->_attachedBody = nullptr;
        collider->_ownBody = nullptr;
        collider->_fixtures.clear();
    }
    _world->SetContactListener(nullptr);
}

Vector2 PhysicsWorld2D::GetGravity() const
{
    const b2Vec2 gravity = _world->GetGravity();
    return {gravity.x, gravity.y};
}

void PhysicsWorld2D::SetGravity(Vector2 gravity)
{
    _world->SetGravity({gravity.X, gravity.Y});
}

void PhysicsWorld2D::SetMaxStepsPerFrame(int steps)
{
    // Zero would make RunFixedUpdate drop the time before its first step, and a negative cap would
    // never equal the step counter, leaving the loop without a limit.
    _maxStepsPerFrame = std::max(1, steps);
}

void PhysicsWorld2D::RunFixedUpdate()
{
    const FrameTime& time = _loop.Time();
    const double step = time.FixedDeltaTime;
    // Written as a negation so that NaN returns too. A zero step would reach fmod below and turn
    // the accumulator into NaN.
    if (!(step > 0.0))
    {
        return;
    }
    _accumulator += time.DeltaTime;
    // With a step of 0.02 the threshold is 0.019998: an accumulator of 0.0199995 still runs a step
    // and ends at -0.0000005, which the next frame makes up.
    for (int steps = 0; _accumulator >= step * (1.0 - StepTolerance); ++steps)
    {
        if (steps == _maxStepsPerFrame)
        {
            // Drops whole steps but keeps the fraction, so the rhythm of later steps is unchanged.
            // With a cap of 8 and a step of 0.02, a delta of 0.25 runs 8 steps, leaves 0.09 and
            // keeps 0.01.
            _accumulator = std::fmod(_accumulator, step);
            break;
        }
        Simulate(time.FixedDeltaTime);
        _accumulator -= step;
    }
}

void PhysicsWorld2D::Simulate(float seconds)
{
    // The order matters: syncing first lets Box2D see moves made by the game before WriteBack
    // overwrites them, and writing back before Deliver lets handlers read the new placements.
    // Contacts ended by rebuilds during the sync are counted too and go out with this step's
    // events.
    SyncTransforms();
    _world->Step(seconds, VelocityIterations, PositionIterations);
    ++_stepCount;
    WriteBack();
    Deliver(_contacts.TakeEvents());
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPoint(Vector2 point, bool includeTriggers)
{
    // This may rebuild fixtures; contacts that end by it stay in _contacts until the next Simulate
    // takes them.
    SyncTransforms();

    struct Query final : b2QueryCallback
    {
        b2Vec2 Point;
        bool IncludeTriggers;
        std::vector<Collider2D*> Found;

        bool ReportFixture(b2Fixture* fixture) override
        {
            if ((IncludeTriggers || !fixture->IsSensor()) && fixture->TestPoint(Point))
            {
                auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
                // A collider with several fixtures can be hit through more than one of them, but
                // is listed once.
                if (std::find(Found.begin(), Found.end(), collider) == Found.end())
                {
                    Found.push_back(collider);
                }
            }
            // True asks Box2D to go on; false would end the query at the first fixture.
            return true;
        }
    };
    Query query;
    query.Point = {point.X, point.Y};
    query.IncludeTriggers = includeTriggers;
    b2AABB box;
    // The small margin merely gathers candidates. TestPoint still uses the exact point, so the
    // margin adds no hits.
    box.lowerBound = query.Point - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = query.Point + b2Vec2(b2_linearSlop, b2_linearSlop);
    _world->QueryAABB(&query, box);
    // Box2D reports in the order of its tree, which depends on the history of the world.
    std::sort(query.Found.begin(), query.Found.end(),
              [](const Collider2D* a, const Collider2D* b)
              { return a->GetInstanceId() < b->GetInstanceId(); });
    return query.Found;
}

void PhysicsWorld2D::AddBody(Rigidbody2D& body)
{
    ENGINE_ASSERT(body._world == nullptr, "A Rigidbody2D joined the physics world twice");
    const Transform& transform = body.GetTransform();
    // Recorded on joining, so the next SyncTransforms does not take the starting placement for a
    // move.
    body._syncedPosition = transform.GetPosition();
    body._syncedRotation = transform.GetRotation();

    b2BodyDef definition;
    definition.type = ToB2(body._bodyType);
    definition.position = {body._syncedPosition.X, body._syncedPosition.Y};
    definition.angle = AngleOf(body._syncedRotation);
    definition.linearVelocity = {body._velocity.X, body._velocity.Y};
    definition.angularVelocity = body._angularVelocity * Mathf::Deg2Rad;
    definition.gravityScale = body._gravityScale;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    // Both _body and _world must be set before the walk below: FindBodyFor accepts a body by its
    // _world, and RebuildCollider creates fixtures on its _body.
    body._body = _world->CreateBody(&definition);
    body._world = this;
    _bodies.push_back(&body);

    // Colliders below it that were static, or on a body further up, now move with it.
    body.GetSceneObject().VisitHierarchy(
        false,
        [&](SceneObject& object)
        {
            for (Collider2D* collider : object.GetComponents<Collider2D>())
            {
                // Colliders with a nearer joined body of their own fail this test and stay where
                // they are.
                if (collider->_world == this && FindBodyFor(*collider) == &body)
                {
                    RebuildCollider(*collider);
                }
            }
            return false;
        });
    // RebuildCollider has already done this for each collider it attached; the call here covers a
    // body that has none.
    ApplyMass(body);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& body)
{
    ENGINE_ASSERT(body._world == this, "A Rigidbody2D left a physics world it was not in");
    // Read while the b2Body still exists, since the getters take the live values from it; AddBody
    // hands them back to Box2D on return.
    body._velocity = body.GetVelocity();
    body._angularVelocity = body.GetAngularVelocity();
    std::vector<Collider2D*> orphans;
    for (Collider2D* collider : _colliders)
    {
        if (collider->_attachedBody == &body)
        {
            // Detached now but rebuilt after the body has left: until _world is null, FindBodyFor
            // would choose this same body again. Detaching first also leaves no collider holding
            // fixtures that DestroyBody frees.
            DetachCollider(*collider);
            orphans.push_back(collider);
        }
    }
    _world->DestroyBody(body._body);
    body._body = nullptr;
    body._world = nullptr;
    std::erase(_bodies, &body);
    for (Collider2D* collider : orphans)
    {
        RebuildCollider(*collider);
    }
}

void PhysicsWorld2D::ApplyBodySettings(Rigidbody2D& body)
{
    // The type goes first because ApplyMass does nothing unless the b2Body is already dynamic.
    // Callers must make sure the body is in the world.
    body._body->SetType(ToB2(body._bodyType));
    body._body->SetGravityScale(body._gravityScale);
    ApplyMass(body);
}

void PhysicsWorld2D::TeleportBody(Rigidbody2D& body)
{
    const Transform& transform = body.GetTransform();
    body._syncedPosition = transform.GetPosition();
    body._syncedRotation = transform.GetRotation();
    body._body->SetTransform({body._syncedPosition.X, body._syncedPosition.Y}, AngleOf(body._syncedRotation));
    // SetTransform does not wake a sleeping body, so without this one moved into the air would
    // hang there.
    body._body->SetAwake(true);
}

void PhysicsWorld2D::AddCollider(Collider2D& collider)
{
    ENGINE_ASSERT(collider._world == nullptr, "A Collider2D joined the physics world twice");
    collider._world = this;
    _colliders.push_back(&collider);
    RebuildCollider(collider);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider)
{
    ENGINE_ASSERT(collider._world == this, "A Collider2D left a physics world it was not in");
    // Kept because DetachCollider clears the field; the body's mass must then be spread over the
    // fixtures that remain.
    Rigidbody2D* body = collider._attachedBody;
    DetachCollider(collider);
    collider._world = nullptr;
    std::erase(_colliders, &collider);
    if (body != nullptr)
    {
        ApplyMass(*body);
    }
}

void PhysicsWorld2D::RebuildCollider(Collider2D& collider)
{
    // After a RemoveBody this is already null, so the destroyed b2Body is not touched by the
    // ApplyMass at the end.
    Rigidbody2D* previous = collider._attachedBody;
    DetachCollider(collider);
    Rigidbody2D* body = FindBodyFor(collider);
    if (body != nullptr)
    {
        collider._attachedBody = body;
        collider.CreateFixtures(*body->_body, FrameOnBody(collider, *body));
        ApplyMass(*body);
    }
    else
    {
        const Transform& transform = collider.GetTransform();
        collider._syncedPosition = transform.GetPosition();
        collider._syncedRotation = transform.GetRotation();
        b2BodyDef definition;
        definition.type = b2_staticBody;
        definition.position = {collider._syncedPosition.X, collider._syncedPosition.Y};
        definition.angle = AngleOf(collider._syncedRotation);
        collider._ownBody = _world->CreateBody(&definition);
        collider.CreateFixtures(*collider._ownBody, ScaleFrame(transform));
    }
    // The body left behind has lost fixtures, so its centre and inertia change; if the body is the
    // same, the call above has done it.
    if (previous != nullptr && previous != body)
    {
        ApplyMass(*previous);
    }
}

void PhysicsWorld2D::DetachCollider(Collider2D& collider)
{
    // Fixtures go before the b2Body, which would free them itself and leave the collider with
    // dangling pointers.
    collider.DestroyFixtures();
    if (collider._ownBody != nullptr)
    {
        _world->DestroyBody(collider._ownBody);
        collider._ownBody = nullptr;
    }
    collider._attachedBody = nullptr;
}

Rigidbody2D* PhysicsWorld2D::FindBodyFor(const Collider2D& collider) const
{
    // Starts at the collider's own object, so the nearest body wins. Bodies that are not in this
    // world are passed over, and the search goes on upwards.
    for (SceneObject* object = &collider.GetSceneObject(); object != nullptr; object = object->GetParent())
    {
        // One body per object: a second Rigidbody2D on the same object is never looked at.
        if (Rigidbody2D* body = object->GetComponent<Rigidbody2D>(); body != nullptr && body->_world == this)
        {
            return body;
        }
    }
    return nullptr;
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D& body)
{
    b2Body& b = *body._body;
    if (b.GetType() != b2_dynamicBody)
    {
        return;
    }
    // Starts again from the shapes, not from the mass an earlier SetMassData left.
    b.ResetMassData();
    b2MassData mass;
    b.GetMassData(&mass);
    // Box2D spreads a density of 1 over the fixtures; scale that to the body's mass, keeping the
    // centre, so the inertia follows the shapes.
    const float centreTerm = b2Dot(mass.center, mass.center);
    // Box2D gives inertia about the body's origin, so the part due to the centre's offset is taken
    // off, the rest scaled, and the offset part added for the new mass. Mass 2 centred at (1, 0)
    // with I = 5 leaves 3; for a body mass of 4 the result is 3 * 2 + 4 * 1 = 10. Without fixtures
    // there is no inertia, and the ratio goes unused.
    const float inertiaAtCentre = mass.I - mass.mass * centreTerm;
    const float ratio = body._mass / mass.mass;
    mass.I = inertiaAtCentre > 0.0f ? inertiaAtCentre * ratio + body._mass * centreTerm : 0.0f;
    mass.mass = body._mass;
    b.SetMassData(&mass);
}

void PhysicsWorld2D::SyncTransforms()
{
    for (Rigidbody2D* body : _bodies)
    {
        const Transform& transform = body->GetTransform();
        if (!Same(transform.GetPosition(), body->_syncedPosition) ||
            !Same(transform.GetRotation(), body->_syncedRotation))
        {
            TeleportBody(*body);
        }
    }
    for (Collider2D* collider : _colliders)
    {
        SyncCollider(*collider);
    }
}

void PhysicsWorld2D::SyncCollider(Collider2D& collider)
{
    Rigidbody2D* body = FindBodyFor(collider);
    // Catches reparenting, which sends no notice to the world: the collider may now be under
    // another body or under none.
    if (body != collider._attachedBody)
    {
        RebuildCollider(collider);
        return;
    }
    const Transform& transform = collider.GetTransform();
    if (body != nullptr)
    {
        if (FrameOnBody(collider, *body) != collider._builtFrame)
        {
            RebuildCollider(collider);
        }
        return;
    }
    // A b2Body cannot be scaled, so a new scale needs new fixtures; the rebuild also records the
    // current position and rotation.
    if (ScaleFrame(transform) != collider._builtFrame)
    {
        RebuildCollider(collider);
        return;
    }
    const Vector3 position = transform.GetPosition();
    const Quaternion rotation = transform.GetRotation();
    if (!Same(position, collider._syncedPosition) || !Same(rotation, collider._syncedRotation))
    {
        collider._syncedPosition = position;
        collider._syncedRotation = rotation;
        // A plain move keeps the fixtures and shifts the static body, which is cheaper than a
        // rebuild.
        collider._ownBody->SetTransform({position.X, position.Y}, AngleOf(rotation));
    }
}

void PhysicsWorld2D::WriteBack()
{
    for (Rigidbody2D* body : _bodies)
    {
        const b2Body& b = *body->_body;
        // Static and sleeping bodies were not moved by the step, so their transforms are left
        // untouched.
        if (b.GetType() == b2_staticBody || !b.IsAwake())
        {
            continue;
        }
        Transform& transform = body->GetTransform();
        const b2Vec2 position = b.GetPosition();
        transform.SetPosition({position.x, position.y, body->_syncedPosition.Z});
        transform.SetRotation(Quaternion::RotationZ(b.GetAngle() * Mathf::Rad2Deg));
        // Read back instead of copied from Box2D: a transform may return slightly different floats
        // than it was given, and the exact comparison in SyncTransforms would take that for a
        // move.
        body->_syncedPosition = transform.GetPosition();
        body->_syncedRotation = transform.GetRotation();
    }
}

void PhysicsWorld2D::Deliver(const std::vector<ContactEvent2D>& events)
{
    using EKind = ContactEvent2D::EKind;
    for (const ContactEvent2D& event : events)
    {
        Collider2D& a = *event.A;
        Collider2D& b = *event.B;
        if (event.Kind == EKind::TriggerEnter || event.Kind == EKind::TriggerExit)
        {
            const bool enter = event.Kind == EKind::TriggerEnter;
            CallHandlersOf(
                a, [&](ICollisionHandler2D& h) { enter ? h.OnTriggerEnter2D(b) : h.OnTriggerExit2D(b); });
            CallHandlersOf(
                b, [&](ICollisionHandler2D& h) { enter ? h.OnTriggerEnter2D(a) : h.OnTriggerExit2D(a); });
            continue;
        }
        const bool enter = event.Kind == EKind::CollisionEnter;
        // Each side sees itself first and the other's motion relative to its own. If A rests and B
        // moves at (3, 0), A gets (3, 0) and B gets (-3, 0). Both are built before any handler
        // runs, so A's handlers cannot change which body B is told about.
        const Collision2D forA{&a, &b, b.GetAttachedRigidbody(), event.RelativeVelocity, event.ContactPoints};
        const Collision2D forB{&b, &a, a.GetAttachedRigidbody(), -event.RelativeVelocity,
                               event.ContactPoints};
        CallHandlersOf(a, [&](ICollisionHandler2D& h)
                       { enter ? h.OnCollisionEnter2D(forA) : h.OnCollisionExit2D(forA); });
        CallHandlersOf(b, [&](ICollisionHandler2D& h)
                       { enter ? h.OnCollisionEnter2D(forB) : h.OnCollisionExit2D(forB); });
    }
}

}  // namespace Engine
