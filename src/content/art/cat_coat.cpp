/*
 * Keeps each breed's look in one constant table, which the mesh code indexes by breed number. The
 * table is built on the first call and every caller shares it, so a reference into it stays valid
 * from one call to the next.
 */
#include "content/art/cat_coat.h"

namespace content {

// An entry's place in the list is its breed number, so reordering entries gives a breed another
// cat's look. Callers must keep the index in 0..6, since operator[] on a std::array is not
// required to check it.
const std::array<CatCoat, kCatBreedCount>& catCoats() {
    // Fields an entry leaves out take CatCoat's defaults: cat 0 sets no nose, size or tail bulk,
    // so it gets the pink nose and 1.0 for both. The named fields must stay in the order CatCoat
    // declares them, or the table does not compile.
    static const std::array<CatCoat, kCatBreedCount> coats = {{
        // cat 0: striped ginger
        {.fur = {0.93f, 0.55f, 0.2f, 1.0f},
         .belly = {1.0f, 0.9f, 0.74f, 1.0f},
         .marking = {0.66f, 0.3f, 0.07f, 1.0f},
         .eye = {0.75f, 0.8f, 0.2f, 1.0f},
         .pattern = CatPattern::Stripes},
        // cat 1: tuxedo
        {.fur = {0.11f, 0.11f, 0.13f, 1.0f},
         .belly = {0.97f, 0.97f, 0.95f, 1.0f},
         .marking = {0.97f, 0.97f, 0.95f, 1.0f},
         .eye = {0.95f, 0.8f, 0.15f, 1.0f},
         .nose = {0.25f, 0.2f, 0.22f, 1.0f},
         .pattern = CatPattern::Tuxedo},
        // cat 2: pale with dark points
        {.fur = {0.95f, 0.9f, 0.8f, 1.0f},
         .belly = {0.98f, 0.95f, 0.88f, 1.0f},
         .marking = {0.3f, 0.2f, 0.15f, 1.0f},
         .eye = {0.25f, 0.55f, 0.95f, 1.0f},
         .nose = {0.35f, 0.25f, 0.22f, 1.0f},
         .pattern = CatPattern::Points},
        // cat 3: white with ginger and black patches
        {.fur = {0.97f, 0.95f, 0.91f, 1.0f},
         .belly = {0.99f, 0.98f, 0.96f, 1.0f},
         .marking = {0.9f, 0.5f, 0.15f, 1.0f},
         .marking2 = {0.15f, 0.13f, 0.12f, 1.0f},
         .eye = {0.85f, 0.65f, 0.2f, 1.0f},
         .pattern = CatPattern::Patches},
        // cat 4: solid blue-grey
        {.fur = {0.48f, 0.54f, 0.62f, 1.0f},
         .belly = {0.58f, 0.63f, 0.7f, 1.0f},
         .marking = {0.4f, 0.45f, 0.53f, 1.0f},
         .eye = {0.3f, 0.85f, 0.4f, 1.0f},
         .nose = {0.45f, 0.42f, 0.5f, 1.0f},
         .pattern = CatPattern::Solid},
        // cat 5: big brown tabby with ear tufts
        {.fur = {0.45f, 0.31f, 0.19f, 1.0f},
         .belly = {0.93f, 0.88f, 0.8f, 1.0f},
         .marking = {0.22f, 0.14f, 0.08f, 1.0f},
         .eye = {0.8f, 0.7f, 0.25f, 1.0f},
         .pattern = CatPattern::Stripes,
         .size = 1.12f,
         .tailBulk = 1.6f,
         .earTufts = true},
        // cat 6: spotted gold
        {.fur = {0.86f, 0.62f, 0.3f, 1.0f},
         .belly = {0.98f, 0.9f, 0.75f, 1.0f},
         .marking = {0.28f, 0.17f, 0.09f, 1.0f},
         .eye = {0.45f, 0.8f, 0.3f, 1.0f},
         .pattern = CatPattern::Spots},
    }};
    return coats;
}

}  // namespace content
