// The seven cat breeds' coats: palette, marking pattern and build. Pure data read by the cat
// meshes; index order is the roster's (cat 0 is the free one), and the cats' names are the
// roster's (Playerselection::Roster). Colours are linear RGBA.
#pragma once
#include <array>

#include <glm/glm.hpp>

namespace content {

enum class CatPattern {
    Solid,    // one colour with a lighter belly
    Stripes,  // tabby bands over the back, legs and tail, an "M" on the forehead
    Tuxedo,   // white bib, belly, muzzle and paws on a dark coat
    Points,   // darker face mask, ears, lower legs and tail
    Patches,  // large patches in two colours
    Spots,    // small rosettes over the back and flanks
};

struct CatCoat {
    glm::vec4 fur{1.0f};
    glm::vec4 belly{1.0f};     // underside, chest and muzzle
    glm::vec4 marking{1.0f};   // stripes, spots, points, first patch colour
    glm::vec4 marking2{1.0f};  // second patch colour
    glm::vec4 eye{0.5f, 0.8f, 0.3f, 1.0f};
    glm::vec4 nose{0.9f, 0.55f, 0.6f, 1.0f};
    CatPattern pattern = CatPattern::Solid;
    float size = 1.0f;       // overall scale of the model
    float tailBulk = 1.0f;   // tail thickness factor
    bool earTufts = false;
};

inline constexpr int kCatBreedCount = 7;

// The breeds in roster order.
const std::array<CatCoat, kCatBreedCount>& catCoats();

}  // namespace content
