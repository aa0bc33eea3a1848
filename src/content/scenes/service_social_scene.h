// The run scene's social and leaderboard services: the process's social profile (the first
// scene's stays; later ones remove themselves), the leaderboard component with its sign-in and
// leaderboard panels, and the results screen's social buttons bound to them.
#pragma once
#include <string>

namespace content {

struct MenuLayer;

// Call inside the run scene's build, after the menu layer.
void buildSocialServices(const MenuLayer& menu);

// How the leaderboard names the cat a best was run with: the roster's name, empty for an index
// outside the roster.
std::string leaderboardCatName(int cat);

}  // namespace content
