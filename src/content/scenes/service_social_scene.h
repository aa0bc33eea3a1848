// The run scene's social and leaderboard services: the process's social profile (the first
// scene's stays; later ones remove themselves), the leaderboard component with its sign-in and
// leaderboard panels, and the results screen's social buttons bound to them.
#pragma once

namespace content {

struct MenuLayer;

// Call inside the run scene's build, after the menu layer.
void buildSocialServices(const MenuLayer& menu);

}  // namespace content
