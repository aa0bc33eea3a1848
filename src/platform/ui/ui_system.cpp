/*
 * Runs the UI of the root canvases: finds what the pointer is over, turns pointer edges into
 * button press, release and click calls, moves a keyboard and gamepad focus, and draws the widget
 * trees into the frame. Hit test, focus candidates, name search and drawing are separate recursive
 * walks that skip children which are inactive or destroyed. beginFrame() handles the pointer first
 * and navigation second. mPressed and mFocused carry state between frames, while mTargets and
 * mTargetRects are parallel lists, in step by index, that hold what the last collectTargets()
 * found.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/static_reset.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_widget.h"

namespace eng {

ENG_RESET_STATICS(&UiSystem::reset);

namespace detail {
void uiTargetGone(std::string_view name) {
    Log::warning(logText("ui: the handler of '", name, "' was destroyed; the call is ignored"));
}
}  // namespace detail

namespace {

UiSystem* gInstance = nullptr;

// What the walk needs of one object, from one pass over its components.
struct NodeInfo {
    const RectTransform* layout = nullptr;
    float alpha = 1.0f;    // the object's panels' alphas
    bool catches = false;  // a widget on it catches the pointer, or it is a button
    bool modal = false;    // a modal panel is on it
    UiButton* button = nullptr;  // its enabled button, if any
};

bool usable(const GameObject& o) { return o.activeInHierarchy() && !o.isDestroyed(); }

// Panel alphas multiply: two at 0.5 give 0.25. The first layout and the first enabled button win,
// and disabled widgets and buttons add nothing. The static casts rely on uiRole() telling the true
// type.
NodeInfo gather(const GameObject& o) {
    NodeInfo n;
    for (const auto& c : o.components()) {
        if (c->isDestroyed()) continue;
        const auto* u = dynamic_cast<const UiComponent*>(c.get());
        if (!u) continue;
        switch (u->uiRole()) {
            case UiRole::Layout:
                if (!n.layout) n.layout = static_cast<const RectTransform*>(u);
                break;
            case UiRole::Widget:
                if (u->enabled()) {
                    const auto* w = static_cast<const UiWidget*>(u);
                    n.alpha *= w->groupAlpha();
                    n.catches = n.catches || w->catchesPointer();
                    n.modal = n.modal || w->isModal();
                }
                break;
            case UiRole::Button:
                n.catches = n.catches || u->enabled();
                if (u->enabled() && !n.button) n.button = static_cast<UiButton*>(c.get());
                break;
            case UiRole::Canvas:
                break;
        }
    }
    return n;
}

// Top-most object under `p` (canvas pixels) in this subtree: later children first, then the
// node itself, since later siblings and children draw over it.
GameObject* hitNode(GameObject& o, const UiPlacement& placement, bool catches, glm::vec2 p) {
    // A child is tested even where it sticks out of its parent's rectangle. contains() is
    // half-open, so two buttons that share an edge do not both claim a point on it.
    const auto& children = o.transform()->children();
    for (std::size_t i = children.size(); i-- > 0;) {
        GameObject& child = *children[i]->gameObject();
        if (!usable(child)) continue;
        const NodeInfo info = gather(child);
        if (GameObject* hit = hitNode(child, RectTransform::place(*child.transform(), info.layout, placement), info.catches, p))
            return hit;
    }
    return catches && UiPlacement::contains(placement.canvasRect(), p) ? &o : nullptr;
}

// `alpha` already includes this object's own panels, so a panel's background fades with its
// content. `ratio` turns canvas pixels into frame pixels.
void drawNode(const GameObject& o, const UiPlacement& placement, float alpha, float ratio, RenderFrame& frame) {
    if (alpha <= 0.0f) return;  // a fully faded panel hides its whole subtree
    const UiRect r = placement.canvasRect();
    UiDrawContext ctx{frame, UiRect{r.x * ratio, r.y * ratio, r.width * ratio, r.height * ratio}, alpha,
                      std::abs(placement.scale.y) * ratio};
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (c->isDestroyed() || !c->enabled()) continue;
        auto* u = dynamic_cast<UiComponent*>(c);
        if (u && u->uiRole() == UiRole::Widget) static_cast<UiWidget*>(u)->draw(ctx);
    }
    for (const Transform* t : o.transform()->children()) {
        const GameObject& child = *t->gameObject();
        if (!usable(child)) continue;
        const NodeInfo info = gather(child);
        drawNode(child, RectTransform::place(*t, info.layout, placement), alpha * info.alpha, ratio, frame);
    }
}

GameObject* findButtonIn(GameObject& o, std::string_view name) {
    // An object with the right name but no enabled button does not end the search; its children
    // and siblings are still tried.
    if (o.name() == name)
        if (const UiButton* b = o.getComponent<UiButton>(); b && b->enabled()) return &o;
    for (const Transform* t : o.transform()->children()) {
        GameObject& child = *t->gameObject();
        if (!usable(child)) continue;
        if (GameObject* found = findButtonIn(child, name)) return found;
    }
    return nullptr;
}

bool drawsAsRoot(const Canvas* c) { return c->isActiveAndEnabled() && c->isRoot(); }

// The navigation candidates of one walk over the canvases, and where the top-most modal panel's
// subtree lies among them.
struct TargetWalk {
    std::vector<UiButton*>& buttons;
    std::vector<UiRect>& rects;
    glm::vec2 canvasSize{0.0f};
    float canvasScale = 1.0f;
    int modalsEntered = 0;
    int topModal = 0;  // order of entry of the top-most modal so far (0: none)
    std::size_t modalBegin = 0, modalEnd = 0;
};

// Pre-order, like drawing: a modal entered later draws over every one entered before it.
void collectNode(GameObject& o, const NodeInfo& info, const UiPlacement& placement, float alpha, TargetWalk& w) {
    if (alpha <= 0.01f) return;  // faded out: nothing under it can be seen
    const int entered = info.modal ? ++w.modalsEntered : 0;
    const std::size_t begin = w.buttons.size();
    if (info.button && info.button->interactable) {
        const UiRect r = placement.canvasRect();
        // A button partly off the canvas still counts; one wholly outside or without area does
        // not.
        const bool onCanvas = r.width > 0.0f && r.height > 0.0f && r.x < w.canvasSize.x && r.y < w.canvasSize.y &&
                              r.x + r.width > 0.0f && r.y + r.height > 0.0f;
        if (onCanvas) {
            // Screen pixels, so that rectangles from canvases with different scales can be
            // compared.
            const float s = w.canvasScale;
            w.buttons.push_back(info.button);
            w.rects.push_back(UiRect{r.x * s, r.y * s, r.width * s, r.height * s});
        }
    }
    for (const Transform* t : o.transform()->children()) {
        GameObject& child = *t->gameObject();
        if (!usable(child)) continue;
        const NodeInfo childInfo = gather(child);
        collectNode(child, childInfo, RectTransform::place(*t, childInfo.layout, placement), alpha * childInfo.alpha, w);
    }
    // Runs after the children. With a modal inside a modal, the outer is 1 and the inner 2; the
    // inner finishes first and sets topModal to 2, so the outer's 1 cannot take the range back.
    // The range has no gaps, because the subtree's buttons are appended between entry and here.
    if (entered > w.topModal) {
        w.topModal = entered;
        w.modalBegin = begin;
        w.modalEnd = w.buttons.size();
    }
}

// Whether a visible modal panel is anywhere in this subtree: the same rule as collectNode's,
// without placing anything, for the frames that need no more.
bool anyModal(const GameObject& o, const NodeInfo& info, float alpha) {
    if (alpha <= 0.01f) return false;
    // Stops at the first modal found; which one is on top does not matter here.
    if (info.modal) return true;
    for (const Transform* t : o.transform()->children()) {
        const GameObject& child = *t->gameObject();
        if (!usable(child)) continue;
        const NodeInfo childInfo = gather(child);
        if (anyModal(child, childInfo, alpha * childInfo.alpha)) return true;
    }
    return false;
}

Key arrowKey(Direction d) {
    switch (d) {
        case Direction::Left: return Key::Left;
        case Direction::Right: return Key::Right;
        case Direction::Up: return Key::Up;
        case Direction::Down: return Key::Down;
    }
    return Key::Unknown;
}

}  // namespace

UiSystem& UiSystem::instance() {
    if (!gInstance) {
        gInstance = new UiSystem();
    }
    return *gInstance;
}

void UiSystem::install() {
    UiSystem& ui = instance();
    FrameLoop::addSystem(&ui);
    RenderSystem::instance().addContributor(&ui);
}

void UiSystem::reset() {
    UiSprites::reset();
    if (!gInstance) return;
    // The object itself stays, so the pointers install() handed to FrameLoop and RenderSystem
    // remain valid. A held press is dropped without an onRelease call.
    gInstance->mCanvases.clear();
    gInstance->mPressed.reset();
    gInstance->mPointerOverUi = false;
    gInstance->mClickTap = nullptr;
    gInstance->mFocused.reset();
    gInstance->mNavigationActive = false;
    gInstance->mModalUp = false;
    gInstance->mGameplayCheck = nullptr;
    gInstance->mTargets.clear();
    gInstance->mTargetRects.clear();
}

void UiSystem::addCanvas(Canvas* canvas) {
    if (std::find(mCanvases.begin(), mCanvases.end(), canvas) != mCanvases.end()) return;
    mCanvases.push_back(canvas);
}

void UiSystem::removeCanvas(Canvas* canvas) {
    mCanvases.erase(std::remove(mCanvases.begin(), mCanvases.end(), canvas), mCanvases.end());
}

void UiSystem::sortCanvases() const {
    // Sort orders may change at any time; with a handful of canvases this is nearly free.
    const auto before = [](const Canvas* a, const Canvas* b) {
        // Equal sort orders fall back to wakeOrder(), smaller first. Drawing runs through this
        // order forwards, the hit test and the name search backwards.
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->wakeOrder() < b->wakeOrder();
    };
    if (!std::is_sorted(mCanvases.begin(), mCanvases.end(), before)) std::sort(mCanvases.begin(), mCanvases.end(), before);
}

GameObject* UiSystem::raycast(glm::vec2 screen) const {
    sortCanvases();
    for (std::size_t i = mCanvases.size(); i-- > 0;) {
        Canvas* c = mCanvases[i];
        if (!drawsAsRoot(c)) continue;
        GameObject& o = *c->gameObject();
        if (GameObject* hit = hitNode(o, UiPlacement::canvas(c->size()), gather(o).catches, c->screenToCanvas(screen)))
            return hit;
    }
    return nullptr;
}

UiButton* UiSystem::buttonAt(glm::vec2 screen) const {
    GameObject* hit = raycast(screen);
    // The hit can be a label or image on the button, so the nearest enabled button up the chain
    // takes it. One that is not interactable is still returned, and press() then refuses it.
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (UiButton* b = t->gameObject()->getComponent<UiButton>(); b && b->enabled()) return b;
    return nullptr;
}

void UiSystem::beginFrame() {
    const glm::vec2 p = Input::pointerPosition();
    mPointerOverUi = raycast(p) != nullptr;
    const bool down = Input::pointerDown();
    const bool up = Input::pointerUp();
    if (down && up) {
        // Both edges since the last frame: held means the release came first.
        if (Input::pointerHeld()) {
            release(p);
            press(p);
        } else {
            // A tap that began and ended between two frames still gives a full press, release and
            // click.
            press(p);
            release(p);
        }
    } else if (down) {
        press(p);
    } else if (up) {
        release(p);
    }
    // Pointer players never see the focus.
    if (down) mFocused.reset();
    updateNavigation();
}

void UiSystem::collectTargets() {
    mTargets.clear();
    mTargetRects.clear();
    sortCanvases();
    // One walk object serves all canvases in drawing order, so modal numbers run on and a modal on
    // a higher canvas outranks those below.
    TargetWalk w{mTargets, mTargetRects};
    for (Canvas* c : mCanvases) {
        if (!drawsAsRoot(c)) continue;
        w.canvasSize = c->size();
        w.canvasScale = c->scale();
        GameObject& o = *c->gameObject();
        const NodeInfo info = gather(o);
        collectNode(o, info, UiPlacement::canvas(w.canvasSize), info.alpha, w);
    }
    mModalUp = w.topModal > 0;
    if (!mModalUp) return;
    // Only the top-most modal panel's buttons: the rest lie under it.
    const auto begin = static_cast<std::ptrdiff_t>(w.modalBegin), end = static_cast<std::ptrdiff_t>(w.modalEnd);
    // The tail goes first, so that modalBegin still fits. Of five buttons with the modal holding 1
    // and 2, indices 3 and 4 go, then 0. A modal without buttons leaves both lists empty, and the
    // focus has nowhere to go.
    mTargets.erase(mTargets.begin() + end, mTargets.end());
    mTargets.erase(mTargets.begin(), mTargets.begin() + begin);
    mTargetRects.erase(mTargetRects.begin() + end, mTargetRects.end());
    mTargetRects.erase(mTargetRects.begin(), mTargetRects.begin() + begin);
}

int UiSystem::focusedIndex() const {
    // Gives -1 for no focus and also for a focused button that the last walk did not list, such as
    // one now under a modal panel.
    const UiButton* f = mFocused.get();
    if (!f) return -1;
    for (std::size_t i = 0; i < mTargets.size(); ++i)
        if (mTargets[i] == f) return static_cast<int>(i);
    return -1;
}

bool UiSystem::modalUp() const {
    for (const Canvas* c : mCanvases) {
        if (!drawsAsRoot(c)) continue;
        const GameObject& o = *c->gameObject();
        const NodeInfo info = gather(o);
        if (anyModal(o, info, info.alpha)) return true;
    }
    return false;
}

void UiSystem::updateNavigation() {
    static constexpr Direction kDirections[] = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};
    bool pushed = Input::getKeyDown(Key::Enter) || Input::getPadButtonDown(PadButton::A);
    for (Direction d : kDirections) pushed = pushed || Input::getKeyDown(arrowKey(d)) || Input::padPushed(d);
    const bool gameplay = mGameplayCheck && mGameplayCheck();
    // Most frames have no focus and no press: then only gameplay needs to know of a modal panel.
    if (!pushed && !mFocused) {
        // modalUp() runs only in gameplay, since navigation is active otherwise anyway. mTargets
        // is not refreshed on this path, so collectTargets() must run before it is used again.
        mModalUp = gameplay && modalUp();
        mNavigationActive = mModalUp || !gameplay;
        return;
    }
    collectTargets();
    mNavigationActive = mModalUp || !gameplay;
    // Drops a focus whose button is no longer a target, or any focus while gameplay has the keys.
    if (!mNavigationActive || focusedIndex() < 0) mFocused.reset();
    if (!mNavigationActive) return;
    for (Direction d : kDirections)
        if (Input::getKeyDown(arrowKey(d)) || Input::padPushed(d)) moveFocus(d);
    // Moves come first, so an arrow and Enter in the same frame click the button just reached.
    if (Input::getKeyDown(Key::Enter) || Input::getPadButtonDown(PadButton::A)) confirmFocus(false);
}

bool UiSystem::moveFocus(Direction d) {
    if (mTargets.empty()) return false;
    const int from = focusedIndex();
    // Without a focus the push only makes it appear, at first(), whatever the direction. The
    // result true means that there were targets, even if no neighbour lay that way and the focus
    // stayed.
    const int to = from < 0 ? UiFocus::first(mTargetRects) : UiFocus::neighbour(mTargetRects, from, d);
    if (to >= 0) mFocused = mTargets[static_cast<std::size_t>(to)];
    return true;
}

bool UiSystem::confirmFocus(bool tapped) {
    if (mTargets.empty()) return false;
    const int at = focusedIndex();
    if (at < 0) {
        // The first confirm only shows the focus; the next one clicks. first() cannot give -1
        // here, since the list is not empty.
        mFocused = mTargets[static_cast<std::size_t>(UiFocus::first(mTargetRects))];
        return true;
    }
    return clickButton(mTargets[static_cast<std::size_t>(at)]->gameObject(), tapped);
}

bool UiSystem::navigate(Direction d) {
    // Unlike updateNavigation(), this does not ask whether gameplay has the keys. The walk is
    // needed because the frame may not have collected targets.
    collectTargets();
    if (focusedIndex() < 0) mFocused.reset();
    return moveFocus(d);
}

bool UiSystem::confirm() {
    collectTargets();
    if (focusedIndex() < 0) mFocused.reset();
    return confirmFocus(true);
}

UiButton* UiSystem::pressedButton() const { return mPressed.get(); }

UiButton* UiSystem::focusedButton() const {
    // A button hidden since the frame began (its own click may hide its panel) has no focus to show.
    UiButton* b = mFocused.get();
    return b && b->isActiveAndEnabled() ? b : nullptr;
}

void UiSystem::press(glm::vec2 screen) {
    // A press still open gets its onRelease before the new one starts.
    if (mPressed) release(screen);
    UiButton* b = buttonAt(screen);
    if (!b || !b->interactable) return;
    // Stored before onPress runs, so that buttonStopped() can end the press if it is called from
    // within the handler.
    mPressed = b;
    b->onPress(b->gameObject()->name());
}

void UiSystem::release(glm::vec2 screen) {
    UiButton* b = mPressed.get();
    // Cleared before onRelease: if the handler leads to buttonStopped(), that finds no press and
    // does not send a second release.
    mPressed.reset();
    if (!b) return;
    // A pointer that slid off the button still brings onRelease, but no onClick.
    b->onRelease(b->gameObject()->name());
    // The release handler may have hidden or disabled the button; then there is no click.
    if (b->interactable && b->isActiveAndEnabled() && buttonAt(screen) == b) b->onClick(b->gameObject()->name());
}

void UiSystem::buttonStopped(UiButton* button) {
    if (mPressed.get() != button) return;
    mPressed.reset();
    button->onRelease(button->gameObject()->name());
}

bool UiSystem::click(GameObject* button) { return clickButton(button, true); }

bool UiSystem::clickButton(GameObject* button, bool tapped) {
    if (!button) {
        Log::warning("ui: click on no object");
        return false;
    }
    UiButton* b = button->getComponent<UiButton>();
    if (!b) {
        Log::warning(logText("ui: '", button->name(), "' is not a button"));
        return false;
    }
    if (!b->isActiveAndEnabled() || !b->interactable) {
        Log::warning(logText("ui: button '", button->name(), "' is not active or not interactable"));
        return false;
    }
    // mClickTap hears of clicks made through click() and confirm(), before the handler runs. Enter
    // and gamepad confirms pass false and skip it.
    if (tapped && mClickTap) mClickTap(button);
    b->onClick(button->name());
    return true;
}

GameObject* UiSystem::findNamedButton(std::string_view buttonName) const {
    sortCanvases();
    GameObject* found = nullptr;
    // Searches from the top canvas down. Buttons that are not interactable are found too, so
    // click() can warn with the actual reason; findButton() filters them out.
    for (std::size_t i = mCanvases.size(); i-- > 0 && !found;)
        if (drawsAsRoot(mCanvases[i])) found = findButtonIn(*mCanvases[i]->gameObject(), buttonName);
    return found;
}

GameObject* UiSystem::findButton(std::string_view buttonName) const {
    GameObject* found = findNamedButton(buttonName);
    const UiButton* b = found ? found->getComponent<UiButton>() : nullptr;
    return b && b->isActiveAndEnabled() && b->interactable ? found : nullptr;
}

bool UiSystem::click(std::string_view buttonName) {
    GameObject* found = findNamedButton(buttonName);
    if (!found) {
        Log::warning(logText("ui: no button '", buttonName, "'"));
        return false;
    }
    return click(found);
}

void UiSystem::fillFrame(RenderFrame& frame) {
    sortCanvases();
    float frameScale = 0.0f;
    for (const Canvas* c : mCanvases) {
        if (!drawsAsRoot(c)) continue;
        const float s = c->scale();
        // The first root canvas with a positive scale sets the frame's pixel space. With that one
        // at scale 2 and another at 3, the second is drawn at ratio 1.5, so 100 of its pixels
        // become 150.
        if (frameScale <= 0.0f) {
            frameScale = s;
            frame.uiSize = c->size();
        }
        const GameObject& o = *c->gameObject();
        drawNode(o, UiPlacement::canvas(c->size()), gather(o).alpha, s / frameScale, frame);
    }
}

}  // namespace eng
