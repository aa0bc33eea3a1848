// The moving hazards, the groups that carry them, and the thrown ball with its hit effect.
//
// Fair placement of moving hazards. A hazard drives toward the runner in its lane, so it meets
// the runner somewhere short of where it started; what matters is that the meeting never falls
// where its lane is the only way through. Rule: moving hazards come only in their own groups
// (they are not in the obstacle catalogue, so randomised rows never draw them), each stands so
// far into its group that at the slowest running speed it meets the runner inside the group, and
// within the group its lane is otherwise empty while the other two lanes hold nothing a runner
// cannot jump or roll, with clear stretches between, so there is always a lane to leave to.
//
// The distance follows from the speeds. With the runner at v (20 units/s at the starting speed
// 10, up to 29.3 at 12.1; game time throughout, so the time scale cancels out) and the hazard
// at u, a hazard whose near end is G ahead of the runner when it starts moving meets it
// G * v / (v + u) later, so its near end must stand at least G * u / (v + u) into the group,
// worst at the slowest v:
//   - always-moving vehicles start with their group, which the generator adds at most 200 ahead
//     (G <= 200 + offset): offset >= 200 * u / v + half length, 100 + 2.3 for u = 10 -> 110;
//   - carts and train cars start when first seen, at most about 257 ahead (the camera's far plane
//     of 250, seen from 5.5 behind the runner and tilted down): 257 * 20 / 40 = 128.5 past the
//     group start + half length -> 140;
//   - rockets fly while seen: 257 * 5 / 25 = 51.4 + half length -> 60; they can be rolled under.
// The runner sees what comes from the fog's edge on (170 to 210 units): at closing speeds of 30
// to 50 units/s that is 3.4 s or more of game time (2.4 s at the top time scale of 1.4) to leave
// a lane, which takes under a tenth of a second. During the slow ease after a continue (from 3.2
// units/s) a hazard can come further out of its group; that stretch is for the continue's design.
#include <initializer_list>

#include "content/art/hazard_placeholders.h"
#include "content/art/track_art.h"
#include "content/templates/track_template_parts.h"
#include "content/templates/track_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/pool/templates.h"
#include "platform/render/mesh_renderer.h"
#include "run/game_controller.h"
#include "track/air_plane.h"
#include "track/obstacle_moving.h"
#include "track/obstacle_moving_cart.h"
#include "track/object_group_creator.h"
#include "track/rocket_moving.h"
#include "track/shuriken_controller.h"
#include "track/wheels_rotating.h"

namespace content::track_parts {
namespace {

namespace art = hazard_placeholders;

// Each hazard's look, in one place so the proper models can replace the stand-ins.
eng::MeshId carMesh() { return track_art::obstacleMesh(24); }
eng::MeshId vanMesh() { return track_art::obstacleMesh(25); }
eng::MeshId cartMesh() { return art::cartBody(); }
eng::MeshId cartWheelMesh() { return art::wheel(0.55f, true); }
eng::MeshId trainCarMesh() { return art::trainCarBody(); }
eng::MeshId trainWheelMesh() { return art::wheel(0.42f, false); }
eng::MeshId rocketMesh() { return art::rocket(); }
eng::MeshId planeMesh() { return art::planeBody(); }
eng::MeshId propMesh() { return art::planeProp(); }
eng::MeshId propBlurMesh() { return art::planePropBlur(); }
eng::MeshId ballMesh() { return art::ball(); }
eng::MeshId hitEffectMesh() { return art::hitBurst(); }

constexpr float kLaneX[3] = {-2.5f, 0.0f, 2.5f};
constexpr float kRocketHeight = 1.55f;

// Root tagged "Destroy" like the numbered obstacles (a crash's pooled-root search finds it) with
// a "Body" child carrying the collider, tagged by what the runner does on touching it.
eng::GameObject* hazardRoot(const char* name, const char* bodyTag, glm::vec3 centre, glm::vec3 size) {
    eng::GameObject* root = eng::GameObject::create(name);
    root->setTag("Destroy");
    eng::GameObject* body = eng::GameObject::create("Body", root->transform());
    body->setTag(bodyTag);
    body->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.center = centre, .size = size});
    return root;
}

void addRenderer(eng::GameObject* o, eng::MeshId mesh) {
    o->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = mesh});
}

// A wheel part whose local z is the axle (world x when the vehicle faces along the track).
void addWheel(eng::GameObject* vehicle, eng::MeshId mesh, glm::vec3 at) {
    eng::GameObject* wheel = eng::GameObject::create("Wheel", vehicle->transform());
    wheel->transform()->setLocalPosition(at);
    wheel->transform()->setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    addRenderer(wheel, mesh);
    wheel->addComponent<WheelsRotating>();
}

