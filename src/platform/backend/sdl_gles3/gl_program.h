// A linked GLSL ES 3.00 program built from vertex and fragment source; compile and link
// errors are logged with the program's name and leave the program unusable (id 0).
#pragma once
#include <GLES3/gl3.h>

namespace eng {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Returns false (and logs) on a compile or link error.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource);
    bool ok() const { return mId != 0; }
    GLuint id() const { return mId; }
    // -1 for names the linker dropped; setting -1 is a no-op in GL.
    GLint uniform(const char* name) const;

private:
    GLuint mId = 0;
};

}  // namespace eng
