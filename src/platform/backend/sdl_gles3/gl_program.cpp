/*
 * Compiles a vertex and a fragment shader, links them and keeps the result as the object's one GL
 * program. The new program replaces the old one only after a successful link, so a failed rebuild
 * leaves the earlier one in use.
 */
#include "platform/backend/sdl_gles3/gl_program.h"

#include <string>

#include "platform/core/log.h"

namespace eng {
namespace {

// Returns 0 on failure, a name GL never gives a shader, so build() can test the result as a flag.
GLuint compile(const char* name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
    Log::error(logText("gl: ", name, type == GL_VERTEX_SHADER ? " vertex" : " fragment", " shader: ", info));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (mId) glDeleteProgram(mId);
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one build logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them once the program is gone.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof(info), nullptr, info);
        Log::error(logText("gl: ", name, " link: ", info));
        glDeleteProgram(program);
        return false;
    }
    if (mId) glDeleteProgram(mId);
    mId = program;
    return true;
}

GLint GlProgram::uniform(const char* name) const { return mId ? glGetUniformLocation(mId, name) : -1; }

}  // namespace eng
