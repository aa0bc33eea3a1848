// Cameras on scene objects: field of view, aspect, clip planes and the view they give. The main
// camera is the first active one tagged "MainCamera" (or the first active one). Each frame the
// render system culls renderers against every active camera (see render_system.h).
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace eng {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float aspect = 0.0f;        // width / height; 0 follows the screen
    float nearClipPlane = 0.3f;
    float farClipPlane = 250.0f;
    glm::vec4 backgroundColour{0.55f, 0.75f, 0.95f, 1.0f};
    int depth = 0;  // cameras draw in increasing depth; only the lowest clears

    static Camera* main();
    float effectiveAspect() const;
    // World (x right, y up, z forward) to GL eye space (looking down -z).
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    // A ray from the camera through a screen point in pixels (y up).
    Ray screenPointToRay(glm::vec2 pixels) const;
    // Screen pixels (y up) and distance in front of the camera (negative behind it).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
