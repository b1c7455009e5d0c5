/*
 * Checks the order in which component hooks run and the moment objects disappear. Most tests load
 * one small scene whose probes write lines such as "A.Frame" to a shared journal, then change
 * something or run frames and compare the lines that were added. Enabling and activation act at
 * once, while destruction waits for the end of a frame, so tests of it run a frame before looking.
 * The Transform tests use bare scenes and check positions, activity and parentage directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Ref;
using testing_support::Journal;
using testing_support::Probe;
using testing_support::TestWorld;
using Lines = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is shared by all tests, so it is emptied before loading; the first Take then
    // returns just what the load wrote.
    Journal().clear();
    ASSERT_TRUE(world.Load("core_lifecycle.json"));
  }
  // Returns the lines since the last call and empties the journal, so a bare Take() discards what
  // earlier steps wrote.
  Lines Take() {
    Lines l = Journal();
    Journal().clear();
    return l;
  }
  TestWorld world;
};

TEST_F(Lifecycle, LoadCreatesAndEnablesActiveObjectsOnly) {
  // Off is created but not enabled, because its component is disabled while its object is active.
  // Sleeper's object is inactive, so it has no lines at all.
  EXPECT_EQ(Take(), (Lines{"A.Created", "A.Enabled", "B.Created", "B.Enabled", "Off.Created"}));
}

TEST_F(Lifecycle, FrameOrderFirstFrameThenFrameThenLateThenPhysicsNextFrame) {
  Take();
  world.RunOneFrame();  // 1/60 s: less than one physics step of 0.02 s
  EXPECT_EQ(Take(), (Lines{"A.FirstFrame", "B.FirstFrame", "A.Frame", "B.Frame", "A.LateFrame", "B.LateFrame"}));
  world.RunOneFrame();
  // Two frames make about 0.033 s, enough for one step of 0.02 s but not two. The second frame
  // adds no Frame or LateFrame lines to the journal.
  EXPECT_EQ(Take(), (Lines{"A.PhysicsStep", "B.PhysicsStep"}));
}

TEST_F(Lifecycle, ActivationAndEnablingRunTheirHooksOnce) {
  Take();
  world.RunOneFrame();
  Take();
  GameObject& sleeper = world.Object("Sleeper");
  sleeper.SetActive(true);
  EXPECT_EQ(Take(), (Lines{"Sleeper.Created", "Sleeper.Enabled"}));
  world.RunOneFrame();
  EXPECT_EQ(Take()[0], "Sleeper.FirstFrame");
  sleeper.SetActive(false);
  sleeper.SetActive(true);
  // Created and FirstFrame do not come again; switching an object off and on repeats only this
  // pair.
  EXPECT_EQ(Take(), (Lines{"Sleeper.Disabled", "Sleeper.Enabled"}));

  // A component disabled since load gets its first frame only once enabled.
  Probe* off = world.Object("Off").GetComponent<Probe>();
  world.RunFrames(2);
  EXPECT_EQ(off->frames, 0);
  off->SetEnabled(true);
  world.RunOneFrame();
  EXPECT_EQ(off->frames, 1);
}

TEST_F(Lifecycle, SwitchedOffAndOnBeforeItsFirstFrameItStartsOnce) {
  Take();
  Probe* off = world.Object("Off").GetComponent<Probe>();
  off->SetEnabled(true);
  off->SetEnabled(false);
  off->SetEnabled(true);
  world.RunFrames(2);
  Lines l = Take();
  // Each switch-on runs Enabled, but the first frame still owed must not be booked twice.
  // Switching off and on again before any frame is where a duplicate could arise.
  EXPECT_EQ(std::count(l.begin(), l.end(), "Off.Enabled"), 2);
  EXPECT_EQ(std::count(l.begin(), l.end(), "Off.FirstFrame"), 1);
  EXPECT_EQ(off->frames, 2);
}

TEST_F(Lifecycle, AComponentWhoseDestroyIsBookedRunsOutTheFrameButStartsNothing) {
  Take();
  world.RunOneFrame();
  Take();
  Probe* a = world.Object("A").GetComponent<Probe>();
  world.Scene().Destroy(a);
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_TRUE(Take().empty()) << "a component on its way out is not switched off and on";
  world.RunOneFrame();  // the frame's physics step still reaches it
  // The component stays enabled until the frame ends, and only then gets Disabled followed by
  // Destroyed.
  EXPECT_EQ(Take(), (Lines{"A.PhysicsStep", "B.PhysicsStep", "A.Disabled", "A.Destroyed"}));

  // One that never had its first frame never gets it.
  Probe* off = world.Object("Off").GetComponent<Probe>();
  off->SetEnabled(true);
  world.Scene().Destroy(off);
  world.RunOneFrame();
  EXPECT_EQ(Take(), (Lines{"Off.Enabled", "Off.Disabled", "Off.Destroyed"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsChildren) {
  Take();
  world.Object("A").SetActive(false);
  EXPECT_EQ(Take(), (Lines{"A.Disabled", "B.Disabled"}));
  // B keeps its own active flag and is inactive only through A, so switching A on again would be
  // enough to bring it back.
  EXPECT_FALSE(world.Object("A/B").ActiveInHierarchy());
  EXPECT_TRUE(world.Object("A/B").ActiveSelf());
  EXPECT_EQ(world.Scene().Find("B"), nullptr) << "Find returns active objects only";
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
  Take();
  GameObject* a = &world.Object("A");
  // The handles turn empty when their targets are destroyed, whereas the raw pointer would dangle.
  // After the frame has run, only the handles may be asked.
  Ref<GameObject> aRef(a), bRef(&world.Object("A/B"));
  Ref<Probe> probeRef(a->GetComponent<Probe>());
  world.Scene().Destroy(a);
  EXPECT_TRUE(aRef) << "still there until the frame ends";
  EXPECT_TRUE(a->IsBeingDestroyed());
  world.RunOneFrame();
  EXPECT_FALSE(aRef);
  EXPECT_FALSE(bRef) << "children go with their parent";
  EXPECT_FALSE(probeRef);
  Lines l = Take();
  EXPECT_NE(std::find(l.begin(), l.end(), "A.Destroyed"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "B.Destroyed"), l.end());
  EXPECT_EQ(world.Scene().FindPath("A"), nullptr);
}

TEST_F(Lifecycle, DestroyAfterADelayUsesScaledTime) {
  Ref<GameObject> a(&world.Object("A"));
  world.Scene().Destroy(a.Get(), 0.5f);
  // 29 frames are about 0.483 s, just short of the 0.5 s delay.
  world.RunFrames(29);
  EXPECT_TRUE(a);
  world.RunOneFrame();  // 30 frames of 1/60 s
  EXPECT_FALSE(a);

  Ref<GameObject> off(&world.Object("Off"));
  world.Scene().Destroy(off.Get(), 0.1f);
  // The scale is global, so it has to be put back to 1 below, for the rest of this test and for
  // later ones.
  engine::Time::SetScale(0);
  world.RunFrames(100);
  EXPECT_TRUE(off) << "no scaled time passes at time scale 0";
  engine::Time::SetScale(1);
  // 0.1 s is six frames; the seventh allows for rounding in the summed time.
  world.RunFrames(7);
  EXPECT_FALSE(off);
}

TEST_F(Lifecycle, HooksThatAClassDoesNotDefineAreNotCalled) {
  // Quiet has no hooks: it is in no per-frame list, so a frame costs it nothing.
  const engine::ClassInfo& quiet = engine::ClassOf<testing_support::Quiet>();
  EXPECT_EQ(quiet.hooks, 0u);
  const engine::ClassInfo& probe = engine::ClassOf<Probe>();
  // hooks is a set of bits, one for each hook the class defines.
  EXPECT_TRUE(probe.hooks & engine::Hook::Frame);
  EXPECT_FALSE(probe.hooks & engine::Hook::TriggerEnter);
}

// Without keepWorld the object keeps its local values: its world transform and its activity,
// and those of its descendants, come from the new parent, cached values included.
TEST(Transform, ReparentingCarriesActivityAndWorldTransformsToTheDescendants) {
  engine::Scene scene;
  GameObject* asleep = scene.CreateObject("Asleep");
  asleep->SetLocalPosition({10, 0, 0});
  asleep->SetActive(false);
  GameObject* awake = scene.CreateObject("Awake");
  GameObject* child = scene.CreateObject("Child", awake);
  GameObject* grandchild = scene.CreateObject("Grandchild", child);
  child->SetLocalPosition({1, 0, 0});
  grandchild->SetLocalPosition({0, 2, 0});
  // This read matters: it fills the cached world position, so the checks after the move would
  // catch a cache that was not refreshed.
  EXPECT_FLOAT_EQ(grandchild->Position().x, 1);  // cached before the move

  child->SetParent(asleep, /*keepWorld=*/false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_FALSE(grandchild->ActiveInHierarchy());
  // The sum of the local offsets along the new chain: 10 + 1 + 0.
  EXPECT_FLOAT_EQ(grandchild->Position().x, 11);
  EXPECT_FLOAT_EQ(grandchild->Position().y, 2);

  // A null parent makes the child a root, appended after Asleep and Awake, and its activity no
  // longer depends on either.
  child->SetParent(nullptr, /*keepWorld=*/false);
  EXPECT_TRUE(grandchild->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(grandchild->Position().x, 1);
  ASSERT_EQ(scene.Roots().size(), 3u);
  EXPECT_EQ(scene.Roots().back(), child);
  EXPECT_EQ(asleep->ChildCount(), 0u);
}

