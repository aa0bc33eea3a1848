// One coin: spins, grows its pickup volume while the magnet is on, flies to the runner and off
// towards a point above and behind the camera when the magnet draws it in, and hides itself
// once counted or a second after it leaves the view. The coin's own object stays; a pooled
// segment shows its coins again when it becomes active again.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/static_reset.h"

namespace eng {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace eng

class coinControl : public eng::Component {
public:
    // Pickup volume sizes: the coin's own, and the one the magnet gives every active coin.
    static constexpr glm::vec3 kNormalSize{0.52f, 0.64f, 0.53f};
    static constexpr glm::vec3 kMagnetSize{8.0f, 7.0f, 15.0f};

    // Template settings: the spinning model (the coin's own transform when not set), the visible
    // coin and the pickup volume. All inside the coin's own template.
    eng::Handle<eng::Transform> coinTrans;
    eng::Handle<eng::GameObject> coinObj;
    eng::Handle<eng::BoxCollider> box;

    glm::vec3 normalSize = kNormalSize;
    eng::Transform* thisTrans = nullptr;  // own transform
    bool moveToPlayer = false;
    bool moveToCoinTarget = false;
    glm::vec3 newCoinPostionTarget{0.0f};
    bool isRotate = false;  // in view of a camera

    // Spin handed to the next coin that starts; grows by 4 per coin and is never reset.
    static inline int turnCount = 0;
    // The magnet is on: a coin created now takes the magnet size before its first frame.
    static inline bool isONMagetPower = false;
    // Exit point of a coin drawn in by the magnet, relative to the main camera.
    static inline glm::vec3 newOffset{-320.0f, 500.0f, 860.0f};

    // Drawn in by the magnet: heads for the runner, 0.05 s later for the exit point.
    void MoveToPlayer();
    void MoveCoinAway();
    // Collider off and the visible coin hidden (the object itself stays active).
    void DestoryCoin();
    // The pickup volume back to the coin's normal size.
    void resetSize();
    // Makes the coin's own object active.
    void CallStart();

    // Handlers of the runner's channels.
    void onMagenetPower(void* sender, const eng::EventArgs& args);
    void offMagenetPower(void* sender, const eng::EventArgs& args);
    void onGameEnd(void* sender, const eng::EventArgs& args);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    ENG_METHODS(coinControl, eng::Component, ENG_METHOD(coinControl, MoveToPlayer),
                ENG_METHOD(coinControl, MoveCoinAway), ENG_METHOD(coinControl, DestoryCoin),
                ENG_METHOD(coinControl, resetSize), ENG_METHOD(coinControl, CallStart))

    static void resetStatics();

private:
    void Spin(float degrees);
    glm::vec3 homePosition{0.0f};  // local position in the template, restored when the coin is put away
};
