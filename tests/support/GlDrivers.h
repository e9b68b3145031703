#pragma once
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "platform/backend/gl/OffscreenCapture.h"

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

// At the end of a test that drew off screen: lets go of every off-screen context and shuts the
// surfaceless display down, so that the driver's threads have ended before the leak check at
// exit looks at the process.
inline void CloseOffscreenGl() {
    KeepGlDriversLoaded();
    OffscreenCapture::Release();
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay) return;
    EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY) eglTerminate(display);
}
