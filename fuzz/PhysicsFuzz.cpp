// Physics data as designers might get it wrong: bodies, colliders and joints with any numbers
// (huge, tiny, negative, degenerate), stepped for a second, must give error lines or a running
// world, never a crash or a Box2D assertion.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzWorld.h"

namespace {

using Json = nlohmann::json;

// Ordinary values most of the time, and now and then the edges a float field still takes.
float Number(FuzzedDataProvider& in) {
  // Of eight draws, one gives zero, one an extreme and six a value from -50 to 50. When the data
  // runs out the draw is 0, so every further number is 0.
  switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return 0;
    case 1: return in.PickValueInArray({1e30f, -1e30f, 1e-30f, 1e6f, -1e6f, 1e-6f});
    default: return in.ConsumeFloatingPointInRange(-50.0f, 50.0f);
  }
}

Json Vector(FuzzedDataProvider& in) { return Json::array({Number(in), Number(in)}); }

// The draw picks the shape and its own fields first; the fields common to all shapes are added
// after the switch, because each case assigns the whole object. With no data left this is a
// BoxCollider of size [0, 0].
Json Collider(FuzzedDataProvider& in) {
  Json c;
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: c = {{"type", "BoxCollider"}, {"size", Vector(in)}}; break;
    case 1: c = {{"type", "CircleCollider"}, {"radius", Number(in)}}; break;
    case 2: c = {{"type", "CapsuleCollider"}, {"size", Vector(in)}}; break;
    case 3: c = {{"type", "EdgeCollider"}, {"points", Json::array({Vector(in), Vector(in), Vector(in)})}}; break;
    default: {
      Json points = Json::array();
      // The count is read once, when the loop starts. From 0 to 10 points covers both too few for
      // a polygon and more than the 8 vertices Box2D takes by default.
      for (int i = in.ConsumeIntegralInRange(0, 10); i > 0; --i) points.push_back(Vector(in));
      c = {{"type", "PolygonCollider"}, {"points", points}};
    }
  }
  c["isTrigger"] = in.ConsumeBool();
  c["offset"] = Vector(in);
  // Density and friction are absent about half the time, so the loader also meets colliders
  // without them.
  if (in.ConsumeBool()) c["density"] = Number(in);
  if (in.ConsumeBool()) c["friction"] = Number(in);
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  Json objects = Json::array();
  // Empty data still makes a scene: one object B0 at [0, 0] with no components.
  const int count = in.ConsumeIntegralInRange(1, 6);
  for (int i = 0; i < count; ++i) {
    Json o = {{"name", "B" + std::to_string(i)}, {"position", Vector(in)}, {"rotation", Number(in)}};
    if (in.ConsumeBool()) o["scale"] = Vector(in);
    Json components = Json::array();
    // The body is optional, so a joint made below may sit on an object without one, or name an
    // object that has none.
    if (in.ConsumeBool()) {
      Json body = {{"type", "PhysicsBody"},
                   {"bodyType", in.PickValueInArray({"static", "dynamic", "kinematic"})},
                   {"gravityScale", Number(in)},
                   {"fixedRotation", in.ConsumeBool()}};
      if (in.ConsumeBool()) body["mass"] = Number(in);
      components.push_back(body);
    }
    for (int k = in.ConsumeIntegralInRange(0, 2); k > 0; --k) components.push_back(Collider(in));
    // Joints refer only to earlier objects, so B0 gets none, and for i = 3 the target is one of
    // B0, B1 and B2.
    if (i > 0 && in.ConsumeBool()) {
      const std::string type = in.PickValueInArray({"FixedJoint", "WheelJoint", "DistanceJoint"});
      Json joint = {{"type", type},
                    {"connectedBody", "B" + std::to_string(in.ConsumeIntegralInRange(0, i - 1)) + "#PhysicsBody"},
                    {"anchor", Vector(in)}};
      if (type == "FixedJoint") joint["breakTorque"] = Number(in);
      if (type == "WheelJoint")
        joint.update({{"useMotor", in.ConsumeBool()},
                      {"motorSpeed", Number(in)},
                      {"maxMotorTorque", Number(in)},
                      {"suspensionFrequency", Number(in)},
                      {"suspensionDampingRatio", Number(in)}});
      if (type == "DistanceJoint")
        joint.update({{"autoConfigureDistance", in.ConsumeBool()},
                      {"distance", Number(in)},
                      {"maxDistanceOnly", in.ConsumeBool()}});
      components.push_back(joint);
    }
    o["components"] = components;
    if (in.ConsumeBool())
      o["children"] = Json::array({{{"name", "Part"},
                                    {"position", Vector(in)},
                                    {"scale", Vector(in)},
                                    {"components", Json::array({Collider(in)})}}});
    objects.push_back(o);
  }
  // The result is ignored because a scene that is refused with error lines is as good an outcome
  // as one that runs.
  fuzz::PlayScene(Json{{"objects", objects}}.dump(), 60);
  return 0;
}
