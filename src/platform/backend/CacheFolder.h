#pragma once
#include <string>

// The folder `name` of the game's cache, where what it can work out again is kept between runs:
// $XDG_CACHE_HOME/tankgame/NAME, else ~/.cache/tankgame/NAME; empty (nothing kept) when neither
// is known. Deleting it is always safe.
std::string CacheFolder(const std::string& name);
