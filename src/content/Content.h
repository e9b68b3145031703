#pragma once

// Registers the game's scenes and templates with the engine. Called once by the executable
// (and by tests that need the real content) before the first scene is loaded.
namespace Content {
void RegisterAll();
}
