/*
 * Turns damage messages into lost health, visible feedback and a single death. Each hit subtracts,
 * flashes the sprite and pushes the body; one that leaves no health goes on to Die, which stops
 * MiniBoss, starts several sequences side by side and schedules the removal. The sequences share
 * the sprite's colour and the game's time scale. The time values saved at creation are the ones
 * put back after the slow motion, whether it runs out or is interrupted.
 */
#include "game/bosses/HealtMiniBoss.h"

#include <cstdio>

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/common/Shared.h"
#include "game/bosses/MiniBoss.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");
const engine::NameId kDeadEnemy = engine::Intern("DeadEnemy");
// The health that fills the bar.
constexpr float kFullHealth = 150;
constexpr float kRemoveAfterDeath = 1.5f;
constexpr engine::Vec2 kDeathThrow{2, 3};
constexpr float kDropInterval = 0.2f;
constexpr int kBlinks = 4;

// The health as the log shows it: the shortest decimal form ("140", "7.5"), short enough to
// need no allocation.
std::string HealthText(float health) {
  // `%g` keeps six significant digits, so even -1.17549e-38 takes 12 characters and fits easily.
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(health));
  return text;
}
}  // namespace

void HealtMiniBoss::OnCreated() {
  _renderer = GetComponent<engine::SpriteRenderer>();
  _animator = GetComponent<engine::Animator>();
  _MyRB = GetComponent<engine::PhysicsBody>();
  // These become the values restored after the death slow motion, so the boss has to be created
  // while time runs at its normal pace.
  _backUpScaleTime = engine::Time::Scale();
  _backUpScaleFixed = engine::Time::PhysicsStep();
}

void HealtMiniBoss::OnFirstFrame() { target = GetScene().FindWithTag(kPlayer); }

void HealtMiniBoss::OnFrame() {
  // Gives the bar a fraction: 75 health shows as 0.5.
  if (barraDeVida) barraDeVida->SetFillAmount(totalhealth / kFullHealth);
}

void HealtMiniBoss::AddDamage(int amount) {
  totalhealth -= static_cast<float>(amount);
  // Logged before the clamp below, so an overkill shows as negative: 10 health and a hit of 25 log
  // -15, then become 0.
  engine::Log::Info({"recibido daño en ENEMY, vida actual", HealthText(totalhealth)});
  StartSequence(VisualFeedback());
  Retroceso();
  if (totalhealth > 0) return;
  totalhealth = 0;
  // Later hits on the falling body change nothing more: one death, one sword, one set of drops.
  if (!dead_) Die();
}

void HealtMiniBoss::Retroceso() {
  // The push is a fixed vector from the data and does not depend on which side the hit came from.
  if (_MyRB) _MyRB->AddImpulse({FuerzaX, FuerzaY});
}

void HealtMiniBoss::Die() {
  // Set before the other steps, so a hit arriving while they run finds the boss already dead and
  // cannot start a second death.
  dead_ = true;
  if (_Hurt) _Hurt->SetEnabled(false);
  // A dead boss neither chases, nor charges, nor summons swords.
  if (auto* behaviour = GetComponent<MiniBoss>()) behaviour->SetEnabled(false);
  UpdateState("DeadEnemy");
  StartSequence(CamaraLenta());
  if (PrefabEspadaMuerte && InstanciadorEspadaMuerte)
    engine::Instantiate(GetScene(), *PrefabEspadaMuerte, InstanciadorEspadaMuerte->Position());
  ThrowAwayFromPlayer();
  StartSequence(Parpadeo());
  StartSequence(GetDropItem());
  SetActive(_CanvasVida, false);
  // Removal is delayed because the sequences started above belong to this object and need it
  // alive. Blinks and drops have to fit into this time.
  GetScene().Destroy(&Owner(), kRemoveAfterDeath);
}

void HealtMiniBoss::ThrowAwayFromPlayer() {
  engine::GameObject* player = target.Get();
  if (!player) return;
  const float playerX = player->Position().x, x = Owner().Position().x;
  // At equal x there is no side to throw toward, so both the turn and the push are skipped.
  if (playerX == x) return;
  const bool playerRight = playerX > x;
  Owner().SetLocalScale({playerRight ? -1.0f : 1.0f, 1, 0});
  // With the player at x 4 and the boss at x 1, the boss is mirrored to face right and thrown left
  // with (-2, 3). This comes on top of the knockback from the same hit.
  if (_MyRB) _MyRB->AddImpulse({playerRight ? -kDeathThrow.x : kDeathThrow.x, kDeathThrow.y});
}

void HealtMiniBoss::UpdateState(const std::string& state) {
  if (!_animator || state.empty()) return;
  // Text that matches no known name, or a state the controller lacks, leaves the current animation
  // running.
  const engine::NameId name = engine::FindName(state);
  if (name != engine::kNoName && _animator->Controller() && _animator->Controller()->FindState(name) >= 0)
    _animator->Play(name);
}

void HealtMiniBoss::Tint(engine::Color color) {
  if (_renderer) _renderer->SetColor(color);
}

engine::Sequence HealtMiniBoss::VisualFeedback() {
  if (_particulas) _particulas->Play();
  Tint(engine::Color::Red());
  co_await engine::Wait(0.2f);
  // Ends at white and not at the colour held before, so any other tint set on the sprite is lost
  // with the first hit.
  Tint(engine::Color::White());
}

