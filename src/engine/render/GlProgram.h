#pragma once

#include <string>

#include <epoxy/gl.h>

namespace engine {

// A linked GL shader program. Needs a current context for Build and for destruction.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram() { Release(); }
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure `error` holds the driver's log and the program stays empty.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Release();

    GLuint Get() const { return _program; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

}  // namespace engine
