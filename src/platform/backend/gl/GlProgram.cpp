/*
 * Compiles a vertex and a fragment shader behind a common prefix and links them into one program,
 * which the object owns. Build has to succeed before id and Uniform are useful; after a failed
 * Build the program name is 0.
 */
#include "platform/backend/gl/GlProgram.h"

#include <vector>

namespace {
// GLSL wants the version line ahead of everything else, so the sources cannot carry their own.
constexpr const char* kPrefix =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision mediump sampler2D;\n";

GLuint Compile(GLenum kind, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(kind);
    const char* parts[2] = {kPrefix, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one zero byte, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error)
        *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}
}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    if (error) *error = std::string("shader program: ") + log;
    glDeleteProgram(program_);
    program_ = 0;
    return false;
}

// Gives -1 for a name the linked program does not use, and glUniform calls ignore that location.
GLint GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}
