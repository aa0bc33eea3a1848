/*
 * Turns a render frame into instanced OpenGL ES 3 draws. draw() clears the framebuffer, then fills
 * two parallel lists: per-instance data, and groups that each name a contiguous range of it. The
 * push methods append in drawing order (opaque, outline shells, blended), and that order must hold
 * because draw() switches blending on once and leaves it on until the loop ends. The whole
 * instance list goes into one buffer before drawGroup() runs for each group, fetching its mesh
 * through mesh(), which uploads geometry when its revision has changed. The lists, the instance
 * buffer and the cached texture binding are shared state, so these methods depend on draw()'s
 * sequence.
 */
#include "platform/backend/sdl_gles3/gl_world_pass.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/sdl_gles3/gl_vertex_layout.h"
#include "platform/core/log.h"
#include "platform/core/math_util.h"

namespace eng {
namespace {

// Locations 0 to 3 advance per vertex and 4 to 9 per instance; upload() and drawGroup() rely on
// these numbers. The #version directive follows the opening delimiter directly because GLSL ES
// 3.00 accepts it only on the first line.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColour;
layout(location = 9) in vec4 iExtra;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uBend;  // bend x and y (scaled), start distance, 1
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out float vDistance;
out float vFlat;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 viewPos = uView * (model * vec4(aPosition, 1.0));
    vDistance = length(viewPos.xyz);
    float d = max(0.0, -viewPos.z - uBend.z);
    viewPos.xy += uBend.xy * (d * d * uBend.w * iExtra.z);
    gl_Position = uProjection * viewPos;
    // Cofactor matrix: the inverse transpose up to scale, signed so mirrored models keep normals out.
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    vNormal = cofactor * aNormal * sign(dot(c0, cross(c1, c2)));
    vUv = aUv + iExtra.xy;
    // An outline shell is one flat colour, whatever the mesh's own colours.
    vFlat = iExtra.w;
    vColour = iExtra.w > 0.5 ? iColour : aColour * iColour;
}
)";

// Interpolation shortens normals, hence the normalize. Outline shells replace the lit, textured
// result with their flat colour but still take fog. With fog from 20 to 120, uFog.y is 0.01, so a
// fragment at distance 70 is mixed half way to the fog colour.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in float vDistance;
in float vFlat;
uniform sampler2D uTexture;
uniform vec3 uLightDir;  // the way the light travels, unit length
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
uniform vec3 uFog;  // start, 1 / (end - start), on
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = vColour * texture(uTexture, vUv);
    vec3 lit = base.rgb * (uAmbient + uLightColour * max(dot(n, -uLightDir), 0.0));
    if (vFlat > 0.5) { base = vColour; lit = vColour.rgb; }
    float fog = uFog.z * clamp((vDistance - uFog.x) * uFog.y, 0.0, 1.0);
    fragColour = vec4(mix(lit, uFogColour, fog), base.a);
}
)";

// The layout must agree with the attribute list at the end of upload(), which takes its offsets
// from here; the colour bytes reach the shader as 0..1.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    uint8_t colour[4];
};

// Adding 0.5 rounds to nearest where the cast alone would truncate: 0.5 gives 127.5, then 128.
// Clamping first keeps the result within a byte.
uint8_t toByte(float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); }

}  // namespace

// When the program does not build, the uniforms stay at -1 and no instance buffer is made; draw()
// then stops after its clear.
GlWorldPass::GlWorldPass(const MeshLibrary& meshes, GlTextureStore& textures) : mMeshes(meshes), mTextures(textures) {
    if (!mProgram.build("world", kVertexShader, kFragmentShader)) return;
    mUView = mProgram.uniform("uView");
    mUProjection = mProgram.uniform("uProjection");
    mUBend = mProgram.uniform("uBend");
    mULightDir = mProgram.uniform("uLightDir");
    mULightColour = mProgram.uniform("uLightColour");
    mUAmbient = mProgram.uniform("uAmbient");
    mUFogColour = mProgram.uniform("uFogColour");
    mUFog = mProgram.uniform("uFog");
    mUTexture = mProgram.uniform("uTexture");
    glGenBuffers(1, &mInstanceBuffer);
}

