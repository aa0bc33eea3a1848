// Leaving the game: the exit question's "Yes" and the menu's "ExitGame" ask here. By default it
// is the engine's quit (the frame loop stops after this frame); tests put their own in, so a test
// that presses "Yes" never ends its process.
#pragma once

namespace AppQuit {

using Handler = void (*)();

// Replaces the quit; null puts the engine's back (so does an engine reset).
void set(Handler handler);
// Quits through the installed handler.
void request();

}  // namespace AppQuit
