/*
 * Fills in the settings of four emitters and returns each by value, so a caller can adjust its own
 * copy. Fields left out keep the defaults of `ParticleEmitterDef`, so a changed default reaches
 * these effects too. The named initialisers must stay in the struct's declaration order.
 */
#include "content/art/particle_effects.h"

namespace content {

// At 10 a second and about 0.7 s of life, some 7 twinkles are alive at a time, under the cap of
// 10. Alpha ends at zero so they fade out instead of popping.
eng::ParticleEmitterDef coinSparkleEffect() {
    return eng::ParticleEmitterDef{
        .rate = 10.0f,
        .burst = 4,
        .lifetime = 0.7f,
        .lifetimeJitter = 0.35f,
        .speed = 0.2f,
        .spread = 180.0f,
        .radius = 0.5f,
        .startSize = 0.7f,
        .endSize = 0.2f,
        .sizeJitter = 0.4f,
        .startColour = {1.0f, 0.88f, 0.4f, 1.0f},
        .endColour = {1.0f, 0.75f, 0.2f, 0.0f},
        .fadeIn = 0.2f,
        .spin = 60.0f,
        .maxParticles = 10,
        .shape = eng::ParticleShape::Sparkle,
    };
}

// The rate is zero, so the sparks come from the burst alone; keep `maxParticles` (32) above the 24
// it asks for.
eng::ParticleEmitterDef ballHitEffect() {
    return eng::ParticleEmitterDef{
        .rate = 0.0f,
        .burst = 24,
        .duration = 0.05f,
        .looping = false,
        .lifetime = 0.5f,
        .lifetimeJitter = 0.5f,
        .speed = 7.0f,
        .speedJitter = 0.6f,
        .spread = 180.0f,
        .gravity = {0.0f, -14.0f, 0.0f},
        .drag = 2.5f,
        .startSize = 0.5f,
        .endSize = 0.1f,
        .sizeJitter = 0.4f,
        .startColour = {1.0f, 0.7f, 0.2f, 1.0f},
        .endColour = {0.95f, 0.3f, 0.05f, 0.0f},
        .spin = 180.0f,
        .maxParticles = 32,
        .shape = eng::ParticleShape::Sparkle,
    };
}

// Each puff grows to 2.5 times its size (0.6 to 1.5) while its alpha falls from 0.75 to zero.
eng::ParticleEmitterDef breakPuffEffect() {
    return eng::ParticleEmitterDef{
        .rate = 0.0f,
        .burst = 18,
        .duration = 0.05f,
        .looping = false,
        .lifetime = 0.9f,
        .lifetimeJitter = 0.4f,
        .speed = 1.8f,
        .speedJitter = 0.6f,
        .spread = 75.0f,
        .radius = 0.45f,
        .gravity = {0.0f, -0.8f, 0.0f},
        .drag = 2.5f,
        .startSize = 0.6f,
        .endSize = 1.5f,
        .sizeJitter = 0.35f,
        .startColour = {0.78f, 0.68f, 0.52f, 0.75f},
        .endColour = {0.82f, 0.75f, 0.62f, 0.0f},
        .maxParticles = 24,
    };
}

// 45 a second living 0.35 s is about 16 alive, so a higher rate or lifetime needs a higher cap
// than 20.
eng::ParticleEmitterDef jetPackExhaustEffect() {
    return eng::ParticleEmitterDef{
        .rate = 45.0f,
        .lifetime = 0.35f,
        .lifetimeJitter = 0.3f,
        .speed = 3.5f,
        .speedJitter = 0.3f,
        .direction = {0.0f, -1.0f, 0.0f},
        .spread = 10.0f,
        .startSize = 0.3f,
        .endSize = 0.75f,
        .sizeJitter = 0.3f,
        .startColour = {1.0f, 0.7f, 0.3f, 0.7f},
        .endColour = {0.9f, 0.25f, 0.05f, 0.0f},
        .maxParticles = 20,
        .blend = eng::ParticleBlend::Additive,
    };
}

}  // namespace content
