/*
 * Opens a library with dlopen and looks up its symbols, keeping the first failure as the error
 * text that marks the library unusable.
 */
#include "platform/backend/sdl/SharedLibrary.h"

#include <dlfcn.h>

SharedLibrary::SharedLibrary(const char* name) : name_(name) {
    handle_ = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = ::dlerror();
        error_ = std::string(name) + " cannot be loaded: " + (reason ? reason : "unknown error");
    }
}

void* SharedLibrary::Find(const char* symbol) {
    if (!handle_) return nullptr;
    void* found = ::dlsym(handle_, symbol);
    // Later missing symbols leave the first one's message in place.
    if (!found && error_.empty()) error_ = std::string(name_) + " has no " + symbol;
    return found;
}