eng::GameObject* buildCar(bool van) {
    eng::GameObject* root = van ? hazardRoot("MovingVan", "Car", {0.0f, 1.15f, 0.0f}, {2.0f, 2.3f, 4.5f})
                                : hazardRoot("MovingCar", "Car", {0.0f, 0.75f, 0.0f}, {1.9f, 1.5f, 3.8f});
    addRenderer(root, van ? vanMesh() : carMesh());
    root->addComponent<ObstacleMoving>();
    return root;
}

// Carts and wagons start driving when first seen, so the look sits on the root with the mover.
eng::GameObject* buildCart() {
    eng::GameObject* root = hazardRoot("FarmCart", "Car", {0.0f, 0.85f, 0.2f}, {1.9f, 1.7f, 3.6f});
    addRenderer(root, cartMesh());
    root->addComponent<ObstacleMoving_Cart>();
    for (float x : {-0.98f, 0.98f}) addWheel(root, cartWheelMesh(), {x, 0.55f, 0.4f});
    return root;
}

eng::GameObject* buildTrainCar() {
    eng::GameObject* root = hazardRoot("TrainCar", "Car", {0.0f, 1.3f, 0.0f}, {2.1f, 2.6f, 5.0f});
    addRenderer(root, trainCarMesh());
    root->addComponent<ObstacleMoving_Cart>();
    // On the rails of the trains theme (0.72 either side of the lane).
    for (float z : {-1.6f, 1.6f})
        for (float x : {-0.72f, 0.72f}) addWheel(root, trainWheelMesh(), {x, 0.42f, z});
    return root;
}

// Flies at roll height: the runner rolls under it, or leaves the lane.
eng::GameObject* buildRocket() {
    eng::GameObject* root = hazardRoot("Rocket", "Obstacle", {0.0f, 0.0f, 0.1f}, {0.8f, 0.6f, 2.4f});
    addRenderer(root, rocketMesh());
    root->addComponent<RocketMoving>();
    return root;
}

eng::GameObject* buildPlane() {
    eng::GameObject* root = hazardRoot("AirPlane", "Obstacle", {0.0f, 0.95f, 0.2f}, {2.1f, 1.9f, 3.6f});
    addRenderer(root, planeMesh());
    auto* plane = root->addComponent<AirPlane>();
    plane->engenOn = true;
    // The propellers' local x points out of the nose (-z), the axis the blurred disc turns about.
    eng::GameObject* still = eng::GameObject::create("Prop", root->transform());
    eng::GameObject* blurred = eng::GameObject::create("PropBlured", root->transform());
    for (eng::GameObject* p : {still, blurred}) {
        p->transform()->setLocalPosition({0.0f, 1.0f, -1.78f});
        p->transform()->setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    }
    addRenderer(still, propMesh());
    addRenderer(blurred, propBlurMesh());
    plane->prop = still;
    plane->propBlured = blurred;
    return root;
}

// --- Groups ---

constexpr float kLowFence = 1, kHurdle = 8, kTyres = 37, kHighBar = 11, kBanner = 13, kBoomGate = 16;
constexpr float kVehicleStart = 110.0f;  // always-moving vehicles
constexpr float kCartStart = 140.0f;     // carts and wagons, moving once seen
constexpr float kRocketStart = 60.0f;
constexpr float kPlaneAt = 14.0f;
constexpr float kEndPastHazard = 12.0f;

struct SideRow {
    float z;
    float first, second;  // catalogue numbers for the two other lanes (0: empty)
};

// A hand-laid group whose hazard lane `lane` stays empty and whose other two lanes hold `rows`.
eng::GameObject* hazardGroup(const char* name, int lane, std::initializer_list<SideRow> rows, float end) {
    eng::GameObject* root = eng::GameObject::create(name);
    auto* creator = root->addComponent<ObjectGroupCreator>();
    creator->isRandomized = false;
    const int others[2] = {(lane + 1) % 3, (lane + 2) % 3};
    for (const SideRow& r : rows) {
        glm::vec4 cells{0.0f};
        glm::vec3 offsets{0.0f};
        cells[others[0]] = r.first;
        cells[others[1]] = r.second;
        offsets[others[0]] = r.first != 0 ? r.z : 0.0f;
        offsets[others[1]] = r.second != 0 ? r.z : 0.0f;
        creator->Objects.push_back(cells);
        creator->offSetZ.push_back(offsets);
    }
    eng::GameObject* marker = eng::GameObject::create("End", root->transform());
    marker->transform()->setLocalPosition({0.0f, 0.0f, end});
    creator->End = marker->transform();
    return root;
}

void place(eng::GameObject* hazard, eng::GameObject* group, int lane, float height, float z) {
    hazard->transform()->setParent(group->transform(), false);
    hazard->transform()->setLocalPosition({kLaneX[lane], height, z});
}

int currentTheme() {
    const GameController* gc = GameController::Static;
    return gc ? static_cast<int>(gc->currentWorld) : 0;
}

// Something driving at the runner, by theme: cars and vans in the street and at the beach,
// carts on the farm, wagons on the trains' tracks.
eng::GameObject* buildOncoming() {
    const int lane = eng::Random::range(0, 3);
    const int theme = currentTheme();
    const bool cart = theme == static_cast<int>(track_art::Theme::Farm) || theme == static_cast<int>(track_art::Theme::Trains);
    const float start = cart ? kCartStart : kVehicleStart;
    eng::GameObject* group = hazardGroup("ObstacleGroup_Oncoming", lane,
                                         {{20.0f, kLowFence, 0.0f},
                                          {42.0f, 0.0f, kHighBar},
                                          {66.0f, kHurdle, kTyres},
                                          {90.0f, kBanner, 0.0f},
                                          {cart ? 116.0f : 0.0f, cart ? kBoomGate : 0.0f, 0.0f}},
                                         start + kEndPastHazard);
    eng::GameObject* vehicle = nullptr;
    if (theme == static_cast<int>(track_art::Theme::Farm)) {
        vehicle = buildCart();
    } else if (theme == static_cast<int>(track_art::Theme::Trains)) {
        vehicle = buildTrainCar();
    } else {
        vehicle = buildCar(eng::Random::range(0, 2) == 1);
    }
    place(vehicle, group, lane, 0.0f, start);
    return group;
}

eng::GameObject* buildRocketGroup() {
    const int lane = eng::Random::range(0, 3);
    eng::GameObject* group = hazardGroup("ObstacleGroup_Rockets", lane, {{24.0f, kLowFence, 0.0f}, {44.0f, 0.0f, kHighBar}},
                                         kRocketStart + kEndPastHazard);
    place(buildRocket(), group, lane, kRocketHeight, kRocketStart);
    return group;
}

// A plane parked across one lane, its propeller running; a fence to jump in a second one.
eng::GameObject* buildAirfield() {
    const int lane = eng::Random::range(0, 3);
    eng::GameObject* group = hazardGroup("ObstacleGroup_Airfield", lane, {{4.0f, kLowFence, 0.0f}}, 30.0f);
    place(buildPlane(), group, lane, 0.0f, kPlaneAt);
    return group;
}

// --- The thrown ball ---

constexpr float kBallSpeed = 60.0f;
// Contacts are looked for once per fixed step, and the ball covers up to 2 units between two
// looks (60 units/s, a frame without a fixed step in between): its collider trails 1.95 behind
// it so it cannot pass through a 0.2 thin fence unseen.
constexpr glm::vec3 kBallColliderCentre{0.0f, 0.0f, -0.85f};
constexpr glm::vec3 kBallColliderSize{0.5f, 0.5f, 2.2f};
// The look-ahead starts just in front of the ball and a little lower, at barrel and pot height
// when the ball is thrown from about 0.6 above the ground.
constexpr glm::vec3 kRayOffset{0.0f, -0.2f, 0.3f};

eng::GameObject* buildBall() {
    eng::GameObject* ball = eng::GameObject::create(kProjectileTemplate);
    addRenderer(ball, ballMesh());
    // A moving solid, so touching an obstacle reaches the ball as a collision.
    ball->addComponent<eng::BoxCollider>(
        eng::BoxColliderDef{.center = kBallColliderCentre, .size = kBallColliderSize, .isDynamic = true});
    auto* flight = ball->addComponent<ShurikenController>();
    flight->speed = kBallSpeed;
    flight->rayOffset = kRayOffset;
    flight->particalEffect = kProjectileHitTemplate;
    return ball;
}

// TODO: a particle burst once particles exist; for now a short-lived star of shards.
eng::GameObject* buildHitEffect() {
    eng::GameObject* o = eng::GameObject::create(kProjectileHitTemplate);
    addRenderer(o, hitEffectMesh());
    return o;
}

}  // namespace

void registerHazardTemplates() {
    eng::Templates::registerTemplate("MovingCar", [] { return buildCar(false); });
    eng::Templates::registerTemplate("MovingVan", [] { return buildCar(true); });
    eng::Templates::registerTemplate("FarmCart", buildCart);
    eng::Templates::registerTemplate("TrainCar", buildTrainCar);
    eng::Templates::registerTemplate("Rocket", buildRocket);
    eng::Templates::registerTemplate("AirPlane", buildPlane);
    eng::Templates::registerTemplate("ObstacleGroup_Oncoming", buildOncoming);
    eng::Templates::registerTemplate("ObstacleGroup_Rockets", buildRocketGroup);
    eng::Templates::registerTemplate("ObstacleGroup_Airfield", buildAirfield);
    eng::Templates::registerTemplate(kProjectileTemplate, buildBall);
    eng::Templates::registerTemplate(kProjectileHitTemplate, buildHitEffect);
}

}  // namespace content::track_parts
