/*
 * Keeps reusable enemy copies as children of the spawner, with no separate list: an inactive child
 * is waiting, an active one is in play. A copy becomes available again as soon as something
 * deactivates it. Any other inactive object placed under the spawner would be released as an enemy
 * too.
 */
#include "game/enemies/Pool.h"

#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {
namespace {
constexpr float kFirstRelease = 1;
}  // namespace

void Pool::Describe(engine::ClassBuilder<Pool>& c) {
  c.Field("prefab", &Pool::prefab)
      .Field("_cantidad", &Pool::_cantidad)
      .Field("_tiempo", &Pool::_tiempo)
      .Method<&Pool::GetEnemyFromPool>("GetEnemyFromPool")
      .Method<&Pool::AddEnemyToPool>("AddEnemyToPool")
      .Method<&Pool::InitializePool>("InitializePool")
      .Check(&Pool::CheckData);
}

void Pool::CheckData(engine::DataCheck& check) const { check.Required(prefab, "prefab"); }

void Pool::OnFirstFrame() {
  if (!prefab) return;  // reported by the data check
  InitializePool();
  if (_tiempo > 0) {
    // With _tiempo 5 the releases come 1, 6 and 11 s after the start, and so on.
    InvokeRepeating("GetEnemyFromPool", kFirstRelease, static_cast<float>(_tiempo));
  } else {
    // A spawner without an interval would release a copy every frame: it releases one only.
    engine::Log::Error("Pool " + Owner().Path() + ": _tiempo is " + std::to_string(_tiempo) +
                       " s; it must be above 0, so only one enemy is released");
    Invoke("GetEnemyFromPool", kFirstRelease);
  }
}

void Pool::InitializePool() {
  // A count of 0 or less prepares nothing; the first release then makes its own copy.
  for (int i = 0; i < _cantidad; ++i) AddEnemyToPool();
}

void Pool::AddEnemyToPool() {
  if (!prefab) return;
  engine::GameObject* copy = engine::Instantiate(GetScene(), *prefab, Owner().Position(), 0, &Owner());
  if (copy) copy->SetActive(false);
}

engine::GameObject* Pool::GetEnemyFromPool() {
  engine::GameObject* taken = nullptr;
  // Takes the first waiting child; one being destroyed is passed over, as it would vanish after
  // release.
  for (engine::GameObject* child : Owner().Children())
    if (!child->ActiveSelf() && !child->IsBeingDestroyed()) {
      taken = child;
      break;
    }
  if (!taken) {
    AddEnemyToPool();
    if (Owner().ChildCount() == 0) return nullptr;
    // The copy just made is taken as the last child.
    taken = Owner().Child(Owner().ChildCount() - 1);
  }
  const engine::Vec3 here = Owner().Position();
  // A reused copy still stands where it was deactivated, so it is moved before it is switched on.
  taken->SetPosition({here.x, here.y, here.z});
  taken->SetActive(true);
  return taken;
}

}  // namespace game
