// Times every GL call the renderer makes, for a benchmark binary: each entry point the GL
// backend uses is defined here as a thin wrapper that reads a cheap clock (the TSC on x86)
// around the driver's own function, found with dlsym(RTLD_NEXT). The executable's definitions
// come before libGLESv2's, so the renderer's calls land here without any change to it. Include
// in exactly one translation unit. A GL entry point missing from the list counts as our own time.
#pragma once
#include <GLES3/gl3.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace benchsupport {

// The unit differs by platform: processor time-stamp ticks on x86, the steady clock's own periods
// elsewhere. A single reading therefore means nothing by itself. Subtract two readings from the
// same process and convert the difference with glMs() before reporting it or comparing machines.
inline uint64_t cheapTicks() {
#if defined(__x86_64__) || defined(__i386__)
    // Read twice for each GL call, so its cost matters: this is one instruction, with no library
    // or system call, which keeps the timing small beside short GL calls.
    return __rdtsc();
#else
    // The raw count is kept in the clock's own period, with no conversion here. glTicksPerMs()
    // measures the rate in the same unit, so the rest of the header works the same on either
    // branch.
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

// Clock ticks spent inside GL calls, and the number of calls, since the process started.
inline uint64_t gGlTicks = 0;
// Both totals only grow, and nothing here sets them back. To measure a stretch of work, copy them
// before it and subtract afterwards: a count of 1,200 before and 1,500 after means 300 GL calls.
// They are plain integers without locking or atomics, so the wrapped calls and the reads of these
// totals must come from one thread at a time.
inline uint64_t gGlCalls = 0;

// Measures by scope: construction takes the start time and destruction adds the elapsed ticks. The
// wrapper declares one just before it calls the driver, and the destructor runs after the return
// value has been computed. That lets a single macro body serve functions that return nothing and
// functions that return a value, with no temporary for the result.
struct GlSpan {
    // The initialiser runs as the object is constructed, so a span needs no explicit start call.
    // Any work placed between the span's declaration and the driver call would be counted as GL
    // time.
    uint64_t start = cheapTicks();
    ~GlSpan() {
        // The clock is read before the total is updated, so the bookkeeping stays outside the
        // measured time. For a start of 1,000 and an end of 1,450 this adds 450. The subtraction
        // is unsigned, so the difference stays right even if the counter wraps past its maximum
        // between the two readings.
        gGlTicks += cheapTicks() - start;
        ++gGlCalls;
    }
};

// Ticks per millisecond of the steady clock, measured once over a short wait.
inline double glTicksPerMs() {
    // The lambda runs on the first call only, and later calls return the stored rate. That first
    // call blocks for at least 50 ms, so it should not fall inside a timed loop; convert ticks
    // after the loop, or call this once beforehand.
    static const double perMs = [] {
        const auto t0 = std::chrono::steady_clock::now();
        // The tick readings sit inside the two steady-clock readings: clock, ticks, wait, ticks,
        // clock. The clock interval is thus longer by the cost of a reading or so, which is tiny
        // against 50 ms. A much shorter wait would make that error count for more.
        const uint64_t c0 = cheapTicks();
        // The sleep may overrun its 50 ms, depending on the scheduler. That doesn't disturb the
        // result, because the time that really passed is measured below rather than assumed.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const uint64_t c1 = cheapTicks();
        // A duration held in double keeps the fraction of a millisecond, so a wait of 50.08 ms is
        // not cut down to 50.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // For example, 150,240,000 ticks over 50.08 ms give 3,000,000 ticks per millisecond. When
        // the ticks are steady-clock nanoseconds, the result comes out near 1,000,000. The divisor
        // can't be zero, since the sleep lasts at least the time asked for.
        return static_cast<double>(c1 - c0) / ms;
    }();
    return perMs;
}

// Expects a difference of tick totals, not a single clock reading. At 3,000,000 ticks per
// millisecond, 6,000,000 ticks become 2.0 ms. The first use also pays for the calibration wait in
// glTicksPerMs().
inline double glMs(uint64_t ticks) { return static_cast<double>(ticks) / glTicksPerMs(); }

}  // namespace benchsupport

// `params` and `args` carry their own parentheses, so their commas survive the macro: (GLenum
// mode) and (mode) yield a definition taking `mode` and the call real(mode). The types must match
// gl3.h, or the definition conflicts with its declaration. extern "C" keeps the plain symbol name
// that callers link against. RTLD_NEXT searches past this executable; an ordinary lookup could
// find the wrapper itself and recurse. The driver's address is looked up once, on the first call,
// and before the span starts, so the lookup isn't counted as GL time.
#define LC_TIMED_GL(ret, name, params, args)                                   \
    extern "C" ret GL_APIENTRY name params {                                     \
        using Real = ret(GL_APIENTRY*) params;                                   \
        static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, #name)); \
        const benchsupport::GlSpan span;                                         \
        return real args;                                                        \
    }

