#include "track/cull_fixer.h"

#include "platform/render/camera.h"

void cullFixer::Start() {
    if (eng::Camera* cam = eng::Camera::main()) originalValue = cam->fieldOfView;
}

// NOTE: both hooks wait for Start, so a camera made late in a frame never draws with a view of 0.
void cullFixer::OnPreCull() {
    if (!started()) return;
    if (eng::Camera* cam = eng::Camera::main()) cam->fieldOfView = kCullFieldOfView;
}

void cullFixer::OnPreRender() {
    if (!started()) return;
    if (eng::Camera* cam = eng::Camera::main()) cam->fieldOfView = originalValue;
}
