/*
 * Hands out table slots that let a handle notice its target has gone. acquire reuses the most
 * recently released slot before it grows the table. release bumps the slot's generation and chains
 * it through nextFree, where 0 ends the list because slot 0 is never handed out.
 */
#include "platform/core/handle.h"

#include "platform/core/game_object.h"

namespace eng {

HandleId HandleSlots::acquire(void* target) {
    ++sLive;
    if (sFreeHead != 0) {
        const uint32_t index = sFreeHead;
        Slot& s = sSlots[index];
        sFreeHead = s.nextFree;
        s.target = target;
        s.nextFree = 0;
        return HandleId{index, s.generation};
    }
    sSlots.push_back(Slot{target, 1, 0});
    return HandleId{static_cast<uint32_t>(sSlots.size() - 1), 1};
}

void HandleSlots::release(HandleId id) {
    if (id.index == 0 || id.index >= sSlots.size()) return;
    Slot& s = sSlots[id.index];
    // A second release of the same id stops here; without the check the slot would join the free
    // list twice.
    if (s.generation != id.generation) return;
    --sLive;
    s.target = nullptr;
    // Skip 0 on wrap so a default handle never matches a live slot.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.nextFree = sFreeHead;
    sFreeHead = id.index;
}

namespace detail {
HandleId handleIdOf(const GameObject* o) { return o ? o->handleId() : HandleId{}; }
HandleId handleIdOf(const Component* c) { return c ? c->handleId() : HandleId{}; }
HandleId handleIdOfTransform(const Transform* t) { return t ? handleIdOf(t->gameObject()) : HandleId{}; }
Transform* transformOfObject(void* object) { return static_cast<GameObject*>(object)->transform(); }
}  // namespace detail

}  // namespace eng
