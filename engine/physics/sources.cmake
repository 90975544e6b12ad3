# Sources of the engine's physics module: the 2D physics world on Box2D, bodies and colliders.
list(APPEND ENGINE_SOURCES
  physics/Collider2D.cpp
  physics/Colliders2D.cpp
  physics/ContactTracker2D.cpp
  physics/PhysicsWorld2D.cpp
  physics/Rigidbody2D.cpp
)
