#pragma once
#include <dlfcn.h>
#include <link.h>

#include <cstring>

// Keeps the OpenGL ES driver libraries that EGL loaded in memory until the process ends, so
// that LeakSanitizer's report at exit can still name them (and tests/lsan.supp leave out the
// driver's own process-wide state) after SDL or EGL has let go of them.
inline void KeepGlDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* path = info->dlpi_name;
            if (path && (std::strstr(path, "/dri/") || std::strstr(path, "libEGL_mesa") ||
                         std::strstr(path, "libgallium")))
                dlopen(path, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
