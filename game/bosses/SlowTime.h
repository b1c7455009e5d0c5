#pragma once

// The slow-motion idiom shared by every component that slows or stops the game. Each saves
// the global time scale and physics step length when it is created, slows with the values it
// saved and puts those back when it is done: the last writer wins, and nobody restores what
// another one saved.
namespace game {

// A saved scale of 0 (saved while the game was stopped) counts as 1: restoring a stop would
// freeze the game for good.
inline float RestorableScale(float savedScale) { return savedScale > 0 ? savedScale : 1.0f; }

// Time scale ← `scale`; physics step ← saved step × saved scale. Never sets a step of 0.
void SlowTime(float scale, float savedScale, float savedStep);
// Time scale and physics step ← the saved values.
void RestoreTime(float savedScale, float savedStep);

}  // namespace game
