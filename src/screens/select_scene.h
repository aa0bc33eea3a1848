// The menu camera's carousel: one stop per cat, `betweenDistance` apart along the camera's
// forward axis, stop 1 nearest. A horizontal drag of more than 20 pixels (or an arrow button)
// moves the camera one stop in 0.48 s of real time; a tap casts a ray and a "VideoGift" marker
// asks for a rewarded video. It only listens in the main menu, before a run, off the UI.
// The stop in front of the camera decides which cat runs next, if the player owns it.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class SelectScene : public eng::Component {
public:
    // Desktops read the mouse, phones touch 0; other platforms do nothing.
    enum class InputPath { Mouse, Touch, None };
    static InputPath platformInputPath();

    InputPath inputPath = platformInputPath();
    bool moving = false;
    glm::vec2 pressendPoint{0.0f};
    glm::vec2 beginPoint{0.0f};
    // 1-based stop in front of the camera.
    int currentChapter = 1;
    int totalChapter = 2;
    // The previews at the stops (read by no behaviour here).
    std::vector<eng::GameObject*> Chapters;
    // Distance between two stops along the camera's forward axis.
    float betweenDistance = 100.0f;
    eng::GameObject* LeftBtn = nullptr;
    eng::GameObject* RightBtn = nullptr;
    // Last horizontal drag, pixels (positive: to the right).
    float dis = 0.0f;
    // The moving camera's transform and the camera; taken before the first frame.
    eng::Transform* _transform = nullptr;
    glm::vec3 position{0.0f};
    glm::vec3 targetPosition{0.0f};
    eng::Camera* m_Camera = nullptr;
    eng::Ray ray;
    eng::RaycastHit hit;

    // One stop on (the arrow buttons); the same as a drag to the left, without the moving test.
    void NextScene();
    // One stop back; the same as a drag to the right.
    void PreviousScene();
    // Loads build index 0.
    void BackMainScene();

    // Whether cat `index` may run: cat 0 always, the others once bought.
    static bool isCatOwned(int index);

    void Start() override;
    void Update() override;

    ENG_METHODS(SelectScene, eng::Component, ENG_METHOD(SelectScene, NextScene), ENG_METHOD(SelectScene, PreviousScene),
                ENG_METHOD(SelectScene, BackMainScene))

private:
    void Release();
    void GiftPick();
    void MoveCamera(float along);
    eng::Routine CameraMove();
    eng::RoutineId mMove = 0;
};
