// The particle pass: every particle of the frame as a camera-facing quad, drawn after the world
// with depth test on and depth writes off, bent and fogged as the world pass bends and fogs.
// Alpha and additive particles share one premultiplied blend, so the frame's particles go in
// one instanced draw per few thousand, in the frame's order; the round and twinkle shapes are
// worked out in the fragment shader (no texture). The instance buffer has a fixed size and is
// orphaned for each draw, so nothing grows or waits in the driver.
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/backend/sdl_gles3/gl_program.h"
#include "platform/backend/sdl_gles3/gl_stats.h"
#include "platform/render/render_frame.h"

namespace eng {

class GlParticlePass {
public:
    // Particles per draw call (and the instance buffer's size).
    static constexpr std::size_t kBatch = 4096;

    // Needs a current GL context.
    GlParticlePass();
    ~GlParticlePass();
    GlParticlePass(const GlParticlePass&) = delete;
    GlParticlePass& operator=(const GlParticlePass&) = delete;

    bool ok() const { return mProgram.ok(); }
    // Draws over what the world pass left in the bound framebuffer of `size` pixels (its depth too).
    void draw(const RenderFrame& frame, glm::ivec2 size, GlStats& stats);

private:
    struct Instance {
        glm::vec4 positionSize;  // world position, size in metres
        uint8_t colour[4];       // straight alpha
        float rotation;          // radians
        uint8_t flags[4];        // shape, additive, bend, unused
    };

    GlProgram mProgram;
    GLint mUView = -1, mUProjection = -1, mUBend = -1, mUFogColour = -1, mUFog = -1;
    GLuint mVao = 0, mBuffer = 0;
    std::vector<Instance> mInstances;
};

}  // namespace eng