engine::Sequence HealtMiniBoss::CamaraLenta() {
  co_await engine::Wait(0.1f);
  float scale = _velocidad;
  // Also catches NaN. A scale of 0 would stop game time, and the wait that ends the slow motion
  // would never finish.
  if (!(scale > 0)) {  // set from code: data with it is refused at load
    engine::Log::Error("HealtMiniBoss on " + Owner().Path() + ": _velocidad must be above 0, not " + HealthText(scale) +
                       "; the death slow motion runs at " + HealthText(kFallbackVelocidad));
    scale = kFallbackVelocidad;
  }
  SlowTime(scale, _backUpScaleTime, _backUpScaleFixed);
  slowMotion_ = true;
  // This wait runs in the slowed time: at a scale of 0.1 its 0.3 s last 3 s on a real clock.
  co_await engine::Wait(0.3f);
  EndSlowMotion();
  co_await engine::Wait(1);
}

void HealtMiniBoss::EndSlowMotion() {
  // Both the sequence and OnDisabled come here; the flag lets only the first of them restore, so a
  // later call cannot overwrite a time scale set since. A boss disabled before the slowdown began
  // leaves time alone.
  if (!slowMotion_) return;
  slowMotion_ = false;
  RestoreTime(_backUpScaleTime, _backUpScaleFixed);
}

// Disabled, deactivated or destroyed in the slow window: time must not stay slow.
void HealtMiniBoss::OnDisabled() { EndSlowMotion(); }

engine::Sequence HealtMiniBoss::Parpadeo() {
  // The blinks start at 0.8, 1.0, 1.2 and 1.4 s and take 0.2 s each, so the removal at 1.5 s falls
  // within the last one.
  co_await engine::Wait(0.8f);
  for (int i = 0; i < kBlinks; ++i) {
    Tint(engine::Color::Clear());
    co_await engine::Wait(0.1f);
    Tint(engine::Color::White());
    co_await engine::Wait(0.1f);
  }
}

engine::Sequence HealtMiniBoss::GetDropItem() {
  // With an `ItemDelay` of 1 the drops come at 1.0, 1.2 and 1.4 s, just inside the 1.5 s before
  // removal; a longer delay leaves less room for the later ones. An unset second item adds no
  // wait, so the third then follows the first by 0.2 s.
  co_await engine::Wait(ItemDelay);
  Drop(ItemsDrop);
  if (ItemsDrop2) {
    co_await engine::Wait(kDropInterval);
    Drop(ItemsDrop2);
  }
  if (ItemsDrop3) {
    co_await engine::Wait(kDropInterval);
    Drop(ItemsDrop3);
  }
}

void HealtMiniBoss::Drop(const engine::ObjectTemplate* item) {
  // The position is read at the moment of the drop, so items appear where the thrown body has got
  // to.
  if (item) engine::Instantiate(GetScene(), *item, Owner().Position());
}

void HealtMiniBoss::Describe(engine::ClassBuilder<HealtMiniBoss>& c) {
  c.Field("barraDeVida", &HealtMiniBoss::barraDeVida)
      .Field("_CanvasVida", &HealtMiniBoss::_CanvasVida)
      .Field("totalhealth", &HealtMiniBoss::totalhealth)
      .Field("_Hurt", &HealtMiniBoss::_Hurt)
      .Field("_renderer", &HealtMiniBoss::_renderer)
      .Field("_animator", &HealtMiniBoss::_animator)
      .Field("target", &HealtMiniBoss::target)
      .Field("_particulas", &HealtMiniBoss::_particulas)
      .Field("PrefabEspadaMuerte", &HealtMiniBoss::PrefabEspadaMuerte)
      .Field("InstanciadorEspadaMuerte", &HealtMiniBoss::InstanciadorEspadaMuerte)
      .Field("ItemsDrop", &HealtMiniBoss::ItemsDrop)
      .Field("ItemsDrop2", &HealtMiniBoss::ItemsDrop2)
      .Field("ItemsDrop3", &HealtMiniBoss::ItemsDrop3)
      .Field("ItemDelay", &HealtMiniBoss::ItemDelay)
      .Field("FuerzaX", &HealtMiniBoss::FuerzaX)
      .Field("FuerzaY", &HealtMiniBoss::FuerzaY)
      .Field("_MyRB", &HealtMiniBoss::_MyRB)
      .Field("_velocidad", &HealtMiniBoss::_velocidad)
      .State("_backUpScaleTime", &HealtMiniBoss::_backUpScaleTime)
      .State("_backUpScaleFixed", &HealtMiniBoss::_backUpScaleFixed)
      .Method<&HealtMiniBoss::AddDamage>("AddDamage")
      .Method<&HealtMiniBoss::UpdateState>("UpdateState")
      .Sequence("VisualFeedback", &HealtMiniBoss::VisualFeedback)
      .Sequence("GetDropItem", &HealtMiniBoss::GetDropItem)
      .Sequence("CamaraLenta", &HealtMiniBoss::CamaraLenta)
      .Sequence("Parpadeo", &HealtMiniBoss::Parpadeo)
      .Check(&HealtMiniBoss::CheckData);
}

void HealtMiniBoss::CheckData(engine::DataCheck& check) const {
  if (!(_velocidad > 0))
    check.Problem(
        "_velocidad must be above 0: it is the game's speed during the death slow motion, and at 0 "
        "time would never come back");
  // Particles and drop items are not demanded, since the code tests each of them before use.
  check.Required(barraDeVida, "barraDeVida");
  check.Required(_CanvasVida, "_CanvasVida");
  check.Required(_Hurt, "_Hurt");
  check.Required(PrefabEspadaMuerte, "PrefabEspadaMuerte");
  check.Required(InstanciadorEspadaMuerte, "InstanciadorEspadaMuerte");
  check.NeedsOwn<engine::PhysicsBody>();
  check.NeedsOwn<engine::SpriteRenderer>();
  check.NeedsOwn<engine::Animator>();
}

}  // namespace game
