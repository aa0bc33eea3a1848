/*
 * Turns a camera component's lens settings and transform into matrices, and converts between
 * screen pixels and world space. Both conversions go through the same view and projection
 * matrices, so picking and labels agree with each other. Enabling a camera puts its pointer in the
 * render system's list, which the main camera lookup searches.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"

namespace eng {

Camera* Camera::main() {
    const auto& cams = RenderSystem::instance().cameras();
    for (Camera* c : cams)
        if (c->compareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

float Camera::effectiveAspect() const {
    // Zero or a negative value falls through to the screen's shape; 1280 x 720 gives about 1.78.
    if (aspect > 0.0f) return aspect;
    return static_cast<float>(Input::screenWidth()) / static_cast<float>(Input::screenHeight());
}

glm::mat4 Camera::viewMatrix() const {
    // The world is left-handed (x right, z forward); GL eye space looks down -z. Flipping z maps
    // one to the other and keeps x to the right on screen.
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    const Transform* t = transform();
    // Scale is left out, so resizing the camera's object does not stretch the view.
    const glm::mat4 camWorld = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // With the camera unturned at the origin, a point at z = 5 ends at eye z = -5, in front for
    // GL.
    return flip * glm::inverse(camWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), effectiveAspect(), nearClipPlane, farClipPlane);
}

Ray Camera::screenPointToRay(glm::vec2 pixels) const {
    const float w = static_cast<float>(Input::screenWidth());
    const float h = static_cast<float>(Input::screenHeight());
    const glm::vec2 ndc(2.0f * pixels.x / w - 1.0f, 2.0f * pixels.y / h - 1.0f);
    const glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    // Unproject the pixel at both ends of GL's depth range, -1 near and 1 far. The ray therefore
    // starts on the near plane, not at the camera's position.
    glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
    // The inverse projection leaves w other than 1; divide before subtracting the points.
    nearP /= nearP.w;
    farP /= farP.w;
    return Ray{glm::vec3(nearP), glm::normalize(glm::vec3(farP - nearP))};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * eye;
    const float w = static_cast<float>(Input::screenWidth());
    const float h = static_cast<float>(Input::screenHeight());
    // In a perspective projection w is the distance in front, so it is zero in the camera's own
    // plane, where no pixel exists. Behind the camera w is negative and x and y come out mirrored,
    // so check z before using them.
    if (clip.w == 0.0f) return glm::vec3(0.0f, 0.0f, -eye.z);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return glm::vec3((ndc.x + 1.0f) * 0.5f * w, (ndc.y + 1.0f) * 0.5f * h, -eye.z);
}

void Camera::OnEnable() { RenderSystem::instance().add(this); }
void Camera::OnDisable() { RenderSystem::instance().remove(this); }

}  // namespace eng