// The renderer's entry points, and a few more it may come to use.
LC_TIMED_GL(void, glActiveTexture, (GLenum texture), (texture))
LC_TIMED_GL(void, glAttachShader, (GLuint program, GLuint shader), (program, shader))
LC_TIMED_GL(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
LC_TIMED_GL(void, glBindBufferBase, (GLenum target, GLuint index, GLuint buffer), (target, index, buffer))
LC_TIMED_GL(void, glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
LC_TIMED_GL(void, glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))
LC_TIMED_GL(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
LC_TIMED_GL(void, glBindVertexArray, (GLuint array), (array))
LC_TIMED_GL(void, glBlendEquation, (GLenum mode), (mode))
LC_TIMED_GL(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
LC_TIMED_GL(void, glBlendFuncSeparate, (GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha), (sfactorRGB, dfactorRGB, sfactorAlpha, dfactorAlpha))
LC_TIMED_GL(void, glBlitFramebuffer, (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter), (srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter))
LC_TIMED_GL(void, glBufferData, (GLenum target, GLsizeiptr size, const void *data, GLenum usage), (target, size, data, usage))
LC_TIMED_GL(void, glBufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void *data), (target, offset, size, data))
LC_TIMED_GL(GLenum, glCheckFramebufferStatus, (GLenum target), (target))
LC_TIMED_GL(void, glClear, (GLbitfield mask), (mask))
LC_TIMED_GL(void, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))
LC_TIMED_GL(void, glClearDepthf, (GLfloat d), (d))
LC_TIMED_GL(GLenum, glClientWaitSync, (GLsync sync, GLbitfield flags, GLuint64 timeout), (sync, flags, timeout))
LC_TIMED_GL(void, glColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha), (red, green, blue, alpha))
LC_TIMED_GL(void, glCompileShader, (GLuint shader), (shader))
LC_TIMED_GL(void, glCopyBufferSubData, (GLenum readTarget, GLenum writeTarget, GLintptr readOffset, GLintptr writeOffset, GLsizeiptr size), (readTarget, writeTarget, readOffset, writeOffset, size))
LC_TIMED_GL(GLuint, glCreateProgram, (void), ())
LC_TIMED_GL(GLuint, glCreateShader, (GLenum type), (type))
LC_TIMED_GL(void, glCullFace, (GLenum mode), (mode))
LC_TIMED_GL(void, glDeleteBuffers, (GLsizei n, const GLuint *buffers), (n, buffers))
LC_TIMED_GL(void, glDeleteFramebuffers, (GLsizei n, const GLuint *framebuffers), (n, framebuffers))
LC_TIMED_GL(void, glDeleteProgram, (GLuint program), (program))
LC_TIMED_GL(void, glDeleteRenderbuffers, (GLsizei n, const GLuint *renderbuffers), (n, renderbuffers))
LC_TIMED_GL(void, glDeleteShader, (GLuint shader), (shader))
LC_TIMED_GL(void, glDeleteSync, (GLsync sync), (sync))
LC_TIMED_GL(void, glDeleteTextures, (GLsizei n, const GLuint *textures), (n, textures))
LC_TIMED_GL(void, glDeleteVertexArrays, (GLsizei n, const GLuint *arrays), (n, arrays))
LC_TIMED_GL(void, glDepthFunc, (GLenum func), (func))
LC_TIMED_GL(void, glDepthMask, (GLboolean flag), (flag))
LC_TIMED_GL(void, glDepthRangef, (GLfloat n, GLfloat f), (n, f))
LC_TIMED_GL(void, glDisable, (GLenum cap), (cap))
LC_TIMED_GL(void, glDisableVertexAttribArray, (GLuint index), (index))
LC_TIMED_GL(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
LC_TIMED_GL(void, glDrawArraysInstanced, (GLenum mode, GLint first, GLsizei count, GLsizei instancecount), (mode, first, count, instancecount))
LC_TIMED_GL(void, glDrawBuffers, (GLsizei n, const GLenum *bufs), (n, bufs))
LC_TIMED_GL(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void *indices), (mode, count, type, indices))
LC_TIMED_GL(void, glDrawElementsInstanced, (GLenum mode, GLsizei count, GLenum type, const void *indices, GLsizei instancecount), (mode, count, type, indices, instancecount))
LC_TIMED_GL(void, glEnable, (GLenum cap), (cap))
LC_TIMED_GL(void, glEnableVertexAttribArray, (GLuint index), (index))
LC_TIMED_GL(GLsync, glFenceSync, (GLenum condition, GLbitfield flags), (condition, flags))
LC_TIMED_GL(void, glFinish, (void), ())
LC_TIMED_GL(void, glFlush, (void), ())
LC_TIMED_GL(void, glFramebufferRenderbuffer, (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer), (target, attachment, renderbuffertarget, renderbuffer))
LC_TIMED_GL(void, glFramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level), (target, attachment, textarget, texture, level))
LC_TIMED_GL(void, glFrontFace, (GLenum mode), (mode))
LC_TIMED_GL(void, glGenBuffers, (GLsizei n, GLuint *buffers), (n, buffers))
LC_TIMED_GL(void, glGenFramebuffers, (GLsizei n, GLuint *framebuffers), (n, framebuffers))
LC_TIMED_GL(void, glGenRenderbuffers, (GLsizei n, GLuint *renderbuffers), (n, renderbuffers))
LC_TIMED_GL(void, glGenTextures, (GLsizei n, GLuint *textures), (n, textures))
LC_TIMED_GL(void, glGenVertexArrays, (GLsizei n, GLuint *arrays), (n, arrays))
LC_TIMED_GL(void, glGenerateMipmap, (GLenum target), (target))
LC_TIMED_GL(GLenum, glGetError, (void), ())
LC_TIMED_GL(void, glGetIntegerv, (GLenum pname, GLint *data), (pname, data))
LC_TIMED_GL(void, glGetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei *length, GLchar *infoLog), (program, bufSize, length, infoLog))
LC_TIMED_GL(void, glGetProgramiv, (GLuint program, GLenum pname, GLint *params), (program, pname, params))
LC_TIMED_GL(void, glGetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei *length, GLchar *infoLog), (shader, bufSize, length, infoLog))
LC_TIMED_GL(void, glGetShaderiv, (GLuint shader, GLenum pname, GLint *params), (shader, pname, params))
LC_TIMED_GL(GLuint, glGetUniformBlockIndex, (GLuint program, const GLchar *uniformBlockName), (program, uniformBlockName))
LC_TIMED_GL(GLint, glGetUniformLocation, (GLuint program, const GLchar *name), (program, name))
LC_TIMED_GL(void, glHint, (GLenum target, GLenum mode), (target, mode))
LC_TIMED_GL(void, glInvalidateFramebuffer, (GLenum target, GLsizei numAttachments, const GLenum *attachments), (target, numAttachments, attachments))
LC_TIMED_GL(void, glLinkProgram, (GLuint program), (program))
LC_TIMED_GL(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
LC_TIMED_GL(void, glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units))
LC_TIMED_GL(void, glReadBuffer, (GLenum src), (src))
LC_TIMED_GL(void, glReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void *pixels), (x, y, width, height, format, type, pixels))
LC_TIMED_GL(void, glRenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height), (target, internalformat, width, height))
LC_TIMED_GL(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
LC_TIMED_GL(void, glShaderSource, (GLuint shader, GLsizei count, const GLchar *const*string, const GLint *length), (shader, count, string, length))
LC_TIMED_GL(void, glStencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))
LC_TIMED_GL(void, glStencilMask, (GLuint mask), (mask))
LC_TIMED_GL(void, glStencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))
LC_TIMED_GL(void, glTexImage2D, (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const void *pixels), (target, level, internalformat, width, height, border, format, type, pixels))
LC_TIMED_GL(void, glTexParameterf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param))
LC_TIMED_GL(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
LC_TIMED_GL(void, glTexStorage2D, (GLenum target, GLsizei levels, GLenum internalformat, GLsizei width, GLsizei height), (target, levels, internalformat, width, height))
LC_TIMED_GL(void, glTexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type, const void *pixels), (target, level, xoffset, yoffset, width, height, format, type, pixels))
LC_TIMED_GL(void, glUniform1f, (GLint location, GLfloat v0), (location, v0))
LC_TIMED_GL(void, glUniform1fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value))
LC_TIMED_GL(void, glUniform1i, (GLint location, GLint v0), (location, v0))
LC_TIMED_GL(void, glUniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1))
LC_TIMED_GL(void, glUniform2fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value))
LC_TIMED_GL(void, glUniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2))
LC_TIMED_GL(void, glUniform3fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value))
LC_TIMED_GL(void, glUniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3), (location, v0, v1, v2, v3))
LC_TIMED_GL(void, glUniform4fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value))
LC_TIMED_GL(void, glUniformBlockBinding, (GLuint program, GLuint uniformBlockIndex, GLuint uniformBlockBinding), (program, uniformBlockIndex, uniformBlockBinding))
LC_TIMED_GL(void, glUniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat *value), (location, count, transpose, value))
LC_TIMED_GL(void, glUniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat *value), (location, count, transpose, value))
LC_TIMED_GL(GLboolean, glUnmapBuffer, (GLenum target), (target))
LC_TIMED_GL(void, glUseProgram, (GLuint program), (program))
LC_TIMED_GL(void, glVertexAttribDivisor, (GLuint index, GLuint divisor), (index, divisor))
LC_TIMED_GL(void, glVertexAttribIPointer, (GLuint index, GLint size, GLenum type, GLsizei stride, const void *pointer), (index, size, type, stride, pointer))
LC_TIMED_GL(void, glVertexAttribPointer, (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void *pointer), (index, size, type, normalized, stride, pointer))
LC_TIMED_GL(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

#undef LC_TIMED_GL
