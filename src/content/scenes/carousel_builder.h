// The menu camera's carousel in the run scene: one stop per cat, kCarouselStep apart along the
// menu camera's line of sight. The first cat's stop is the street where the run starts; every
// other cat has a small world of its own further on. Each stop shows its cat (the runner model
// while that cat is the one to run, a look-alike otherwise) and a video gift marker beside it.
// Over the 3D view: the arrows, the cat's name, and for a cat not yet bought its price and a
// button to the roster ("Pets").
#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

class MainMenuScreens;
class SelectScene;

namespace eng {
class GameObject;
class UiImage;
class UiLabel;
}  // namespace eng

namespace content {

inline constexpr float kCarouselStep = 150.0f;

// Where cat `index` stands: `firstSpot` moved `index` stops along `forward`.
glm::vec3 carouselSpot(glm::vec3 firstSpot, glm::vec3 forward, int index);

struct CarouselDef {
    // The camera rig of the run scene (the menu camera is its child); the carousel moves it.
    eng::GameObject* rig = nullptr;
    // Where the first cat stands in the menu; the others stand at carouselSpot of it.
    glm::vec3 firstSpot{0.0f};
    // The runners, one child per cat, standing at their stops.
    eng::GameObject* playersParent = nullptr;
    MainMenuScreens* menu = nullptr;
};

// Builds the stops, the gift markers (handed to the menu's VideoGift), the overlay (on a canvas
// of its own under the menu layer's, so every menu panel covers it) and the SelectScene on the
// rig. Call inside the run scene's build, after the menu layer.
SelectScene* buildCarousel(const CarouselDef& def);

// Keeps the runner of GameData::CurrentScenePlayer standing at its stop and a look-alike at
// every other stop while the menu shows its cats; from the run's start on, only the runner is left.
class CarouselCats : public eng::Component {
public:
    // The menu flow's PlayersParent: while it is hidden (the roster is up) the look-alikes are too.
    eng::GameObject* playersParent = nullptr;
    std::vector<eng::GameObject*> players;
    std::vector<eng::GameObject*> previews;

    void LateUpdate() override;

private:
    int mShown = -1;
    bool mMenuCats = true;
    bool mRunStarted = false;
};

// The carousel's overlay: shown only while the main menu is up before a run; names the cat of
// the stop in front of the camera and, for a cat not owned, shows its price and the roster button.
class CarouselOverlay : public eng::Component {
public:
    SelectScene* scene = nullptr;
    MainMenuScreens* menu = nullptr;
    eng::GameObject* panel = nullptr;
    eng::UiLabel* nameText = nullptr;
    eng::UiLabel* priceText = nullptr;
    eng::GameObject* buyRow = nullptr;
    std::vector<eng::UiImage*> dots;

    // "LeftBtn" and "RightBtn": one stop back or on; "Pets": the roster, open on this stop's cat.
    void OnButtonClick(std::string_view buttonName);

    void LateUpdate() override;

private:
    void showStop(int chapter);
    int mChapter = 0;
    bool mShown = false;
};

}  // namespace content