// The GL context must still be current here. Slots whose mesh was never drawn hold zero names and
// are skipped.
GlWorldPass::~GlWorldPass() {
    for (GpuMesh& m : mGpuMeshes) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertices) glDeleteBuffers(1, &m.vertices);
        if (m.indices) glDeleteBuffers(1, &m.indices);
    }
    if (mInstanceBuffer) glDeleteBuffers(1, &mInstanceBuffer);
}

// Creates the GL objects on first use and refills the same ones on later revisions. The position
// count sets the vertex count, so normals and uvs need at least as many entries; colours may be
// empty, which means white, but otherwise need as many too.
void GlWorldPass::upload(GpuMesh& gpu, const MeshData& data) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
    }
    std::vector<Vertex> vertices(data.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vertex& v = vertices[i];
        v.position = data.positions[i];
        v.normal = data.normals[i];
        v.uv = data.uvs[i];
        const glm::vec4 c = data.colours.empty() ? glm::vec4(1.0f) : data.colours[i];
        v.colour[0] = toByte(c.r);
        v.colour[1] = toByte(c.g);
        v.colour[2] = toByte(c.b);
        v.colour[3] = toByte(c.a);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the vertex array, so this must come after the array
    // is bound; drawGroup() then gets the indices by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    // Two-byte indices halve the index memory when they can address the whole mesh; indexType
    // records the choice for the draw call.
    if (data.fitsShortIndices()) {
        std::vector<uint16_t> shorts(data.indices.begin(), data.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * 2), shorts.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * 4), data.indices.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_INT;
    }
    gpu.indexCount = static_cast<GLsizei>(data.indices.size());
    setVertexLayout(sizeof(Vertex), {{3, GL_FLOAT, offsetof(Vertex, position)},
                                     {3, GL_FLOAT, offsetof(Vertex, normal)},
                                     {2, GL_FLOAT, offsetof(Vertex, uv)},
                                     {4, GL_UNSIGNED_BYTE, offsetof(Vertex, colour)}});
    // Only the enables and the per-instance divisor are fixed here. The pointers for 4 to 9 depend
    // on where a group starts in the instance buffer, so drawGroup() sets them before each draw.
    for (GLuint a = 4; a < 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

// Gives the GPU copy of a mesh, or null when the library has none or it has no indices. The
// pointer is into mGpuMeshes, so a later call that grows the vector invalidates it.
const GlWorldPass::GpuMesh* GlWorldPass::mesh(MeshId id) {
    const MeshData* data = mMeshes.get(id);
    if (!data || data->indices.empty()) {
        // Remembering the id limits the warning to once per mesh instead of once per group per
        // frame.
        if (std::find(mWarned.begin(), mWarned.end(), id) == mWarned.end()) {
            mWarned.push_back(id);
            Log::warning("renderer: no mesh " + std::to_string(id) + ", items using it are skipped");
        }
        return nullptr;
    }
    // Growing straight to the library's last id avoids a resize for each new mesh. The index id -
    // 1 below relies on ids starting at 1.
    if (mGpuMeshes.size() < id) mGpuMeshes.resize(mMeshes.lastId());
    GpuMesh& gpu = mGpuMeshes[id - 1];
    const uint32_t revision = mMeshes.revision(id);
    // A new slot starts at revision 0, so its first use uploads as long as the library's revision
    // is not 0.
    if (gpu.revision != revision) {
        upload(gpu, *data);
        gpu.revision = revision;
    }
    return &gpu;
}

// Appends one instance and extends the last group when mesh, texture and blending match, so three
// neighbouring items with the same mesh and texture become one group with count 3. Only the last
// group is considered, which is what keeps blended items in frame order.
void GlWorldPass::pushItem(const DrawItem& item, bool blended) {
    const uint32_t index = static_cast<uint32_t>(mInstances.size());
    mInstances.push_back({item.model, item.colour, {item.textureOffset, item.bend ? 1.0f : 0.0f, 0.0f}});
    if (!mGroups.empty()) {
        Group& last = mGroups.back();
        if (last.mesh == item.mesh && last.texture == item.texture && last.blended == blended && !last.outline &&
            last.first + last.count == index) {
            ++last.count;
            return;
        }
    }
    mGroups.push_back({item.mesh, item.texture, index, 1, blended, false});
}

glm::mat4 GlWorldPass::shellFor(MeshId id, const glm::mat4& model) const {
    // The mesh grown about its centre by kOutlineWidth on every side, whatever its scale: its
    // back faces then show as a rim around the object, and the object hides the rest.
    constexpr float kOutlineWidth = 0.07f;
    const MeshData* data = mMeshes.get(id);
    if (!data) return model;
    const glm::vec3 size = data->bounds.size();
    const glm::vec3 centre = data->bounds.center();
    glm::vec3 grow(1.0f);
    // The length of a model column is the scale on that axis. A mesh 2 units wide in the world
    // gets 1 + 0.14 / 2 = 1.07, so it becomes 2.14 wide, 0.07 more on each side. A flat axis keeps
    // factor 1, avoiding a division by zero.
    for (int axis = 0; axis < 3; ++axis) {
        const float worldSize = size[axis] * glm::length(glm::vec3(model[axis]));
        grow[axis] = worldSize > 1e-4f ? 1.0f + 2.0f * kOutlineWidth / worldSize : 1.0f;
    }
    // Read right to left: the centre moves to the origin, the mesh grows there, then it moves
    // back, so an off-centre mesh does not drift.
    return model * glm::translate(glm::mat4(1.0f), centre) * glm::scale(glm::mat4(1.0f), grow) *
           glm::translate(glm::mat4(1.0f), -centre);
}

// Needs mOrder filled and at least one group present, since it reads mGroups.back() straight away;
// draw() checks this. The outline colour's alpha only switches outlines on, as shells are drawn
// with alpha 1.
void GlWorldPass::pushOutlines(const RenderFrame& frame) {
    const glm::vec4 colour(glm::vec3(frame.outlineColour), 1.0f);
    for (uint32_t i : mOrder) {
        const DrawItem& item = frame.items[i];
        if (!item.outline) continue;
        const uint32_t index = static_cast<uint32_t>(mInstances.size());
        mInstances.push_back({shellFor(item.mesh, item.model), colour, {0.0f, 0.0f, item.bend ? 1.0f : 0.0f, 1.0f}});
        Group& last = mGroups.back();
        // Shells ignore texture, so items sharing a mesh merge here even when their textures split
        // them into separate opaque groups.
        if (last.outline && last.mesh == item.mesh && last.first + last.count == index) {
            ++last.count;
            continue;
        }
        mGroups.push_back({item.mesh, 0, index, 1, false, true});
    }
    for (const InstancedBatch& b : frame.batches) {
        if (!b.outline || b.matrixCount == 0 || b.colour.a < 1.0f) continue;
        // Skipped silently because pushBatches() has already warned about the same opaque batch
        // this frame.
        if (b.firstMatrix > frame.instanceMatrices.size() || b.matrixCount > frame.instanceMatrices.size() - b.firstMatrix)
            continue;
        const uint32_t first = static_cast<uint32_t>(mInstances.size());
        const glm::vec4 extra{0.0f, 0.0f, b.bend ? 1.0f : 0.0f, 1.0f};
        for (uint32_t k = 0; k < b.matrixCount; ++k)
            mInstances.push_back({shellFor(b.mesh, frame.instanceMatrices[b.firstMatrix + k]), colour, extra});
        mGroups.push_back({b.mesh, 0, first, b.matrixCount, false, true});
    }
}

// Called once for opaque and once for blended batches; alpha below 1 decides which call takes a
// batch. Each batch becomes a group of its own.
void GlWorldPass::pushBatches(const RenderFrame& frame, bool blended) {
    for (const InstancedBatch& b : frame.batches) {
        if (b.matrixCount == 0 || (b.colour.a < 1.0f) != blended) continue;
        // Subtracting after the first test cannot go below zero, while adding the two values could
        // wrap. With 100 matrices, a batch of 20 starting at 90 fails because only 10 remain.
        if (b.firstMatrix > frame.instanceMatrices.size() || b.matrixCount > frame.instanceMatrices.size() - b.firstMatrix) {
            Log::warning("renderer: instanced batch past the frame's matrices, skipped");
            continue;
        }
        const uint32_t first = static_cast<uint32_t>(mInstances.size());
        const glm::vec4 extra{0.0f, 0.0f, b.bend ? 1.0f : 0.0f, 0.0f};
        for (uint32_t i = 0; i < b.matrixCount; ++i)
            mInstances.push_back({frame.instanceMatrices[b.firstMatrix + i], b.colour, extra});
        mGroups.push_back({b.mesh, b.texture, first, b.matrixCount, blended, false});
    }
}

// Draws one group, which may upload its mesh first; a group without a usable mesh is dropped.
void GlWorldPass::drawGroup(const Group& g, GlStats& stats) {
    const GpuMesh* m = mesh(g.mesh);
    if (!m) return;
    const GLuint texture = mTextures.glName(g.texture);
    if (texture != mBoundTexture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        mBoundTexture = texture;
    }
    glBindVertexArray(m->vao);
    // A mesh uploaded just now left its own vertex buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
    // OpenGL ES 3.0 has no base-instance draw, so the instance pointers are moved to the group's
    // first entry instead. An Instance is 96 bytes, so a group starting at instance 10 reads from
    // byte 960.
    const std::size_t base = static_cast<std::size_t>(g.first) * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(base + offsetof(Instance, colour)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(base + offsetof(Instance, extra)));
    // This measures CPU time spent inside the call, not the time the GPU takes to draw.
    const auto start = std::chrono::steady_clock::now();
    glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, m->indexType, nullptr, static_cast<GLsizei>(g.count));
    stats.drawCallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++stats.drawCalls;
    stats.instances += g.count;
    stats.triangles += static_cast<uint64_t>(m->indexCount / 3) * g.count;
}

// A camera aspect of zero or less falls back to the framebuffer's, with the height held to at
// least 1 to avoid dividing by zero. The field of view is clamped because the projection
// degenerates at 0 and 180 degrees, and the far plane is kept beyond the near one.
glm::mat4 GlWorldPass::projectionFor(const CameraView& camera, glm::ivec2 size) {
    const float aspect = camera.aspect > 0.0f ? camera.aspect : static_cast<float>(size.x) / static_cast<float>(std::max(1, size.y));
    return glm::perspective(glm::radians(std::clamp(camera.fovDegrees, 1.0f, 179.0f)), aspect,
                            std::max(1e-4f, camera.nearPlane), std::max(camera.nearPlane * 1.001f, camera.farPlane));
}

// Scaling here leaves the shader only the squared distance to multiply. A curvature of -6 with
// offset 2 and scale 0.001 gives -0.004, which moves a point 50 m past the start 10 m to the left.
glm::vec4 GlWorldPass::bendFor(const RenderFrame& frame) {
    const ShaderGlobals& globals = frame.globals;
    const glm::vec4 offset = globals.getVector("_Offset");
    return {(globals.getFloat("_CurvatureX") + offset.x) * frame.bendScale.x,
            (globals.getFloat("_CurvatureY") + offset.y) * frame.bendScale.y, offset.z, 1.0f};
}

void GlWorldPass::draw(const RenderFrame& frame, glm::ivec2 size, GlStats& stats) {
    glViewport(0, 0, size.x, size.y);
    // glClear respects the depth mask, so depth writes must be on or the old depth values would
    // survive.
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColour.r, frame.clearColour.g, frame.clearColour.b, frame.clearColour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ok()) return;

    // Opaque items sorted so each mesh and texture is one draw; blended ones keep frame order.
    mInstances.clear();
    mGroups.clear();
    mOrder.clear();
    for (uint32_t i = 0; i < frame.items.size(); ++i)
        if (frame.items[i].colour.a >= 1.0f) mOrder.push_back(i);
    // Sorting indices leaves the frame's items untouched. Items that compare equal share mesh and
    // texture, so their relative order does not affect the grouping.
    std::sort(mOrder.begin(), mOrder.end(), [&](uint32_t a, uint32_t b) {
        const DrawItem &x = frame.items[a], &y = frame.items[b];
        return x.mesh != y.mesh ? x.mesh < y.mesh : x.texture < y.texture;
    });
    for (uint32_t i : mOrder) pushItem(frame.items[i], false);
    pushBatches(frame, false);
    // Outlines after the opaque world, before anything blended is drawn over it.
    if (frame.outlineColour.a > 0.0f && !mGroups.empty()) pushOutlines(frame);
    pushBatches(frame, true);
    for (const DrawItem& item : frame.items)
        if (item.colour.a < 1.0f) pushItem(item, true);
    if (mGroups.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
    const std::size_t bytes = mInstances.size() * sizeof(Instance);
    // Orphan the storage every frame: writing into a buffer the driver may still be reading makes
    // it either wait or keep a copy; a fresh store of the same size is recycled instead.
    if (bytes > mInstanceCapacity) mInstanceCapacity = std::max(bytes, mInstanceCapacity * 2);
    // The capacity grows at least twofold and never shrinks, so a slowly growing scene does not
    // change the store size every frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mInstanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mInstances.data());

    const glm::mat4 projection = projectionFor(frame.camera, size);
    const glm::vec4 bend = bendFor(frame);
    // Normalising a zero vector would give NaN, so a missing direction becomes light falling
    // straight down.
    const glm::vec3 lightDir = glm::length(frame.light.direction) > 0.0f ? glm::normalize(frame.light.direction) : glm::vec3(0, -1, 0);
    const float fogSpan = frame.fog.end - frame.fog.start;

    glUseProgram(mProgram.id());
    glUniformMatrix4fv(mUView, 1, GL_FALSE, glm::value_ptr(frame.camera.view));
    glUniformMatrix4fv(mUProjection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform4fv(mUBend, 1, glm::value_ptr(bend));
    glUniform3fv(mULightDir, 1, glm::value_ptr(lightDir));
    glUniform3fv(mULightColour, 1, glm::value_ptr(frame.light.colour));
    glUniform3fv(mUAmbient, 1, glm::value_ptr(frame.light.ambient));
    glUniform3fv(mUFogColour, 1, glm::value_ptr(frame.fog.colour));
    // A fog range that is empty or reversed would divide by zero or flip the ramp; the factor 1e4
    // instead makes a sharp edge at the start distance.
    glUniform3f(mUFog, frame.fog.start, fogSpan > 1e-4f ? 1.0f / fogSpan : 1e4f, frame.fog.enabled ? 1.0f : 0.0f);
    glUniform1i(mUTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    // Other code may have bound a texture since the last frame, so the cached name and the real
    // binding are reset together; drawGroup() skips binds by comparing against this cache.
    mBoundTexture = 0;
    glBindTexture(GL_TEXTURE_2D, 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The game's world is left-handed (x right, z forward), so its view matrix mirrors; a mirror
    // turns every front face clockwise on screen.
    glFrontFace(glm::determinant(glm::mat3(frame.camera.view)) < 0.0f ? GL_CW : GL_CCW);
    glDisable(GL_BLEND);
    bool blending = false;
    bool shells = false;
    for (const Group& g : mGroups) {
        // An outline shell shows its inside: the faces turned away from the camera.
        if (g.outline != shells) {
            shells = g.outline;
            glCullFace(shells ? GL_FRONT : GL_BACK);
        }
        // Blended groups still test depth, so opaque surfaces hide them, but they do not write it
        // and so cannot hide one another. The separate alpha factors keep an opaque target opaque:
        // source alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1.
        if (g.blended && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        drawGroup(g, stats);
    }
    // Culling side, depth writes and blending are put back, but the depth test, face culling and
    // winding stay as set above, so a later pass must choose its own.
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng
