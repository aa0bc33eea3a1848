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

    bool ok() const { return mProgram.ok(); }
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
        glm::vec4 extra;  // uv offset, bend on/off, outline shell (flat colour) on/off
    };
    struct Group {
        MeshId mesh;
        TextureId texture;
        uint32_t first, count;
        bool blended;
        bool outline;
    };
    const GpuMesh* mesh(MeshId id);
    void upload(GpuMesh& gpu, const MeshData& data);
    void pushItem(const DrawItem& item, bool blended);
    void pushBatches(const RenderFrame& frame, bool blended);
    // The outline shells of the opaque items and batches marked for one.
    void pushOutlines(const RenderFrame& frame);
    glm::mat4 shellFor(MeshId id, const glm::mat4& model) const;
    void drawGroup(const Group& g, GlStats& stats);

    const MeshLibrary& mMeshes;
    GlTextureStore& mTextures;
    GlProgram mProgram;
    GLint mUView = -1, mUProjection = -1, mUBend = -1, mULightDir = -1, mULightColour = -1, mUAmbient = -1,
          mUFogColour = -1, mUFog = -1, mUTexture = -1;
    GLuint mInstanceBuffer = 0;
    std::size_t mInstanceCapacity = 0;  // bytes
    std::vector<GpuMesh> mGpuMeshes;    // id - 1 indexes this
    std::vector<Instance> mInstances;
    std::vector<Group> mGroups;
    std::vector<uint32_t> mOrder;
    std::vector<MeshId> mWarned;
    GLuint mBoundTexture = 0;
};

}  // namespace eng