TEST(Transform, WorldValuesFollowTheHierarchyAndReparentingKeepsThem) {
  engine::Scene scene;
  GameObject* parent = scene.CreateObject("Parent");
  GameObject* child = scene.CreateObject("Child", parent);
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalRotation(90);
  parent->SetLocalScale({2, 2, 1});
  child->SetLocalPosition({1, 0, 0});
  // The parent applies scale, then rotation, then position: (1, 0) becomes (2, 0), turns by 90
  // degrees to (0, 2) and moves to (10, 2).
  engine::Vec3 p = child->Position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_FLOAT_EQ(child->Rotation(), 90);

  child->SetParent(nullptr, /*keepWorld=*/true);
  EXPECT_NEAR(child->Position().x, 10, 1e-5);
  EXPECT_NEAR(child->Position().y, 2, 1e-5);
  // With keepWorld the former parent's scale is folded into the local one, 1 * 2, so the child
  // keeps its size.
  EXPECT_FLOAT_EQ(child->LocalScale().x, 2);

  GameObject* other = scene.CreateObject("Other");
  other->SetLocalPosition({-5, 1, 0});
  child->SetParent(other, true);
  // The local position is worked back from the world one: 10 - (-5) = 15.
  EXPECT_NEAR(child->LocalPosition().x, 15, 1e-5);
  EXPECT_NEAR(child->Position().y, 2, 1e-5);
  EXPECT_EQ(child->Path(), "Other/Child");

  // Mirroring the parent by a negative x scale mirrors the child's offset.
  GameObject* mirrored = scene.CreateObject("Mirror");
  GameObject* hand = scene.CreateObject("Hand", mirrored);
  hand->SetLocalPosition({1, 0.5f, 0});
  mirrored->SetLocalScale({-1, 1, 1});
  EXPECT_FLOAT_EQ(hand->Position().x, -1);
  EXPECT_FLOAT_EQ(hand->Position().y, 0.5f);

  child->SetParent(child, true);
  // The refused call leaves the existing parent in place.
  EXPECT_EQ(child->Parent(), other) << "an object cannot become its own child";
}
