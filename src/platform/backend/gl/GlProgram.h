#pragma once
#include <string>

#include "platform/backend/gl/Gl.h"

// A linked shader program from one vertex and one fragment source written for GLSL ES 3.00
// (the "#version 300 es" line and the precision line are put in front here).
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with `error` set (the compiler's log) when it fails.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    GLuint id() const { return program_; }
    GLint Uniform(const char* name) const;

  private:
    GLuint program_ = 0;
};
