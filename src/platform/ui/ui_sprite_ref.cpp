/*
 * Caches the atlas id of a name; set() zeroes the stored generation, which then differs from the
 * resolver's, so the next id() looks up again.
 */
#include "platform/ui/ui_sprite_ref.h"

#include "platform/ui/ui_sprites.h"

namespace eng {

void UiSpriteRef::set(std::string_view name) {
    if (name == mName) return;
    mName.assign(name);
    mGeneration = 0;
}

int UiSpriteRef::id() const {
    if (mGeneration != UiSprites::generation()) {
        mId = UiSprites::resolve(mName);
        mGeneration = UiSprites::generation();
    }
    return mId;
}

}  // namespace eng
