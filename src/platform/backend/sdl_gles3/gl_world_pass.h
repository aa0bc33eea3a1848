// The 3D pass: meshes from the library uploaded on first use (and again when their revision
// changes), every item drawn instanced from one per-frame buffer of model matrix, colour, uv
// offset and bend flag, grouped by mesh and texture; opaque first, then blended in frame order.
//
// World bend, in view space (x right, y up, the camera looking down -z):
//   d = max(0, -z - start),  x += bendX * d^2 * kx,  y += bendY * d^2 * ky,  (kx, ky) = frame.bendScale
// with bendX = "_CurvatureX" + "_Offset".x, bendY = "_CurvatureY" + "_Offset".y and
// start = "_Offset".z (metres). With k = 0.001 (the default) a bend of 10 moves a point 100 m
// ahead by 100 m sideways and one 10 m ahead by 1 m; positive X bends right, positive Y up.
// A downward bend hides the ground beyond sqrt(camera height / (-bendY * ky)) behind a crest.
// Lighting and fog use the unbent position.
// NOTE: the bend moves vertices, so long flat surfaces need subdivisions to curve smoothly.
#pragma once
#include <GLES3/gl3.h>

#include <vector>

#include "platform/backend/sdl_gles3/gl_program.h"
#include "platform/backend/sdl_gles3/gl_stats.h"
#include "platform/backend/sdl_gles3/gl_texture_store.h"
#include "platform/render/mesh_library.h"
#include "platform/render/render_frame.h"

namespace eng {

class GlWorldPass {
public:
    // Both must outlive the pass; needs a current GL context.
    GlWorldPass(const MeshLibrary& meshes, GlTextureStore& textures);
    ~GlWorldPass();
    GlWorldPass(const GlWorldPass&) = delete;
    GlWorldPass& operator=(const GlWorldPass&) = delete;

    bool ok() const { return program_.ok(); }
    // Clears and draws into the bound framebuffer of `size` pixels.
    void draw(const RenderFrame& frame, glm::ivec2 size, GlStats& stats);

    // The projection and the bend uniform (scaled bend x, scaled bend y, start, 1) draw() uses,
    // for passes that must line up with the world.
    static glm::mat4 projectionFor(const CameraView& camera, glm::ivec2 size);
    static glm::vec4 bendFor(const RenderFrame& frame);

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        GLenum indexType = GL_UNSIGNED_SHORT;
        uint32_t revision = 0;
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 colour;
        glm::vec4 extra;  // uv offset, bend on/off, unused
    };
    struct Group {
        MeshId mesh;
        TextureId texture;
        uint32_t first, count;
        bool blended;
    };
    const GpuMesh* mesh(MeshId id);
    void upload(GpuMesh& gpu, const MeshData& data);
    void pushItem(const DrawItem& item, bool blended);
    void pushBatches(const RenderFrame& frame, bool blended);
    void drawGroup(const Group& g, GlStats& stats);

    const MeshLibrary& meshes_;
    GlTextureStore& textures_;
    GlProgram program_;
    GLint uView_ = -1, uProjection_ = -1, uBend_ = -1, uLightDir_ = -1, uLightColour_ = -1, uAmbient_ = -1,
          uFogColour_ = -1, uFog_ = -1, uTexture_ = -1;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  // bytes
    std::vector<GpuMesh> gpuMeshes_;    // id - 1 indexes this
    std::vector<Instance> instances_;
    std::vector<Group> groups_;
    std::vector<uint32_t> order_;
    std::vector<MeshId> warned_;
    GLuint boundTexture_ = 0;
};

}  // namespace eng
