/*
 * Draws the frame's particles as camera-facing quads, one instance each, in batches of at most
 * kBatch. The constructor builds the program and records the attribute layout in a vertex array;
 * draw() sets the uniforms and blend state once, then packs, uploads and draws batch by batch. The
 * vertex shader takes each centre into view space, bends it there and only then adds the rotated
 * corner, which keeps the quad facing the camera. The fragment shader derives the glow from the
 * corner position and the fog from the distance.
 */
#include "platform/backend/sdl_gles3/gl_particle_pass.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/sdl_gles3/gl_world_pass.h"

namespace eng {
namespace {

// The quad's corners come from gl_VertexID (a four-vertex strip), so there is no vertex buffer.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColour;
layout(location = 2) in float iRotation;
layout(location = 3) in vec4 iFlags;  // shape, additive, bend
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uBend;  // as the world pass's
out vec2 vLocal;
out vec4 vColour;
out float vDistance;
flat out vec2 vKind;  // shape, additive
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec4 viewPos = uView * vec4(iPositionSize.xyz, 1.0);
    vDistance = length(viewPos.xyz);
    float d = max(0.0, -viewPos.z - uBend.z);
    viewPos.xy += uBend.xy * (d * d * uBend.w * iFlags.z);
    float c = cos(iRotation), s = sin(iRotation);
    viewPos.xy += mat2(c, s, -s, c) * corner * (0.5 * iPositionSize.w);
    gl_Position = uProjection * viewPos;
    vLocal = corner;
    vColour = iColour;
    vKind = iFlags.xy;
}
)";

// The round glow reaches zero at r2 = 1, inside the quad's corners, so no square edge shows: at r2
// = 0.5, ball is 0.5 and shape 0.25. Each ray of the twinkle is scaled by 1 minus the distance
// along it, so it too ends at the quad's border.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vColour;
in float vDistance;
flat in vec2 vKind;
uniform vec3 uFogColour;
uniform vec3 uFog;  // start, 1 / (end - start), on
out vec4 fragColour;
void main() {
    float r2 = dot(vLocal, vLocal);
    float ball = max(0.0, 1.0 - r2);
    float shape = ball * ball;
    float hot = 0.0;
    if (vKind.x > 0.5) {
        // A twinkle: a round glow, two thin crossed rays thinning to their tips, a white-hot core.
        vec2 a = abs(vLocal);
        float rays = exp(-a.y * a.y * 120.0) * (1.0 - a.x) + exp(-a.x * a.x * 120.0) * (1.0 - a.y);
        hot = exp(-r2 * 40.0);
        shape = min(1.0, 0.8 * exp(-r2 * 7.0) + rays + 0.25 * shape * ball);
    }
    float alpha = shape * vColour.a;
    float fog = uFog.z * clamp((vDistance - uFog.x) * uFog.y, 0.0, 1.0);
    // Premultiplied: additive light adds colour and covers nothing, and fades out in the fog.
    bool additive = vKind.y > 0.5;
    vec3 base = mix(vColour.rgb, vec3(1.0), 0.7 * hot);
    vec3 rgb = additive ? base * (1.0 - fog) : mix(base, uFogColour, fog);
    fragColour = vec4(rgb * alpha, additive ? 0.0 : alpha);
}
)";

// Clamping first keeps the cast in range, and the added half rounds to nearest: 0.5 becomes 128,
// and 1.7 becomes 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

GlParticlePass::GlParticlePass() {
    if (!mProgram.build("particles", kVertexShader, kFragmentShader)) return;
    mUView = mProgram.uniform("uView");
    mUProjection = mProgram.uniform("uProjection");
    mUBend = mProgram.uniform("uBend");
    mUFogColour = mProgram.uniform("uFogColour");
    mUFog = mProgram.uniform("uFog");
    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mBuffer);
    glBindVertexArray(mVao);
    // The buffer must be bound before the attribute pointers are set, because each pointer call
    // stores the buffer bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kBatch * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), offset(offsetof(Instance, positionSize)));
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Instance), offset(offsetof(Instance, colour)));
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Instance), offset(offsetof(Instance, rotation)));
    // Not normalised: a flag of 1 must arrive as 1.0, since 1/255 would fail the shader's tests
    // against 0.5.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(Instance), offset(offsetof(Instance, flags)));
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        // A divisor of 1 steps the attributes once per instance, so the four corners of a quad
        // read the same particle.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    mInstances.reserve(kBatch);
}

GlParticlePass::~GlParticlePass() {
    if (mBuffer) glDeleteBuffers(1, &mBuffer);
    if (mVao) glDeleteVertexArrays(1, &mVao);
}

void GlParticlePass::draw(const RenderFrame& frame, glm::ivec2 size, GlStats& stats) {
    if (!ok() || frame.particles.empty()) return;
    const float fogSpan = frame.fog.end - frame.fog.start;
    glUseProgram(mProgram.id());
    glUniformMatrix4fv(mUView, 1, GL_FALSE, glm::value_ptr(frame.camera.view));
    glUniformMatrix4fv(mUProjection, 1, GL_FALSE, glm::value_ptr(GlWorldPass::projectionFor(frame.camera, size)));
    glUniform4fv(mUBend, 1, glm::value_ptr(GlWorldPass::bendFor(frame)));
    glUniform3fv(mUFogColour, 1, glm::value_ptr(frame.fog.colour));
    // With fog from 10 to 60 the scale is 0.02, so a particle at distance 35 is half fogged. A
    // span near zero or negative takes 1e4 instead, which avoids the division and gives an almost
    // hard edge at the start distance.
    glUniform3f(mUFog, frame.fog.start, fogSpan > 1e-4f ? 1.0f / fogSpan : 1e4f, frame.fog.enabled ? 1.0f : 0.0f);

    glViewport(0, 0, size.x, size.y);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Particles are tested against the depth already drawn but write none, so a sprite's
    // transparent parts cannot hide the sprites drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader's colour is already multiplied by alpha, hence GL_ONE for the source. Additive
    // sprites output alpha 0, which keeps the destination whole, so both kinds can share a batch
    // and one blend state.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);

    const std::size_t total = frame.particles.size();
    for (std::size_t first = 0; first < total; first += kBatch) {
        // The last batch takes the remainder: 2 * kBatch + 5 particles make three draws, the third
        // with 5 instances.
        const std::size_t n = std::min(kBatch, total - first);
        mInstances.clear();
        for (std::size_t i = first; i < first + n; ++i) {
            const ParticleSprite& p = frame.particles[i];
            Instance& in = mInstances.emplace_back();
            in.positionSize = glm::vec4(p.position, p.size);
            in.colour[0] = toByte(p.colour.r);
            in.colour[1] = toByte(p.colour.g);
            in.colour[2] = toByte(p.colour.b);
            in.colour[3] = toByte(p.colour.a);
            in.rotation = p.rotation;
            in.flags[0] = p.shape == ParticleShape::Sparkle ? 1 : 0;
            in.flags[1] = p.blend == ParticleBlend::Additive ? 1 : 0;
            in.flags[2] = p.bend ? 1 : 0;
            in.flags[3] = 0;
        }
        // Passing null asks for fresh storage, so the driver need not wait for an earlier draw
        // that still reads the old contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kBatch * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * sizeof(Instance)), mInstances.data());
        // This measures the processor time spent issuing the call; the GPU may do the drawing
        // later.
        const auto start = std::chrono::steady_clock::now();
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(n));
        stats.drawCallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++stats.drawCalls;
        stats.particles += static_cast<uint32_t>(n);
    }
    // Depth writes and blending are switched back here; the viewport, depth test, depth function
    // and disabled culling stay as this pass set them.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng
