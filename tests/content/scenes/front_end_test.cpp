/*
 * Plays the front end frame by frame, from the boot scene through the loading screen to the run
 * scene's menu, its cat carousel and roster, and the gate that opens a run. Each test starts on an
 * empty in-memory save; what it writes there about purchases and selection has to be in place
 * before menuScene loads the run scene. Clicks and touches go in through the UI and input systems,
 * and the frames stepped after them let the screens react before anything is checked. Which cat is
 * on show is decided by comparing mesh ids: catInView finds the model before the camera, catMeshes
 * lists its parts and breedMeshes gives the list expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/menu_state.h"
#include "common/run_types.h"
#include "common/saved_keys.h"
#include "content/art/cat_meshes.h"
#include "content/art/front_art.h"
#include "content/scenes/carousel_builder.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "platform/backend/headless/memory_save_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/storage/save_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_texture.h"
#include "progress/playerselection.h"
#include "run/game_controller.h"
#include "run/play_game_manager.h"
#include "run/player_controller.h"
#include "screens/count_down.h"
#include "screens/loading_screens.h"
#include "screens/main_menu_screens.h"
#include "screens/run_start_gate.h"
#include "screens/select_scene.h"
#include "screens/spalsh_screen.h"
#include "screens/tutorials.h"
#include "support/engine_fixture.h"

namespace {

// Every wait in these tests is cut into steps of this length, so a wait of 0.6 s is 36 frames and
// 60 single steps make one second.
constexpr double kFrame = 1.0 / 60.0;

// Holds the save file and the carousel that the tests share, with lookups that answer null, false
// or a marker text when an object is not there.
class FrontEnd : public testsupport::EngineTest {
protected:
    // The base class sets the engine up first. The memory save is opened before content is
    // registered and before a scene loads, so the scenes read the same store the tests write to.
    void SetUp() override {
        EngineTest::SetUp();
        save = std::make_shared<eng::MemorySaveFile>();
        eng::SaveStore::open(std::make_unique<eng::MemorySaveBackend>(save));
        content::registerAll();
    }
    static int scene() { return eng::SceneManager::activeSceneIndex(); }
    // The run scene in its menu, with no run starting by itself.
    void menuScene() {
        eng::SceneManager::loadScene(content::kRunScene);
        // The starter goes before the first frame is stepped, so it gets no frame in which to
        // begin a run under the menu.
        if (eng::GameObject* starter = eng::GameObject::find("RunStarter")) eng::GameObject::destroy(starter);
        step(1, kFrame);
        // Looked up afresh on each call, because a test may load the scene more than once and the
        // pointer belongs to the scene last loaded.
        carousel = eng::GameObject::findObjectOfType<SelectScene>();
        ASSERT_NE(carousel, nullptr);
    }
    // The runner models, by cat.
    static std::vector<eng::GameObject*> runners() {
        // The tests use a position in this list as the cat's number, so it keeps the order of the
        // parent's children. Without the parent the list is empty, and a caller checks the size
        // before indexing.
        std::vector<eng::GameObject*> out;
        if (eng::GameObject* players = eng::GameObject::find("PlayersParent"))
            for (eng::Transform* t : players->transform()->children()) out.push_back(t->gameObject());
        return out;
    }
    static eng::GameObject* preview(int cat) {
        eng::GameObject* stops = eng::GameObject::find("CarouselStops");
        // Stops are numbered from 1 and previews from 0: cat 2 is looked for at "Stop3/Preview2".
        eng::Transform* t = stops ? stops->transform()->find("Stop" + std::to_string(cat + 1) + "/Preview" + std::to_string(cat)) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // The carousel's own way to the roster, shown at a stop whose cat is still to buy.
    static bool rosterOffered() {
        eng::GameObject* row = eng::GameObject::find("CarouselCanvas/CarouselPanel/BuyRow");
        return row && row->activeInHierarchy();
    }
    static std::string overlayName() {
        eng::GameObject* o = eng::GameObject::find("CarouselCanvas/CarouselPanel/NamePlate/Name/Text");
        // The marker is returned when the lookup finds no name plate; the test of a started run
        // relies on it to tell that the carousel's overlay has gone.
        return o ? o->getComponent<eng::UiLabel>()->text : std::string("<hidden>");
    }

    // Shared with the backend that SetUp gives to the save store, so the fixture keeps hold of the
    // same file.
    std::shared_ptr<eng::MemorySaveFile> save;
    // Null until menuScene has run. The scene owns the object; the fixture only points at it.
    SelectScene* carousel = nullptr;
};

TEST_F(FrontEnd, TheBootSceneShowsTheLogoAndTheLoadingScreenSpinsAndCountsItsDotsForTwoSeconds) {
    eng::SceneManager::loadScene(content::kBootScene);
    auto* splash = eng::GameObject::findObjectOfType<SpalshScreen>();
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->logo, nullptr);
    auto* logo = splash->logo->getComponent<eng::UiTexture>();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->texture, content::front_art::logoTexture());
    advance(1.02, kFrame);
    ASSERT_EQ(scene(), content::kLoadingScene);

    auto* rotation = eng::GameObject::findObjectOfType<LoadingRotation>();
    auto* frames = eng::GameObject::findObjectOfType<loadingText>();
    ASSERT_NE(rotation, nullptr);
    ASSERT_NE(frames, nullptr);
    ASSERT_NE(rotation->LoadinBg, nullptr);
    EXPECT_EQ(rotation->LoadinBg->getComponent<eng::UiTexture>()->texture, content::front_art::spinnerTexture());
    // A set keeps the distinct texts of one second of frames; their order and how long each stays
    // up are not checked.
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        step(1, kFrame);
        seen.insert(frames->loading->text);
    }
    // Each text is padded to ten characters, and the trailing spaces count in the comparison.
    EXPECT_EQ(seen, (std::set<std::string>{"Loading   ", "Loading.  ", "Loading.. ", "Loading..."}));
    // With the 60 frames above this makes about 1.9 s of loading screen, still too early to leave;
    // the next 0.12 s brings it to 2.02 s, just past the two seconds.
    advance(0.9, kFrame);
    EXPECT_EQ(scene(), content::kLoadingScene);
    advance(0.12, kFrame);
    EXPECT_EQ(scene(), content::kRunScene);
}

TEST_F(FrontEnd, ATouchOnTheSplashMovesOnOnceAndThePoolBuilderDoesNotRestartTheLoadingScreen) {
    eng::SceneManager::loadScene(content::kBootScene);
    // Half a second is well short of the splash's own end at about one second, so the move to the
    // loading scene can only come from the touch.
    advance(0.5, kFrame);
    eng::Input::mouseButtonEvent(0, true, glm::vec2(100.0f, 100.0f));
    step(1, kFrame);
    // Press and release are fed in on separate frames, so that each is seen by a frame of its own.
    eng::Input::mouseButtonEvent(0, false, glm::vec2(100.0f, 100.0f));
    step(1, kFrame);
    ASSERT_EQ(scene(), content::kLoadingScene);
    auto* rotation = eng::GameObject::findObjectOfType<LoadingRotation>();
    advance(1.0, kFrame);  // past the pool builder's own 1.0 s
    // The same component at the same address shows that the scene was not loaded again; a restart
    // would have built another one.
    EXPECT_EQ(eng::GameObject::findObjectOfType<LoadingRotation>(), rotation) << "the loading screen started again";
    // Adds up to 2.2 s since the loading scene was confirmed. Had the loading screen started again
    // at 1.0 s, it would still be showing here.
    advance(1.2, kFrame);
    EXPECT_EQ(scene(), content::kRunScene) << "two seconds of loading screen from the touch";
}

TEST_F(FrontEnd, TheFrontEndsPicturesHaveTheirShapesAndClearEdges) {
    const eng::TextureLibrary& lib = eng::RenderSystem::textures();
    const struct {
        const char* name;
        eng::TextureId id;
        // The expected size in pixels, width first. The upward arrow is the left one turned, so
        // its entry swaps the two sides of kArrowSize.
        glm::vec2 size;
    } pictures[] = {
        {"logo", content::front_art::logoTexture(), content::front_art::kLogoSize},
        {"3", content::front_art::countDownTextures()[0], content::front_art::kCountDownSize},
        {"GO!", content::front_art::countDownTextures()[3], content::front_art::kCountDownSize},
        {"hand", content::front_art::handTexture(), content::front_art::kHandSize},
        {"left", content::front_art::swipeArrowTexture(content::front_art::Swipe::Left), content::front_art::kArrowSize},
        {"up", content::front_art::swipeArrowTexture(content::front_art::Swipe::Up),
         {content::front_art::kArrowSize.y, content::front_art::kArrowSize.x}},
        {"spinner", content::front_art::spinnerTexture(), {256.0f, 256.0f}},
    };
    std::set<eng::TextureId> ids;
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        const eng::TextureImage* image = lib.get(p.id);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, static_cast<int>(p.size.x));
        EXPECT_EQ(image->height, static_cast<int>(p.size.y));
        // Nothing touches the corners, so filtering never drags an edge in from the other side.
        for (int corner = 0; corner < 4; ++corner) {
            // The low bit of the corner number picks left or right and the next bit picks the
            // first or last row: 0 to 3 give (0, 0), (w-1, 0), (0, h-1) and (w-1, h-1).
            const int x = corner % 2 ? image->width - 1 : 0;
            const int y = corner / 2 ? image->height - 1 : 0;
            // Pixels are four bytes with alpha last. For the far corner of the 256 by 256 spinner
            // the index is (255 * 256 + 255) * 4 + 3 = 262143, the image's last byte.
            EXPECT_EQ(image->rgba[static_cast<std::size_t>(y * image->width + x) * 4 + 3], 0) << corner;
        }
        // Counts pixels with any alpha at all. More than a twentieth of the picture must be drawn:
        // for the spinner, more than 3276 of its 65536 pixels.
        int inked = 0;
        for (std::size_t i = 3; i < image->rgba.size(); i += 4) inked += image->rgba[i] > 0;
        EXPECT_GT(inked, image->width * image->height / 20) << "the picture is there";
        ids.insert(p.id);
    }
    // As many ids as pictures means that no two of them share a texture.
    EXPECT_EQ(ids.size(), std::size(pictures));
    EXPECT_EQ(content::front_art::logoTexture(), pictures[0].id) << "painted once, then found";
}

TEST_F(FrontEnd, EachCatStandsAtItsOwnStopAndTheCarouselPicksTheOwnedOnes) {
    // Only cat 2 is bought besides the starting cat 0, so the walk to the right meets an unowned
    // stop first and then an owned one.
    eng::SaveStore::setInt(Keys::isPlayerPurchased(2), 1);
    GameData::CurrentScenePlayer = 0;
    menuScene();
    EXPECT_EQ(carousel->totalChapter, 7);
    EXPECT_EQ(carousel->Chapters.size(), 7u);
    EXPECT_FLOAT_EQ(carousel->betweenDistance, content::kCarouselStep);
    ASSERT_NE(carousel->LeftBtn, nullptr);
    ASSERT_NE(carousel->RightBtn, nullptr);
    EXPECT_EQ(carousel->m_Camera, eng::Camera::main());

    const std::vector<eng::GameObject*> cats = runners();
    ASSERT_EQ(cats.size(), 7u);
    const glm::vec3 forward = carousel->transform()->forward();
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const glm::vec3 at = cats[static_cast<std::size_t>(k)]->transform()->position();
        // The offset from cat 0 is projected on the carousel's forward axis, so cat k must lie k
        // steps along it; cat 3, for example, three times kCarouselStep.
        EXPECT_NEAR(glm::dot(at - cats[0]->transform()->position(), forward), content::kCarouselStep * k, 1e-3f);
        EXPECT_EQ(cats[static_cast<std::size_t>(k)]->activeSelf(), k == 0) << "only the cat that runs is a runner";
        ASSERT_NE(preview(k), nullptr);
        // The look-alike is the runner's complement: at each stop exactly one of the two is
        // active, and both stand at the same place.
        EXPECT_EQ(preview(k)->activeSelf(), k != 0);
        EXPECT_NEAR(glm::distance(preview(k)->transform()->position(), at), 0.0f, 1e-3f);
    }
    EXPECT_EQ(overlayName(), "Abyssinian");

    // Cat 1 is not bought: its stop shows it and its price, and cat 0 still runs.
    eng::UiSystem::instance().click("RightBtn");
    advance(0.6, kFrame);
    // Chapters count from 1, so the stop of cat 1 is chapter 2.
    EXPECT_EQ(carousel->currentChapter, 2);
    EXPECT_EQ(overlayName(), "American Shorthair");
    eng::GameObject* buy = eng::GameObject::find("CarouselCanvas/CarouselPanel/BuyRow");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->transform()->find("Price")->gameObject()->getComponent<eng::UiLabel>()->text, "1000");
    EXPECT_TRUE(rosterOffered());
    EXPECT_EQ(GameData::CurrentScenePlayer, 0);
    EXPECT_TRUE(cats[0]->activeSelf());

    // Cat 2 is: it becomes the runner, standing where its look-alike stood.
    eng::UiSystem::instance().click("RightBtn");
    advance(0.6, kFrame);
    step(1, kFrame);
    EXPECT_EQ(GameData::CurrentScenePlayer, 2);
    EXPECT_TRUE(cats[2]->activeSelf());
    EXPECT_FALSE(cats[0]->activeSelf());
    // The look-alikes change over with the runners: the new runner's is hidden and the one of the
    // cat that stopped running comes back.
    EXPECT_FALSE(preview(2)->activeSelf());
    EXPECT_TRUE(preview(0)->activeSelf());
    EXPECT_FALSE(rosterOffered()) << "an owned cat needs no roster button";
}

// The cat model nearest the camera within a few units of its line of sight: what the player
// sees standing on the stop. Null when none stands there.
eng::GameObject* catInView(const eng::Camera& camera) {
    std::vector<eng::MeshRenderer*> renderers;
    eng::GameObject::findObjectsOfType(renderers);
    eng::GameObject* nearest = nullptr;
    // Starts as the depth limit and then holds the nearest depth so far, so a body 20 units away
    // or farther is not taken.
    float best = 20.0f;
    for (eng::MeshRenderer* r : renderers) {
        // A cat model has one part of this name, so each model is considered once, by where its
        // body is.
        if (r->gameObject()->name() != "Body") continue;
        const glm::vec3 screen = camera.worldToScreenPoint(r->transform()->position());
        const float centre = static_cast<float>(eng::Input::screenWidth()) * 0.5f;
        // Drops what is behind the camera, no nearer than the best so far, or too far to the side.
        // On a screen 1280 wide the centre is 640 and the margin 192, so x from 448 to 832 passes.
        if (screen.z <= 0.0f || screen.z >= best || std::fabs(screen.x - centre) > centre * 0.3f) continue;
        best = screen.z;
        nearest = r->gameObject();
    }
    return nearest;
}

// The meshes of a cat model, from its "Body" down, in a fixed order.
std::vector<eng::MeshId> catMeshes(eng::GameObject* body) {
    std::vector<eng::MeshId> out;
    // A missing body gives an empty list, which cannot equal the nine entries of breedMeshes.
    if (!body) return out;
    out.push_back(body->getComponent<eng::MeshRenderer>()->mesh);
    // This order has to match the one in breedMeshes, since the two lists are compared entry by
    // entry.
    for (const char* part : {"Head", "Head/EarLeft", "Head/EarRight", "Tail", "LegFrontLeft", "LegFrontRight", "LegBackLeft", "LegBackRight"}) {
        eng::Transform* t = body->transform()->find(part);
        const eng::MeshRenderer* r = t ? t->gameObject()->getComponent<eng::MeshRenderer>() : nullptr;
        // A missing part is entered as 0 rather than skipped, which keeps the list nine long and
        // the later parts in their places.
        out.push_back(r ? r->mesh : 0);
    }
    return out;
}

std::vector<eng::MeshId> breedMeshes(int breed) {
    const content::CatPartMeshes m = content::catPartMeshes(breed);
    // The ears share one mesh, and so do the two front legs and the two back legs, so those ids
    // stand twice to match the nine parts listed by catMeshes.
    return {m.body, m.head, m.ear, m.ear, m.tail, m.frontLeg, m.frontLeg, m.backLeg, m.backLeg};
}

TEST_F(FrontEnd, EveryStopShowsItsOwnCatWhetherItIsBoughtOrNot) {
    for (const bool bought : {false, true}) {
        SCOPED_TRACE(bought ? "all bought" : "none bought");
        // Cat 0 is left out because it can be chosen without a purchase entry. Writing 0 as well
        // as 1 makes each pass independent of what the save held before.
        for (int cat = 1; cat < 7; ++cat) eng::SaveStore::setInt(Keys::isPlayerPurchased(cat), bought ? 1 : 0);
        GameData::CurrentScenePlayer = 0;
        // The run scene restores the saved selection, so it is reset along with the current one;
        // otherwise the pass could open at another stop than the first.
        Saved::set(Keys::SelectedPlayer, 0);
        menuScene();
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(k);
            // The look-alike is built from the stop's own breed, and so is what stands in view.
            ASSERT_NE(preview(k), nullptr);
            EXPECT_EQ(catMeshes(preview(k)->transform()->find("Model/Spin/Body")->gameObject()), breedMeshes(k));
            eng::GameObject* seen = catInView(*carousel->m_Camera);
            ASSERT_NE(seen, nullptr) << "no cat stands in front of the camera";
            EXPECT_EQ(catMeshes(seen), breedMeshes(k));
            EXPECT_EQ(overlayName(), Playerselection::Roster[static_cast<std::size_t>(k)].name);
            // Seven stops need only six moves; the last one has nothing to its right.
            if (k + 1 < 7) {
                eng::UiSystem::instance().click("RightBtn");
                advance(0.6, kFrame);
                step(1, kFrame);
                // With all bought, each stop's cat becomes the current one on arrival. With none
                // bought the choice stays at cat 0 although the view moves on.
                EXPECT_EQ(GameData::CurrentScenePlayer, bought ? k + 1 : 0);
            }
        }
    }
}

TEST_F(FrontEnd, GetAtAStopOpensTheRosterOnThatCatStandingInViewAlone) {
    for (int cat = 1; cat < 7; ++cat) eng::SaveStore::setInt(Keys::isPlayerPurchased(cat), 0);
    GameData::CurrentScenePlayer = 0;
    menuScene();
    MainMenuScreens* menu = eng::GameObject::findObjectOfType<MainMenuScreens>();
    ASSERT_NE(menu, nullptr);
    // The path must lead to an object with a label, as the result of the lookup is used without a
    // check.
    const auto label = [](const char* path) { return eng::GameObject::find(path)->getComponent<eng::UiLabel>()->text; };
    // The first time (the roster not yet started) and again once it has, at stops either way.
    int at = 1;
    // From stop 1 this goes three to the right, two to the left and five to the right, and opens
    // the roster for cats 3, 1 and 6.
    for (const int stop : {4, 2, 7}) {
        SCOPED_TRACE(stop);
        while (at != stop) {
            eng::UiSystem::instance().click(at < stop ? "RightBtn" : "LeftBtn");
            // Counts the stop along with the click. Both lines test the same value of at, so the
            // count moves the way the arrow does.
            at += at < stop ? 1 : -1;
            advance(0.6, kFrame);
        }
        ASSERT_EQ(carousel->currentChapter, stop);
        eng::GameObject* get = eng::GameObject::find("CarouselCanvas/CarouselPanel/BuyRow/Pets");
        ASSERT_TRUE(get && get->activeInHierarchy());
        ASSERT_TRUE(eng::UiSystem::instance().click(get));
        step(2, kFrame);
        const int cat = stop - 1;
        ASSERT_TRUE(menu->PlayerSelectParent->activeSelf());
        EXPECT_EQ(Playerselection::PlayerIndex, cat);
        EXPECT_EQ(label("MenuCanvas/PlayerSelection/NameCard/Name"), Playerselection::Roster[static_cast<std::size_t>(cat)].name);
        EXPECT_EQ(label("MenuCanvas/PlayerSelection/NameCard/Price/Text"), Playerselection::Roster[static_cast<std::size_t>(cat)].priceLabel);
        EXPECT_NE(eng::UiSystem::instance().findButton("Buy"), nullptr);
        // What stands in front of the camera is the roster's model of that cat, and no
        // look-alike stands beside it.
        eng::GameObject* seen = catInView(*carousel->m_Camera);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(catMeshes(seen), breedMeshes(cat));
        for (int k = 0; k < 7; ++k) EXPECT_FALSE(preview(k)->activeInHierarchy()) << k;
        eng::GameObject* rosterCat = eng::GameObject::find("RosterCats/RosterCat" + std::to_string(cat));
        ASSERT_TRUE(rosterCat && rosterCat->activeInHierarchy());
        // Equal meshes alone could belong to a look-alike of the same breed; the parent shows that
        // the model in view is the roster's own.
        EXPECT_TRUE(seen->transform()->isChildOf(rosterCat->transform()));
        ASSERT_TRUE(eng::UiSystem::instance().click("BackMainPanel"));
        step(2, kFrame);
        // The roster's back arrow leaves the carousel listening and its arrows up.
        EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);
        EXPECT_NE(eng::UiSystem::instance().findButton("LeftBtn"), nullptr);
        EXPECT_TRUE(preview(cat)->activeInHierarchy()) << "the stop's look-alike is back with the menu";
        EXPECT_EQ(GameData::CurrentScenePlayer, 0) << "looking is not choosing";
    }
}

TEST_F(FrontEnd, TheCarouselArrowsSitAtTheScreenEdgesOfAPortraitPhoneAndTakeTheirTaps) {
    GameData::CurrentScenePlayer = 0;
    menuScene();
    eng::UiSystem::instance().click("RightBtn");  // both arrows shown
    advance(0.6, kFrame);
    for (const glm::ivec2 screen : {glm::ivec2(720, 1280), glm::ivec2(1080, 2400), glm::ivec2(720, 1080), glm::ivec2(1280, 720)}) {
        const std::string at = std::to_string(screen.x) + "x" + std::to_string(screen.y);
        // The new size is followed by a frame before any rectangle is read, so that the layout has
        // had a frame to follow it.
        eng::Input::setScreenSize(screen.x, screen.y);
        step(1, kFrame);
        const bool portrait = screen.x < screen.y;
        for (const char* name : {"LeftBtn", "RightBtn"}) {
            eng::GameObject* arrow = eng::UiSystem::instance().findButton(name);
            ASSERT_NE(arrow, nullptr) << name << " at " << at;
            const eng::UiRect r = arrow->getComponent<eng::RectTransform>()->screenRect();
            // The gap to the arrow's own side: its left edge for LeftBtn, the screen width less
            // its right edge for RightBtn. On a width of 720 a portrait screen allows less than
            // 43.2 pixels.
            const float fromEdge = std::string_view(name) == "LeftBtn" ? r.x : static_cast<float>(screen.x) - (r.x + r.width);
            if (portrait) {
                EXPECT_GT(fromEdge, 0.0f) << name << " at " << at;
                EXPECT_LT(fromEdge, 0.06f * static_cast<float>(screen.x)) << name << " at " << at << ": near the edge";
            }
            // Measured against the shorter side, so the rule holds in either orientation: at least
            // 57.6 pixels at 1280x720 and 86.4 at 1080x2400.
            EXPECT_GE(r.width, 0.08f * static_cast<float>(std::min(screen.x, screen.y))) << name << " at " << at << ": big enough for a thumb";
            // Nothing of the menu lies over its middle: a tap there reaches the arrow.
            const eng::UiButton* hit = eng::UiSystem::instance().buttonAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
            EXPECT_TRUE(hit && hit->gameObject() == arrow) << name << " at " << at;
        }
    }
    eng::Input::setScreenSize(1280, 720);
}

TEST_F(FrontEnd, EveryStopHasAGiftMarkerTheMenuShowsAndATapOnItAsksForAVideo) {
    menuScene();
    MainMenuScreens* menu = eng::GameObject::findObjectOfType<MainMenuScreens>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->VideoGift.size(), 7u);
    for (eng::GameObject* g : menu->VideoGift) {
        EXPECT_TRUE(g->compareTag("VideoGift"));
        EXPECT_FALSE(g->activeSelf()) << "hidden until a video is ready";
        // The tap further down is aimed at a point in the world, not at a UI button, so the gift
        // needs a collider to be hit.
        EXPECT_NE(g->getComponent<eng::BoxCollider>(), nullptr);
    }
    // Shown, the first stop's gift answers a tap where the camera sees it.
    eng::GameObject* gift = menu->VideoGift[0];
    gift->setActive(true);
    step(1, kFrame);
    // Aims 0.4 above the gift's origin and turns that point into the screen position to touch.
    const glm::vec3 screen = carousel->m_Camera->worldToScreenPoint(gift->transform()->position() + glm::vec3(0.0f, 0.4f, 0.0f));
    // A positive depth means in front of the camera. This and the two checks on x make sure the
    // tap lands on the screen before its result is judged.
    ASSERT_GT(screen.z, 0.0f);
    ASSERT_GT(screen.x, 0.0f);
    ASSERT_LT(screen.x, static_cast<float>(eng::Input::screenWidth()));
    eng::Input::mouseButtonEvent(0, true, glm::vec2(screen));
    step(1, kFrame);
    eng::Input::mouseButtonEvent(0, false, glm::vec2(screen));
    step(1, kFrame);
    // The request for a video is recognised by the line it writes to the log.
    EXPECT_TRUE(eng::Log::contains("-------VideoGift---------"));
}

TEST_F(FrontEnd, ARunFromAFarStopBringsThatCatToTheTrackAndClearsTheLookAlikes) {
    for (int cat = 1; cat < 7; ++cat) eng::SaveStore::setInt(Keys::isPlayerPurchased(cat), 1);
    Saved::set(Keys::SelectedPlayer, 5);  // the run scene restores the saved selection
    menuScene();
    // Cat 5 stands at the sixth stop, as chapters count from 1.
    EXPECT_EQ(carousel->currentChapter, 6);
    EXPECT_EQ(overlayName(), "Scottish Fold");
    MainMenuScreens* menu = eng::GameObject::findObjectOfType<MainMenuScreens>();
    // The state is set by hand before ReadyGo, in place of the steps that lead up to it in play.
    GameController::Static->currentGameState = GameState::Ready;
    menu->ReadyGo();
    advance(1.2, kFrame);
    EXPECT_EQ(GameController::Static->currentGameState, GameState::Playing);
    PlayerController* runner = PlayGameManager::Static->playerScript.get();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->gameObject()->name(), "Cat5");
    // The cat stood five carousel steps from cat 0 in the menu, so these coordinates show that it
    // was brought to the track and did not start from its stop.
    EXPECT_NEAR(runner->transform()->position().x, 0.0f, 0.05f);
    EXPECT_NEAR(runner->transform()->position().y, 1.0f, 0.05f);
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(preview(k)->activeSelf()) << k;
    EXPECT_EQ(overlayName(), "<hidden>");
    // And it runs on down the track like any other start.
    const float z = runner->transform()->position().z;
    advance(2.0, kFrame);
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
    // More than 20 units in two seconds asks for an average speed above 10 units a second, which a
    // cat that stands still or is blocked would not reach.
    EXPECT_GT(runner->transform()->position().z, z + 20.0f);
}

TEST_F(FrontEnd, TheCountdownGateCountsDownOverTheRunAndHandsOverToIt) {
    // Saved before the scene loads. With 2 stored the gate leaves the tutorial inactive and goes
    // to the countdown; the tutorial test stores nothing and gets the tutorial instead.
    Saved::set(Keys::tutorials, 2);
    menuScene();
    ASSERT_NE(RunStartGate::main, nullptr);
    eng::GameObject* countDownObject = RunStartGate::main->countDownObject;
    ASSERT_NE(countDownObject, nullptr);
    auto* countDown = countDownObject->getComponent<CountDown>();
    const auto textures = content::front_art::countDownTextures();
    EXPECT_EQ(countDown->CountDownTextures, std::vector<eng::TextureId>(textures.begin(), textures.end()));
    RunStartGate::main->OpenGate();
    EXPECT_FALSE(RunStartGate::main->tutorialObject->activeSelf());
    auto* image = countDownObject->getComponent<eng::UiTexture>();
    std::vector<eng::TextureId> shown;
    // Ends when the countdown can no longer be found, or after 240 frames, four seconds, so that a
    // countdown that never ends fails the check below instead of hanging.
    for (int i = 0; i < 240 && eng::GameObject::find("MenuCanvas/RunStartGate/CountDown"); ++i) {
        // Notes a picture only when it differs from the last one noted, so one that stays up for
        // many frames counts once. Frames with the image disabled or without a texture are passed
        // over.
        if (image->enabled() && image->texture != 0 && (shown.empty() || shown.back() != image->texture)) shown.push_back(image->texture);
        step(1, kFrame);
    }
    // Compares the order as well as the pictures, from "3" to "GO!"; a skipped or repeated step
    // would change the list.
    EXPECT_EQ(shown, std::vector<eng::TextureId>(textures.begin(), textures.end()));
    EXPECT_EQ(eng::GameObject::find("MenuCanvas/RunStartGate/CountDown"), nullptr) << "gone after its last step";
    EXPECT_TRUE(eng::GameObject::find("MenuCanvas/HUD") != nullptr);
}

TEST_F(FrontEnd, TheTutorialGateHidesTheHudUntilLeftRightAndJumpAreDone) {
    menuScene();
    MainMenuScreens* menu = eng::GameObject::findObjectOfType<MainMenuScreens>();
    GameController::Static->currentGameState = GameState::Ready;
    menu->ReadyGo();
    // The run has to be under way with the HUD as the current screen first; only then does the
    // HUD's absence after OpenGate show that the gate hid it.
    advance(1.1, kFrame);
    ASSERT_EQ(MainMenuScreens::currentScreen, MenuScreens::HudMenu);
    RunStartGate::main->OpenGate();
    step(1, kFrame);
    EXPECT_EQ(eng::GameObject::find("MenuCanvas/HUD"), nullptr);
    EXPECT_NE(eng::GameObject::find("MenuCanvas/RunStartGate/Tutorials/SwipeLeft"), nullptr);
    EXPECT_EQ(Saved::get(Keys::tutorials), 1);
    // Sets the three flags through member pointers instead of sending swipes, with a frame after
    // each, so the tutorial meets them one at a time in the order left, right, up.
    for (auto flag : {&PlayGameManager::swipeLeft, &PlayGameManager::swipeRight, &PlayGameManager::swipeUp}) {
        PlayGameManager::Static->*flag = true;
        step(1, kFrame);
    }
    EXPECT_EQ(eng::GameObject::find("MenuCanvas/RunStartGate/Tutorials"), nullptr);
    // The HUD comes back once the last flag has been handled, in the same frame in which the
    // tutorial goes.
    EXPECT_NE(eng::GameObject::find("MenuCanvas/HUD"), nullptr);
}

}  // namespace
