// The run scene's sound player: the "SoundController" object with the effect table, the two
// effect channels, the music channel and the coin, count-up and jet pack channels. The clips are
// synthesised once per process (the first call) and shared by every scene load.
#pragma once

class GameSounds;

namespace eng {
class GameObject;
}

namespace content {

// The process's synthesised sounds; made on first use, alive until exit.
const GameSounds& sharedSounds();

// Creates the "SoundController" object of a scene (call inside a scene or template build).
eng::GameObject* createSoundController();

}  // namespace content
