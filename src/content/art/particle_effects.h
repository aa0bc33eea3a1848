// The game's particle effects as emitter settings: the coin sparkle, the ball's hit burst, the
// dust puff of a broken barrel or pot and the jet pack's exhaust. Sizes in metres, times in
// game seconds; templates attach them with addComponent<eng::ParticleEmitter>(...).
#pragma once
#include "platform/fx/particle_emitter.h"

namespace content {

// Golden twinkles that come and go around a point while playing (`coinParticle`).
eng::ParticleEmitterDef coinSparkleEffect();
// One burst of hot sparks that fall and fade, for a ball hitting an obstacle (`particalEffect`).
eng::ParticleEmitterDef ballHitEffect();
// One burst of slow dust that swells and thins, for a broken barrel or pot.
eng::ParticleEmitterDef breakPuffEffect();
// A steady flame trail thrown out along the emitter's -y, left behind as it moves.
eng::ParticleEmitterDef jetPackExhaustEffect();

}  // namespace content
