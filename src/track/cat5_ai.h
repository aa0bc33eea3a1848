// A cat that roams a rectangular area on its own: idle (a new idle variant "pat" drawn every
// grounded frame), now and then a random destination inside the area, walked or run to in a
// straight line, idle again on arrival. Gravity keeps it on whatever floor the area has.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {
class Animator;
class CharacterController;
class GameObject;
}  // namespace eng

class Cat5_AI : public eng::Component {
public:
    // Scene settings: the cat (its hierarchy holds a character controller and an animator), a
    // marker kept on the destination, and the area (centre = its position, full width and depth =
    // its local scale x and z).
    eng::Handle<eng::GameObject> P_Cat;
    eng::Handle<eng::GameObject> MoveTarget;
    eng::Handle<eng::GameObject> MoveArea;
    // Half extents of the area, recomputed from MoveArea when it starts.
    float L_xlimit = 1.5f;
    float R_xlimit = -1.5f;
    float F_zlimit = -2.0f;
    float B_zlimit = 2.0f;
    // A new destination is drawn with chance 1 in (2 x Vitality) per grounded frame.
    float Vitality = 50.0f;
    glm::vec3 Move_Pos{0.0f};
    eng::Handle<eng::CharacterController> controller;
    eng::Handle<eng::Animator> animator;
    int c_state = 0;  // idle variant 0..9
    bool OnMove_Flag = false;
    bool MoveTarget_MoveFlag = false;
    float gravity = 20.0f;
    glm::vec3 moveDirection{0.0f};  // only y, the falling speed, changes
    float speed = 0.0f;             // 1.0 walking, 2.0 running
    float step = 0.0f;
    glm::vec3 CatPos{0.0f};
    glm::vec3 endPosition{0.0f};

    // Draws Move_Pos inside the area around MoveArea's current position, at the cat's local y.
    void RandPosition();
    // Draws the gait: run (speed 2) with chance 2 in 5, otherwise walk (speed 1).
    void SpeedPattern();

    void Start() override;
    void Update() override;

    ENG_METHODS(Cat5_AI, eng::Component, ENG_METHOD(Cat5_AI, RandPosition), ENG_METHOD(Cat5_AI, SpeedPattern))

private:
    // Draws a destination with chance 1 in (2 x Vitality).
    bool DrawsMove() const;
    void NewDestination();
    void SetGait(bool walk, bool run);
    bool Arrived() const;
};
