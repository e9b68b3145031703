/*
 * Builds the path from environment variables on each call, treating an empty variable like an
 * unset one.
 */
#include "platform/backend/CacheFolder.h"

#include <cstdlib>

std::string CacheFolder(const std::string& name) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/tankgame/" + name;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.cache/tankgame/" + name;
    return {};
}
