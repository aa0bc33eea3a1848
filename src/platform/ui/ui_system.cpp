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
};

bool usable(const GameObject& o) { return o.activeInHierarchy() && !o.isDestroyed(); }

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
                }
                break;
            case UiRole::Button:
                n.catches = n.catches || u->enabled();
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
    gInstance->mCanvases.clear();
    gInstance->mPressed.reset();
    gInstance->mPointerOverUi = false;
    gInstance->mClickTap = nullptr;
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
            press(p);
            release(p);
        }
    } else if (down) {
        press(p);
    } else if (up) {
        release(p);
    }
}

UiButton* UiSystem::pressedButton() const { return mPressed.get(); }

void UiSystem::press(glm::vec2 screen) {
    if (mPressed) release(screen);
    UiButton* b = buttonAt(screen);
    if (!b || !b->interactable) return;
    mPressed = b;
    b->onPress(b->gameObject()->name());
}

void UiSystem::release(glm::vec2 screen) {
    UiButton* b = mPressed.get();
    mPressed.reset();
    if (!b) return;
    b->onRelease(b->gameObject()->name());
    // The release handler may have hidden or disabled the button; then there is no click.
    if (b->interactable && b->isActiveAndEnabled() && buttonAt(screen) == b) b->onClick(b->gameObject()->name());
}

void UiSystem::buttonStopped(UiButton* button) {
    if (mPressed.get() != button) return;
    mPressed.reset();
    button->onRelease(button->gameObject()->name());
}

bool UiSystem::click(GameObject* button) {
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
    if (mClickTap) mClickTap(button);
    b->onClick(button->name());
    return true;
}

GameObject* UiSystem::findNamedButton(std::string_view buttonName) const {
    sortCanvases();
    GameObject* found = nullptr;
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
        if (frameScale <= 0.0f) {
            frameScale = s;
            frame.uiSize = c->size();
        }
        const GameObject& o = *c->gameObject();
        drawNode(o, UiPlacement::canvas(c->size()), gather(o).alpha, s / frameScale, frame);
    }
}

}  // namespace eng
