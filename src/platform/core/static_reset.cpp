/*
 * Keeps the reset functions in a list built on first use, so statics in other source files can
 * register during start-up in any order.
 */
#include "platform/core/static_reset.h"

#include <vector>

namespace eng {
namespace {
std::vector<void (*)()>& resets() {
    static std::vector<void (*)()> v;
    return v;
}
}  // namespace

bool StaticResets::add(void (*fn)()) {
    for (auto f : resets())
        if (f == fn) return true;
    resets().push_back(fn);
    return true;
}

void StaticResets::runAll() {
    for (auto f : resets()) f();
}

std::size_t StaticResets::count() { return resets().size(); }

}  // namespace eng
