#pragma once
#include <memory>

#include "platform/backend/Backend.h"

// The desktop backend over SDL2: a window, drawing, text, sound and input.
std::unique_ptr<Backend> CreateSdlBackend();
