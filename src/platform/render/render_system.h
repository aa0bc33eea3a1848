// Joins rendering to the frame: culls every enabled renderer against the active cameras (raising
// became-visible and became-invisible, headless too), raises the main camera's pre-render hook
// (headless too, so what a pre-cull hook changes is put back every frame), and fills the frame
// description the window backend draws. Also holds the process's mesh and texture libraries and
// the global shader values.
#pragma once
#include <vector>

#include "platform/app/frame_system.h"
#include "platform/render/mesh_library.h"
#include "platform/render/render_frame.h"
#include "platform/render/shader_globals.h"
#include "platform/render/texture_library.h"

namespace eng {

class Camera;
class MeshRenderer;

// Something that adds its own drawing to the frame after the scene (the UI, debug overlays).
class FrameContributor {
public:
    virtual ~FrameContributor() = default;
    virtual void contribute(RenderFrame& frame) = 0;
};

class RenderSystem : public FrameSystem {
public:
    static RenderSystem& instance();
    static MeshLibrary& meshes();
    static TextureLibrary& textures();
    static ShaderGlobals& globals();
    static void setGlobalFloat(std::string_view name, float v) { globals().setFloat(name, v); }
    static void setGlobalVector(std::string_view name, glm::vec4 v) { globals().setVector(name, v); }
    // The outline of renderers marked `outline`; alpha 0 draws none.
    static void setOutlineColour(glm::vec4 colour) { instance().mFrame.outlineColour = colour; }
    static glm::vec4 outlineColour() { return instance().mFrame.outlineColour; }

    // Filled every frame when `buildFrames` is on (window backend); headless runs only cull.
    bool buildFrames = false;
    const RenderFrame& frame() const { return mFrame; }
    RenderFrame& frame() { return mFrame; }
    void addContributor(FrameContributor* c);
    void removeContributor(FrameContributor* c);

    void cull() override;
    void render() override;

    std::size_t rendererCount() const { return mRenderers.size(); }
    std::size_t visibleCount() const { return mVisibleCount; }

    // Internal: renderers and cameras register while enabled.
    void add(MeshRenderer* r);
    void remove(MeshRenderer* r);
    void add(Camera* c);
    void remove(Camera* c);
    const std::vector<Camera*>& cameras() const { return mCameras; }
    static void reset();

private:
    void buildFrame(const Camera& cam);
    std::vector<MeshRenderer*> mRenderers;
    std::vector<Camera*> mCameras;
    std::vector<MeshRenderer*> mChanged;
    std::vector<std::pair<uint64_t, const MeshRenderer*>> mInstanced;
    std::vector<glm::mat4> mScratchMatrices;
    std::vector<FrameContributor*> mContributors;
    RenderFrame mFrame;
    std::size_t mVisibleCount = 0;
};

}  // namespace eng
