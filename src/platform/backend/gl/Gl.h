#pragma once
// OpenGL ES 3.0, the one API the renderer draws through: on a window (a context made by SDL) and
// off screen (a context made through EGL). Every GL call of the backend goes through this header.
#include <GLES3/gl3.h>
