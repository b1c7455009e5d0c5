#include "engine/physics/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// One line per class of the module: a new class adds its own.
void RegisterPhysicsClasses() {
  RegisterClass<Collider>();
  RegisterClass<BoxCollider>();
  RegisterClass<CircleCollider>();
  RegisterClass<CapsuleCollider>();
  RegisterClass<EdgeCollider>();
  RegisterClass<PolygonCollider>();
  RegisterClass<Joint>();
  RegisterClass<FixedJoint>();
  RegisterClass<WheelJoint>();
  RegisterClass<DistanceJoint>();
  RegisterClass<PhysicsBody>();
  // The module's scene system.
  SceneSystems::Register<PhysicsWorld>("PhysicsWorld");
}

}  // namespace engine
