// What --autoplay-shop adds to the look-ahead player: between runs it buys the cheapest thing the
// wallet covers, an upgrade level in the store or a cat in the roster, through the same
// components and methods their buttons call (the screens need not be open). The kill test's
// child uses it so purchases happen while it may be killed.
#pragma once

namespace AutoShopper {

// Buys one affordable upgrade level or cat, the cheapest first (upgrades before cats at the same
// price). False when nothing is affordable or the scene has neither store nor roster.
bool buyOne();

}  // namespace AutoShopper
