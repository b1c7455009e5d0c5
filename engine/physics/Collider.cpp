/*
 * Builds the Box2D fixtures behind a collider and keeps them up to date. Enabling it joins the
 * nearest live PhysicsBody up the parent chain, or makes a static body of its own. BuildFixtures
 * then has BuildShapes fill a ShapeSink, which maps local points into the body's space and leaves
 * out shapes that are too small, malformed or too large. SyncBeforeStep compares parent, transform
 * and layer with those last used, and reattaches, rebuilds or refilters to match. The shape and
 * triangle buffers are shared by all colliders, so one build has to finish before another starts.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Holds one shape of each kind by value, with `type` telling which is filled, so adding a shape to
// a buffer with room allocates nothing for the entry.
struct ShapeSink::Shape {
  b2Shape::Type type = b2Shape::e_polygon;
  b2PolygonShape polygon;
  b2CircleShape circle;
  b2EdgeShape edge;

  const b2Shape& Get() const {
    if (type == b2Shape::e_circle) return circle;
    if (type == b2Shape::e_edge) return edge;
    return polygon;
  }
};

namespace {

// Shapes are built into one buffer for every collider, made with room for many more than a
// capsule's three: the first capsule or concave polygon made in play does not grow it.
constexpr size_t kShapeRoom = 32;

std::vector<ShapeSink::Shape>& ShapeBuffer() {
  static std::vector<ShapeSink::Shape> shapes = [] {
    std::vector<ShapeSink::Shape> room;
    room.reserve(kShapeRoom);
    return room;
  }();
  return shapes;
}

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
// Positive when `b` lies counterclockwise of `a`; the corner and triangle tests below rest on this
// sign.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Positive for counterclockwise points, negative for clockwise ones. The unit square (0,0), (1,0),
// (1,1), (0,1) sums to 2 and gives 1.
float SignedArea(std::span<const Vec2> p) {
  float area = 0;
  for (size_t i = 0; i < p.size(); ++i) area += Cross(p[i], p[(i + 1) % p.size()]);
  return area * 0.5f;
}

// The corners have to turn the same way, whichever way that is, so both windings pass. Nearly
// straight corners have no usable sign and are skipped.
bool IsConvex(std::span<const Vec2> p) {
  int sign = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    float c = Cross(p[(i + 1) % p.size()] - p[i], p[(i + 2) % p.size()] - p[(i + 1) % p.size()]);
    if (std::abs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return true;
}

// Expects a counterclockwise triangle. Points on the border count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// The ear clipping's lists, kept for their room as the shape buffer is: a concave polygon
// rebuilt in play (a flip) allocates nothing once they have grown.
std::vector<Vec2>& RingBuffer() {
  static std::vector<Vec2> ring;
  return ring;
}

std::vector<Vec2>& TriangleBuffer() {
  static std::vector<Vec2> triangles;
  return triangles;
}

// Ear clipping of a simple polygon; `out` gets triangles as point triples.
bool Triangulate(std::span<const Vec2> points, std::vector<Vec2>& out) {
  std::vector<Vec2>& ring = RingBuffer();
  ring.assign(points.begin(), points.end());
  // The corner test and InTriangle both need a counterclockwise ring.
  if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  while (ring.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < ring.size() && !clipped; ++i) {
      Vec2 a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i], c = ring[(i + 1) % ring.size()];
      if (Cross(b - a, c - b) <= 0) continue;  // reflex corner
      bool empty = true;
      // The ear's own corners lie on its border, where InTriangle would count them, so points
      // equal to one of them are passed over.
      for (const Vec2& p : ring)
        if (!(p == a || p == b || p == c) && InTriangle(p, a, b, c)) empty = false;
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) return false;  // self-intersecting
  }
  // The three corners left are the last triangle, so n corners give n - 2 triangles.
  out.insert(out.end(), ring.begin(), ring.end());
  return true;
}

}  // namespace

GameObject& Collision::Other() const { return collider->Owner(); }

ShapeSink::ShapeSink(const Collider::ShapeKey& key, std::vector<Shape>& out)
    : position_(key.position),
      rotation_(key.rotation),
      localScale_(key.scale),
      bodyScale_(key.bodyScale),
      scale_(Mul(key.scale, key.bodyScale)),
      out_(out) {}

// Box2D bodies have no scale, so the body's scale is worked into the points, last of all. Without
// rotation, local (1,0) with scale (2,1), position (3,0) and body scale (2,2) becomes (2,0), then
// (5,0), then (10,0).
Vec2 ShapeSink::Map(Vec2 local) const {
  return Mul(bodyScale_, position_ + Rotate(Mul(localScale_, local), rotation_));
}

bool ShapeSink::Fits(Vec2 p) {
  // Written so that NaN fails the comparison and counts as out of range.
  if (std::abs(p.x) <= kMaxExtent && std::abs(p.y) <= kMaxExtent) return true;
  huge_ = true;
  return false;
}

// Takes points already in the body's space. One point out of range drops the whole shape.
void ShapeSink::AddConvex(std::span<const Vec2> bodyPoints) {
  assert(bodyPoints.size() >= 3 && bodyPoints.size() <= b2_maxPolygonVertices);
  for (Vec2 p : bodyPoints)
    if (!Fits(p)) return;
  // Box2D welds points closer than half a linear slop and gives up on what is left of a
  // sliver; leave those out and say so.
  int distinct = 0;
  const float weld = 0.5f * b2_linearSlop;
  for (size_t i = 0; i < bodyPoints.size(); ++i) {
    bool unique = true;
    for (size_t j = 0; j < i; ++j)
      if ((bodyPoints[i] - bodyPoints[j]).LengthSquared() < weld * weld) unique = false;
    // Only the first of a group of close points counts: four corners with two of them welded leave
    // 3, still enough for a polygon.
    distinct += unique ? 1 : 0;
  }
  // The area's sign is ignored because a mirroring scale reverses the winding.
  if (distinct < 3 || std::abs(SignedArea(bodyPoints)) < b2_linearSlop * b2_linearSlop) {
    bad_ = true;
    return;
  }
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t i = 0; i < bodyPoints.size(); ++i) v[i].Set(bodyPoints[i].x, bodyPoints[i].y);
  Shape& s = out_.emplace_back();
  s.type = b2Shape::e_polygon;
  // Set computes a convex hull of the points, so their winding does not matter here.
  s.polygon.Set(v, static_cast<int32>(bodyPoints.size()));
}

void ShapeSink::AddPolygon(std::span<const Vec2> localPoints) {
  if (localPoints.size() < 3) {
    bad_ = true;
    return;
  }
  Vec2 mapped[b2_maxPolygonVertices];
  // Convexity can be judged on the local points. A convex polygon with more points than one Box2D
  // shape holds goes on to be cut into triangles.
  if (localPoints.size() <= b2_maxPolygonVertices && IsConvex(localPoints)) {
    for (size_t i = 0; i < localPoints.size(); ++i) mapped[i] = Map(localPoints[i]);
    AddConvex({mapped, localPoints.size()});
    return;
  }
  std::vector<Vec2>& triangles = TriangleBuffer();
  // Triangulate appends, so triangles of an earlier polygon have to go first.
  triangles.clear();
  if (!Triangulate(localPoints, triangles)) {
    bad_ = true;
    return;
  }
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k) mapped[k] = Map(triangles[i + k]);
    // Each triangle is checked by itself: a sliver is left out and marked bad while the others
    // stay.
    AddConvex({mapped, 3});
  }
}

// Unlike the centre, the radius does not go through Map, so it has to be in the body's space
// already.
void ShapeSink::AddCircle(Vec2 localCenter, float radius) {
  // The negated test also refuses a NaN radius.
  if (!(radius > b2_linearSlop)) {
    bad_ = true;
    return;
  }
  Vec2 c = Map(localCenter);
  // The radius borrows the point test to get the same limit as a coordinate.
  if (!Fits(c) || !Fits({radius, 0})) return;
  Shape& s = out_.emplace_back();
  s.type = b2Shape::e_circle;
  s.circle.m_p.Set(c.x, c.y);
  s.circle.m_radius = radius;
}

void ShapeSink::AddEdge(Vec2 localA, Vec2 localB) {
  Vec2 a = Map(localA), b = Map(localB);
  if (!Fits(a) || !Fits(b)) return;
  if ((b - a).Length() < b2_linearSlop) {
    bad_ = true;
    return;
  }
  Shape& s = out_.emplace_back();
  s.type = b2Shape::e_edge;
  // A two-sided edge collides from both sides, so the order of its ends does not matter.
  s.edge.SetTwoSided({a.x, a.y}, {b.x, b.y});
}

void Collider::Describe(ClassBuilder<Collider>& c) {
  c.Abstract()
      .Field("isTrigger", &Collider::isTrigger)
      .Field("offset", &Collider::offset)
      .Field("friction", &Collider::friction)
      .Field("bounciness", &Collider::bounciness)
      .Field("density", &Collider::density);
}

Collider::~Collider() { assert(!link_ && "a collider is detached by its disabled hook"); }

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger) return;
  isTrigger = trigger;
  // Contacts change kind: end them all and let the next step find them anew.
  if (link_) {
    DestroyFixtures();
    // Passing false forces new fixtures, since isTrigger is read only when a fixture is created.
    BuildFixtures(false);
    world_->FlushChanges();
  }
}

void Collider::SetOffset(Vec2 o) {
  offset = o;
  MarkShapeDirty();
}

// A Box2D contact takes its friction when it is made, so the new value reaches contacts that begin
// later. SetBounciness works the same way.
void Collider::SetFriction(float f) {
  friction = f;
  for (b2Fixture* fx : fixtures_) fx->SetFriction(f);
}

void Collider::SetBounciness(float b) {
  bounciness = b;
  for (b2Fixture* fx : fixtures_) fx->SetRestitution(b);
}

void Collider::SetDensity(float d) {
  density = d;
  for (b2Fixture* fx : fixtures_) fx->SetDensity(d);
  // Box2D does not recompute a body's mass when a fixture's density changes. The collider's own
  // body is static and has no component, so it needs no update.
  if (link_ && link_->component) link_->component->ApplyMass();
}

PhysicsBody* Collider::AttachedBody() const { return link_ ? link_->component : nullptr; }

bool Collider::IsTouching(const Collider& other) const {
  if (GetScene().TearingDown()) return false;  // the other side may be gone already
  // The contact list belongs to the whole body, which other colliders may share, so a contact
  // counts only if this fixture is one of its two sides. The other side is recognised by the
  // collider address that BuildFixtures stores in the user data.
  for (b2Fixture* f : fixtures_)
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact* c = e->contact;
      if (!c->IsTouching()) continue;
      if ((c->GetFixtureA() == f && c->GetFixtureB()->GetUserData().pointer == reinterpret_cast<uintptr_t>(&other)) ||
          (c->GetFixtureB() == f && c->GetFixtureA()->GetUserData().pointer == reinterpret_cast<uintptr_t>(&other)))
        return true;
    }
  return false;
}

bool Collider::IsTouchingLayers(LayerMask mask) const {
  if (GetScene().TearingDown()) return false;  // the other side may be gone already
  for (b2Fixture* f : fixtures_)
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact* c = e->contact;
      // Box2D keeps a contact as soon as two bounding boxes overlap; the shapes themselves may
      // still be apart.
      if (!c->IsTouching()) continue;
      // Null when the contact belongs to another fixture of the same body.
      b2Fixture* other = c->GetFixtureA() == f ? c->GetFixtureB() : c->GetFixtureB() == f ? c->GetFixtureA() : nullptr;
      if (!other) continue;
      auto* collider = reinterpret_cast<const Collider*>(other->GetUserData().pointer);
      if (collider && mask.Contains(collider->Owner().Layer())) return true;
    }
  return false;
}

// Edge shapes have no inside in Box2D, so they contain no point.
bool Collider::OverlapPoint(Vec2 point) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({point.x, point.y})) return true;
  return false;
}

void Collider::OnEnabled() {
  world_ = &PhysicsWorld::Of(GetScene());
  // Drawn once and then kept, so disabling and enabling again does not change it.
  if (!serial_) serial_ = world_->NextSerial();
  world_->AddCollider(*this);
  Owner().Watch(WatchChannel::Physics);
  Attach();
}

void Collider::OnDisabled() {
  if (!world_) return;
  if (GetScene().TearingDown()) {
    // The world goes after every object of its scene and frees its bodies at once; it
    // answers no query meanwhile, so nothing finds this collider's fixtures.
    fixtures_.clear();
    // Detach is not run on this path, and the destructor asserts that the link is gone.
    link_ = nullptr;
    return;
  }
  Owner().Unwatch(WatchChannel::Physics);
  Detach();
  world_->RemoveCollider(*this);
  world_->FlushChanges();
}

// The search starts at the collider's own object, so the nearest body wins. One that has no Box2D
// body or is closing is passed over and the search goes on upwards.
BodyLink* Collider::FindBody() const {
  for (GameObject* o = &Owner(); o; o = o->Parent())
    if (auto* body = o->GetComponent<PhysicsBody>(); body && body->link_.body && !body->closing_) return &body->link_;
  return nullptr;
}

void Collider::Attach() {
  assert(!link_);
  // Remembered so that SyncBeforeStep searches for a body again only after the parent has changed.
  attachedParent_ = Owner().Parent();
  link_ = FindBody();
  if (!link_) {
    GameObject& o = Owner();
    // The static body stands at the object's world position and rotation. Its scale enters through
    // the shape key.
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(o.Position().x, o.Position().y);
    def.angle = o.Rotation() * kDegToRad;
    ownBody_.object = &o;
    ownBody_.body = world_->Box2D().CreateBody(&def);
    ownBody_.syncedPosition = {def.position.x, def.position.y};
    ownBody_.syncedRotation = o.Rotation();
    link_ = &ownBody_;
  }
  if (link_->component) link_->colliders.push_back(this);  // its own body needs no list
  BuildFixtures(false);
}

void Collider::Detach() {
  if (!link_) return;
  // The fixtures go first, while the link still leads to their body.
  DestroyFixtures();
  std::erase(link_->colliders, this);
  if (link_ == &ownBody_) {
    world_->Box2D().DestroyBody(ownBody_.body);
    ownBody_.body = nullptr;
  } else if (link_->component) {
    // The body's mass still includes the fixtures just removed.
    link_->component->ApplyMass();
  }
  link_ = nullptr;
}

void Collider::Reattach() {
  Detach();
  Attach();
}

// Describes the collider's place relative to its body, walking up from its object and stopping
// short of the body's. When both are the same object the loop does not run and only the body scale
// is filled in.
Collider::ShapeKey Collider::ComputeKey() const {
  ShapeKey key;
  const GameObject* bodyObject = link_->object;
  for (const GameObject* o = &Owner(); o && o != bodyObject; o = o->Parent()) {
    // key := local(o) ∘ key, composed the way GameObject composes world transforms.
    Vec3 ls = o->LocalScale();
    Vec2 s{ls.x, ls.y};
    // One negative axis mirrors and turns rotations round: under a scale of (-1, 1) a child's 30
    // degrees become -30. Two negative axes amount to a half turn and keep the sign.
    bool mirrored = (ls.x < 0) != (ls.y < 0);
    // Without rotation, a child at (1,0) below an object at (3,0) with scale 2 ends up at (3,0) +
    // (2,0) = (5,0).
    key.position = o->LocalPosition().XY() + Rotate(Mul(key.position, s), o->LocalRotation());
    key.rotation = o->LocalRotation() + (mirrored ? -key.rotation : key.rotation);
    key.scale = Mul(key.scale, s);
  }
  Vec3 bs = bodyObject->Scale();
  key.bodyScale = {bs.x, bs.y};
  return key;
}

// With `reshape` set, new geometry goes into the existing fixtures where it can, which keeps them
// and their contacts. Otherwise the fixtures are made anew.
void Collider::BuildFixtures(bool reshape) {
  std::vector<ShapeSink::Shape>& shapes = ShapeBuffer();
  shapes.clear();
  ShapeKey key = ComputeKey();
  ShapeSink sink(key, shapes);
  BuildShapes(sink);
  // Stored even when shapes were left out, so a bad shape is not rebuilt before each step while
  // nothing changes.
  builtKey_ = key;
  shapeDirty_ = false;
  // The flag limits this to one report, as a collider whose scale keeps changing could otherwise
  // log it at each rebuild.
  if (sink.HadBadShape() && !reportedBadShape_) {
    reportedBadShape_ = true;
    Log::Error(std::string(Class()->name) + " on " + Owner().Path() +
               ": a shape is too small or malformed and takes no part in physics");
  }
  if (sink.HadHugeShape() && !reportedHugeShape_) {
    reportedHugeShape_ = true;
    Log::Error(std::string(Class()->name) + " on " + Owner().Path() + ": a shape reaches further than " +
               std::to_string(static_cast<int>(ShapeSink::kMaxExtent)) +
               " units from its body and takes no part in physics");
  }

  b2Body& body = *link_->body;
  // Geometry can be written in place only if the number of shapes and each type match. A concave
  // polygon that now cuts into another number of triangles needs new fixtures.
  bool same = reshape && shapes.size() == fixtures_.size();
  for (size_t i = 0; same && i < shapes.size(); ++i) same = fixtures_[i]->GetType() == shapes[i].type;
  if (same) {
    for (size_t i = 0; i < shapes.size(); ++i) {
      // The type comparison above is what makes the casts below valid.
      b2Shape* target = fixtures_[i]->GetShape();
      switch (shapes[i].type) {
        case b2Shape::e_circle: *static_cast<b2CircleShape*>(target) = shapes[i].circle; break;
        case b2Shape::e_edge: *static_cast<b2EdgeShape*>(target) = shapes[i].edge; break;
        default: *static_cast<b2PolygonShape*>(target) = shapes[i].polygon; break;
      }
    }
    body.SetTransform(body.GetPosition(), body.GetAngle());  // refreshes the broad phase
  } else {
    DestroyFixtures();
    b2FixtureDef def;
    def.friction = friction;
    def.restitution = bounciness;
    def.density = density;
    def.isSensor = isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const ShapeSink::Shape& s : shapes) {
      // CreateFixture clones the shape, so the shared buffer can be reused afterwards.
      def.shape = &s.Get();
      fixtures_.push_back(body.CreateFixture(&def));
    }
    // A sleeping body takes no part in contact updates: new shapes must meet what they
    // overlap at once (a hit box switched on on a character standing still).
    body.SetAwake(true);
  }
  ApplyFilter();
  // Needed on both paths, since new geometry changes the mass as new fixtures do.
  if (link_->component) link_->component->ApplyMass();
}

void Collider::DestroyFixtures() {
  // An unloading scene drops its Box2D world whole; shape by shape costs Box2D a search each.
  if (!link_ || !link_->body || Owner().GetScene().TearingDown()) {
    fixtures_.clear();
    return;
  }
  for (b2Fixture* f : fixtures_) link_->body->DestroyFixture(f);
  fixtures_.clear();
}

// Box2D's own filter has 16 category bits; the world's contact filter reads the layer kept
// here against the 32-layer matrix instead.
void Collider::ApplyFilter() {
  // Compared before the stored values are overwritten. With the same layer and matrix version the
  // wake-up below is skipped.
  bool changed = builtLayer_ != Owner().Layer() || builtMatrix_ != PhysicsSettings::MatrixVersion();
  builtLayer_ = Owner().Layer();
  builtMatrix_ = PhysicsSettings::MatrixVersion();
  if (!changed) return;
  // Sleeping bodies would not notice a collider that starts to meet them: wake those near.
  struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      f->GetBody()->SetAwake(true);
      // Returning true keeps the query going past the first fixture found.
      return true;
    }
  } waker;
  for (b2Fixture* f : fixtures_) {
    // Has Box2D filter the existing contacts again and look for new pairs at the next step.
    f->Refilter();
    if (!f->GetBody()->IsEnabled()) continue;  // not in the broad phase: nothing to meet
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
      f->GetBody()->GetWorld()->QueryAABB(&waker, f->GetAABB(child));
  }
}

void Collider::SyncBeforeStep() {
  if (!link_) return;
  if (Owner().Parent() != attachedParent_) {
    attachedParent_ = Owner().Parent();
    // A new parent under the same body needs only the key check below. For a collider with its own
    // body FindBody gives null, which differs from the link, so it reattaches at each change of
    // parent.
    if (FindBody() != link_) return Reattach();
  }
  // BuildFixtures ends with ApplyFilter, so a layer change that comes with a shape change is
  // covered by the first branch.
  if (shapeDirty_ || ComputeKey() != builtKey_) BuildFixtures(true);
  else if (Owner().Layer() != builtLayer_ || PhysicsSettings::MatrixVersion() != builtMatrix_) ApplyFilter();
}

}  // namespace engine
