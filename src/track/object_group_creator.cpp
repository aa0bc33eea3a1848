/*
 * Start walks the rows from Stage onward: it draws new cells and offsets if the group is
 * randomised, takes up to three lane objects from the catalogue, applies the blocker rule and
 * moves the end marker. Stage, the lane pointers and blockerCount describe the row in progress.
 * Retiring goes the other way: HandBackLaneObjects returns the children to the catalogue, and
 * ClearLayout also restores the saved template values so that Start can lay the group out again.
 */
#include "track/object_group_creator.h"

#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "track/object_container.h"

namespace {
constexpr int kOffsetRange = 15;     // row offsets are drawn from 0..14
constexpr float kEndPadding = 10.0f;  // the end marker sits this far past the farthest object
constexpr int kBlockersToOpen = 3;

bool isBlocker(const eng::GameObject* o) {
    const std::string& n = o->name();
    return n.find("Blocker") != std::string::npos || n.find("BLOCKER") != std::string::npos;
}
}  // namespace

void ObjectGroupCreator::Awake() {
    // Made with the group, so laying it out before its first frame adds lane objects without
    // allocating (a frame that only lays out pooled objects allocates nothing).
    transform()->reserveChildren(transform()->childCount() + 3 * Objects.size());
}

void ObjectGroupCreator::Start() {
    // Saved before the loop changes these values, and only the first time, because later layouts
    // begin from what ClearLayout restored.
    if (!mTemplateKept) {
        mTemplate = Layout{.end = End ? End->localPosition() : glm::vec3(0.0f),
                           .stage = Stage,
                           .blockerCount = blockerCount,
                           .destroyedBlockerCount = destroyedBlockerCount};
        mTemplateKept = true;
    }
    const ObjectContainer* catalogue = ObjectContainer::Static;
    if (!catalogue) {
        eng::Log::warning("ObjectGroupCreator: no ObjectContainer in the scene for " + gameObject()->name());
        return;
    }
    const int catalogueSize = static_cast<int>(catalogue->AllObjects.size());
    const glm::vec3 lanes = catalogue->lanePositions;

    for (; Stage >= 0 && Stage < static_cast<int>(Objects.size());) {
        const auto row = static_cast<std::size_t>(Stage);
        if (Objects.size() != offSetZ.size())
            eng::Log::warning("ObjectGroupCreator of " + gameObject()->name() + ": is not equal:must be equal");
        // The two lists run in parallel. With three rows but two offset entries, rows 0 and 1 are
        // laid out and row 2 ends the layout.
        if (row >= offSetZ.size()) return;

        glm::vec4& cells = Objects[row];
        glm::vec3& offsets = offSetZ[row];
        if (isRandomized) {
            // The upper bound is exclusive, so a catalogue of 10 gives 0 to 9, and a draw of 0
            // leaves the lane empty.
            cells.x = static_cast<float>(eng::Random::range(0, catalogueSize));
            cells.y = static_cast<float>(eng::Random::range(0, catalogueSize));
            cells.z = static_cast<float>(eng::Random::range(0, catalogueSize));
            offsets.x = static_cast<float>(eng::Random::range(0, kOffsetRange));
            offsets.y = static_cast<float>(eng::Random::range(0, kOffsetRange));
            offsets.z = static_cast<float>(eng::Random::range(0, kOffsetRange));
        }
        Lane1 = createLaneObject(cells.x, lanes.x, cells.w, offsets.x);
        Lane2 = createLaneObject(cells.y, lanes.y, cells.w, offsets.y);
        Lane3 = createLaneObject(cells.z, lanes.z, cells.w, offsets.z);
        checkBlockers(Lane1, Lane2, Lane3);

        if (!End) {
            eng::Log::warning("ObjectGroupCreator of :" + gameObject()->name() + ": is dont have End");
            return;
        }
        // With End at 0 and offsets 3, 14 and 9, the marker moves to 13, then to 24, and the 9
        // leaves it there.
        for (float offset : {offsets.x, offsets.y, offsets.z})
            if (End->localPosition().z < offset) End->setLocalPosition({0.0f, 0.0f, offset + kEndPadding});

        // Leaving before the reset keeps Stage, the lane pointers and the blocker count on the
        // last row.
        if (row + 1 >= Objects.size()) return;
        Lane1 = Lane2 = Lane3 = nullptr;
        ++Stage;
        blockerCount = 0;
    }
}

eng::GameObject* ObjectGroupCreator::createLaneObject(float catalogueIndex, float laneX, float height,
                                                      float offset) {
    const int index = static_cast<int>(catalogueIndex);  // truncation toward zero
    // An empty lane is normal and returns quietly, while an index outside the catalogue is logged.
    if (index == 0) return nullptr;
    ObjectContainer* catalogue = ObjectContainer::Static;
    if (index < 0 || index >= static_cast<int>(catalogue->AllObjects.size())) {
        eng::Log::warning("ObjectGroupCreator: no catalogue entry " + std::to_string(index) + " in " +
                          gameObject()->name());
        return nullptr;
    }
    return catalogue->spawnLaneObject(catalogue->AllObjects[static_cast<std::size_t>(index)], transform(),
                                      {laneX, height, offset});
}

void ObjectGroupCreator::removeLaneObject(eng::GameObject* o) {
    ObjectContainer* catalogue = ObjectContainer::Static;
    // The catalogue refuses objects its pool did not hand out, and those are destroyed instead.
    if (!catalogue || !catalogue->despawnLaneObject(o)) eng::GameObject::destroy(o);
}

void ObjectGroupCreator::HandBackLaneObjects() {
    ObjectContainer* catalogue = ObjectContainer::Static;
    if (!catalogue) return;
    // Backwards: each one handed back leaves the children.
    const std::vector<eng::Transform*>& children = transform()->children();
    // The catalogue also refuses children such as End, which therefore stay. The list is a live
    // reference, so the bound is checked again on each pass.
    for (std::size_t i = children.size(); i-- > 0;)
        if (i < children.size()) catalogue->despawnLaneObject(children[i]->gameObject());
    Lane1 = Lane2 = Lane3 = nullptr;
}

void ObjectGroupCreator::ClearLayout() {
    HandBackLaneObjects();
    // A group retired before its first layout has no saved values, so its fields are left alone.
    if (mTemplateKept) {
        if (End) End->setLocalPosition(mTemplate.end);
        Stage = mTemplate.stage;
        blockerCount = mTemplate.blockerCount;
        destroyedBlockerCount = mTemplate.destroyedBlockerCount;
    }
    startAgain();
}

void ObjectGroupCreator::checkBlockers(eng::GameObject* lane1, eng::GameObject* lane2, eng::GameObject* lane3) {
    eng::GameObject* lanes[3] = {lane1, lane2, lane3};
    for (eng::GameObject* o : lanes) {
        // An empty lane already leaves a way through, so nothing needs removing.
        if (!o) return;
        if (isBlocker(o)) ++blockerCount;
    }
    // The count adds up across calls, so it must be zeroed between rows, as Start does, for three
    // to mean a closed row.
    if (blockerCount < kBlockersToOpen) return;
    const int r = eng::Random::range(0, 3);
    removeLaneObject(lanes[r]);
    // The members must not keep pointing at an object that has been handed back or destroyed.
    if (Lane1 == lanes[r]) Lane1 = nullptr;
    if (Lane2 == lanes[r]) Lane2 = nullptr;
    if (Lane3 == lanes[r]) Lane3 = nullptr;
    ++destroyedBlockerCount;
}
