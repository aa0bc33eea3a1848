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
//     (G <= 200 + offset): offset >= 200 * u / v + half length, 100 + 2.4 for u = 10 -> 110;
//   - carts and train cars start when first seen, at most about 257 ahead (the camera's far plane
//     of 250, seen from 5.5 behind the runner and tilted down): 257 * 20 / 40 = 128.5 past the
//     group start + the front half of a train car (3.8) -> 140;
//   - rockets fly while seen: 257 * 5 / 25 = 51.4 + half length -> 60; they can be rolled under.
// The runner sees what comes from the fog's edge on (170 to 210 units): at closing speeds of 30
// to 50 units/s that is 3.4 s or more of game time (2.4 s at the top time scale of 1.4) to leave
// a lane, which takes under a tenth of a second. During the slow ease after a continue (from 3.2
// units/s) a hazard can come further out of its group; that stretch is for the continue's design.
#include <initializer_list>
#include <string_view>

#include "content/art/outline.h"
#include "content/art/art_model.h"
#include "content/art/hazard_art.h"
#include "content/art/particle_effects.h"
#include "content/art/pickup_art.h"
#include "content/art/track_art.h"
#include "content/templates/track_template_parts.h"
#include "content/templates/track_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/fx/particle_emitter.h"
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

constexpr float kLaneX[3] = {-2.5f, 0.0f, 2.5f};
constexpr float kRocketHeight = 1.55f;
// The plane's model is centred on its body; this puts its landing wheels on the ground.
constexpr float kPlaneHeight = 0.94f;

// Root tagged "Destroy" like the numbered obstacles (a crash's pooled-root search finds it) with
// a "Body" child carrying the collider, tagged by what the runner does on touching it. Each
// collider is the box round its model (the thrown-away flame and the blurred disc aside).
eng::GameObject* hazardRoot(const char* name, const char* bodyTag, glm::vec3 centre, glm::vec3 size) {
    eng::GameObject* root = eng::GameObject::create(name);
    root->setTag("Destroy");
    eng::GameObject* body = eng::GameObject::create("Body", root->transform());
    body->setTag(bodyTag);
    body->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.center = centre, .size = size});
    return root;
}

void addRenderer(eng::GameObject* o, eng::MeshId mesh, glm::vec4 colour = glm::vec4(1.0f)) {
    o->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = mesh, .colour = colour});
}

// Puts a model on a hazard's root: the model's "Body" mesh on the root itself, because movers
// that wait to be seen need a renderer on their own object, and its other parts under one child.
// Returns the parts' transforms in model order (the body's is the root's).
art::ArtJoints addModel(eng::GameObject* root, const art::ArtModel& model) {
    art::ArtModel parts;
    int index[art::kMaxParts];
    for (int i = 0; i < model.count; ++i) {
        art::ArtPart p = model[i];
        if (std::string_view(p.name) == "Body") {
            addRenderer(root, p.mesh);
            index[i] = -1;
            continue;
        }
        p.parent = p.parent >= 0 ? index[p.parent] : -1;
        index[i] = parts.add(p);
    }
    art::ArtJoints made{};
    art::createArtObject(parts, "Model", root->transform(), &made);
    art::ArtJoints joints{};
    for (int i = 0; i < model.count; ++i)
        joints[static_cast<std::size_t>(i)] = index[i] >= 0 ? made[static_cast<std::size_t>(index[i])] : root->transform();
    return joints;
}

// Every "Wheel..." part turns about its axle once seen.
void turnWheels(const art::ArtModel& model, const art::ArtJoints& joints) {
    for (int i = 0; i < model.count; ++i)
        if (std::string_view(model[i].name).starts_with("Wheel"))
            joints[static_cast<std::size_t>(i)]->gameObject()->addComponent<WheelsRotating>();
}

eng::GameObject* buildCar(bool van) {
    eng::GameObject* root = van ? hazardRoot("MovingVan", "Car", {0.0f, 1.25f, 0.0f}, {2.16f, 2.5f, 4.7f})
                                : hazardRoot("MovingCar", "Car", {0.0f, 0.75f, 0.0f}, {1.9f, 1.5f, 3.8f});
    const art::ArtModel model = van ? hazard_art::vanModel() : hazard_art::carModel();
    turnWheels(model, addModel(root, model));
    root->addComponent<ObstacleMoving>();
    return root;
}

// Carts and train cars start driving when first seen, so the body sits on the root with the mover.
eng::GameObject* buildCart() {
    eng::GameObject* root = hazardRoot("FarmCart", "Car", {0.0f, 0.85f, -0.4f}, {2.3f, 1.7f, 3.9f});
    const art::ArtModel model = hazard_art::cartModel();
    turnWheels(model, addModel(root, model));
    root->addComponent<ObstacleMoving_Cart>();
    return root;
}

// Its wheels stand on the rails: the group sets it on them (kRailTop).
eng::GameObject* buildTrainCar() {
    eng::GameObject* root = hazardRoot("TrainCar", "Car", {0.0f, 1.77f, -0.15f}, {2.3f, 3.55f, 7.3f});
    const art::ArtModel model = hazard_art::trainCarModel();
    turnWheels(model, addModel(root, model));
    root->addComponent<ObstacleMoving_Cart>();
    return root;
}

// Flies at roll height: the runner rolls under it, or leaves the lane.
eng::GameObject* buildRocket() {
    eng::GameObject* root = hazardRoot("Rocket", "Obstacle", {0.0f, 0.0f, -0.05f}, {1.0f, 1.0f, 2.5f});
    addModel(root, hazard_art::rocketModel());
    root->addComponent<RocketMoving>();
    return root;
}

eng::GameObject* buildPlane() {
    eng::GameObject* root = hazardRoot("AirPlane", "Obstacle", {0.0f, -0.1f, -0.1f}, {3.6f, 1.7f, 3.3f});
    const art::ArtModel model = hazard_art::planeModel();
    const art::ArtJoints joints = addModel(root, model);
    eng::GameObject* still = joints[static_cast<std::size_t>(model.find("Propeller"))]->gameObject();
    eng::GameObject* blurred = joints[static_cast<std::size_t>(model.find("PropellerBlurred"))]->gameObject();
    // The spinning disc is half see-through, so the plane's nose shows behind it.
    blurred->getComponent<eng::MeshRenderer>()->material.colour.a = 0.5f;
    auto* plane = root->addComponent<AirPlane>();
    plane->engenOn = true;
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
    const bool onRails = theme == static_cast<int>(track_art::Theme::Trains);
    place(vehicle, group, lane, onRails ? track_art::kRailTop : 0.0f, start);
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
    place(buildPlane(), group, lane, kPlaneHeight, kPlaneAt);
    return group;
}

// --- The thrown ball ---

constexpr float kBallSpeed = 60.0f;
// Contacts are looked for once per fixed step, and the ball covers up to 2 units between two
// looks (60 units/s, a frame without a fixed step in between): its collider, as wide as the ball
// (0.44), trails 1.98 behind it so it cannot pass through a 0.2 thin fence unseen.
constexpr glm::vec3 kBallColliderCentre{0.0f, 0.0f, -0.88f};
constexpr glm::vec3 kBallColliderSize{0.44f, 0.44f, 2.2f};
// The look-ahead starts just in front of the ball and a little lower, at barrel and pot height
// when the ball is thrown from about 0.6 above the ground.
constexpr glm::vec3 kRayOffset{0.0f, -0.2f, 0.3f};

eng::GameObject* buildBall() {
    eng::GameObject* ball = eng::GameObject::create(kProjectileTemplate);
    addRenderer(ball, pickup_art::ballMesh());
    // A moving solid, so touching an obstacle reaches the ball as a collision.
    ball->addComponent<eng::BoxCollider>(
        eng::BoxColliderDef{.center = kBallColliderCentre, .size = kBallColliderSize, .isDynamic = true});
    auto* flight = ball->addComponent<ShurikenController>();
    flight->speed = kBallSpeed;
    flight->rayOffset = kRayOffset;
    flight->particalEffect = kProjectileHitTemplate;
    return ball;
}

// One burst of sparks where the ball hit; the ball's behaviour removes it half a second later.
eng::GameObject* buildHitEffect() {
    eng::GameObject* o = eng::GameObject::create(kProjectileHitTemplate);
    o->addComponent<eng::ParticleEmitter>(ballHitEffect());
    return o;
}

}  // namespace

void registerHazardTemplates() {
    eng::Templates::registerTemplate("MovingCar", [] { return art::outlined(buildCar(false)); });
    eng::Templates::registerTemplate("MovingVan", [] { return art::outlined(buildCar(true)); });
    eng::Templates::registerTemplate("FarmCart", [] { return art::outlined(buildCart()); });
    eng::Templates::registerTemplate("TrainCar", [] { return art::outlined(buildTrainCar()); });
    eng::Templates::registerTemplate("Rocket", [] { return art::outlined(buildRocket()); });
    eng::Templates::registerTemplate("AirPlane", [] { return art::outlined(buildPlane()); });
    eng::Templates::registerTemplate("ObstacleGroup_Oncoming", buildOncoming);
    eng::Templates::registerTemplate("ObstacleGroup_Rockets", buildRocketGroup);
    eng::Templates::registerTemplate("ObstacleGroup_Airfield", buildAirfield);
    eng::Templates::registerTemplate(kProjectileTemplate, buildBall);
    eng::Templates::registerTemplate(kProjectileHitTemplate, buildHitEffect);
}

}  // namespace content::track_parts
