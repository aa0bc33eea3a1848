// Interleaved vertex layouts: a pass lists its attributes once, in location order, and this sets
// them on the bound vertex array.
#pragma once
#include <GLES3/gl3.h>

#include <cstddef>
#include <initializer_list>

namespace eng {

struct GlAttribute {
    GLint components;
    GLenum type;         // GL_FLOAT, or GL_UNSIGNED_BYTE for colours (read normalised, 0..1)
    std::size_t offset;  // offsetof the member in the vertex struct
};

// Points locations 0, 1, ... of the bound vertex array at the bound GL_ARRAY_BUFFER and enables them.
inline void setVertexLayout(GLsizei stride, std::initializer_list<GlAttribute> attributes) {
    GLuint location = 0;
    for (const GlAttribute& a : attributes) {
        const GLboolean normalised = a.type == GL_FLOAT ? GL_FALSE : GL_TRUE;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, a.components, a.type, normalised, stride, reinterpret_cast<const void*>(a.offset));
        ++location;
    }
}

}  // namespace eng
