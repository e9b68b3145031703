/*
 * Creates an OpenGL ES 3 context without a surface and makes it current on the calling thread.
 * Open goes through EGL's start-up steps in order and stores the display and the context as soon
 * as each exists, so that Close can undo an attempt from whichever step failed. MakeCurrent and
 * Close work on those two stored handles; both are null while the object is closed.
 */
#include "platform/backend/gl/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kInstallHint = " (install libegl1 and libgl1-mesa-dri)";

// eglGetError reports on the thread's latest EGL call and resets the stored code, so this has to
// run before any further EGL call. EGL_NOT_INITIALIZED, for one, is written as 0x3001.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " (EGL error " + code + ")";
}
}  // namespace

EglContext::~EglContext() {
    Close();
}

bool EglContext::Open(std::string* error) {
    // The message is already built when Close runs, so the error code in it belongs to the failed
    // step and not to the clean-up.
    auto fail = [&](const std::string& message) {
        if (error) *error = "no OpenGL ES context off screen: " + message;
        Close();
        return false;
    };
    // Asked without a display, EGL lists its client extensions, or returns null when it does not
    // support that query; strstr must not see the null.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless"))
        return fail(std::string("EGL has no surfaceless platform") + kInstallHint);
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return fail(std::string("EGL lacks eglGetPlatformDisplayEXT") + kInstallHint);
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        return fail(EglError("no surfaceless EGL display") + kInstallHint);
    display_ = display;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor))
        return fail(EglError("EGL did not start") + kInstallHint);
    // eglCreateContext makes a context for the API bound to the thread, so this has to come before
    // it.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(EglError("EGL has no OpenGL ES"));
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig also succeeds when nothing matches, with a count of 0, hence the second
    // test.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        // The surfaceless platform may offer configurations without any surface type.
        const EGLint anySurface[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        if (!eglChooseConfig(display, anySurface, &config, 1, &configs) || configs < 1)
            return fail(EglError("EGL offers no OpenGL ES 3 configuration") + kInstallHint);
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return fail(EglError("EGL made no OpenGL ES 3.0 context"));
    // Stored before MakeCurrent, so that a failure there still lets Close destroy the context.
    context_ = context;
    if (!MakeCurrent()) return fail(EglError("the OpenGL ES context cannot be made current"));
    return true;
}

bool EglContext::MakeCurrent() {
    if (!context_) return false;
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

void EglContext::Close() {
    if (display_) {
        if (context_) {
            // EGL puts off destroying a context that is current, so it is released first. If
            // another context is current, that one stays so.
            if (eglGetCurrentContext() == context_)
                eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display_, context_);
        }
        // The display stays initialised: other contexts of the process may share it.
    }
    context_ = nullptr;
    display_ = nullptr;
}
