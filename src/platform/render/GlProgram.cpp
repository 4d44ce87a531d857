/*
 * Compiles a vertex and a fragment source, links them into one GL program and uploads uniform
 * values. Build stores the handle in id_ only after a successful link, so a non-zero id_ marks a
 * linked program. The Set overloads write to whichever program is in use, so Use must come first.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"

namespace rp {
namespace {

// Returns a shader the caller must delete, or 0 once the driver's message is logged.
unsigned Compile(const char* name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char message[2048] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    Log::Error(std::string("shader ") + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + message);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() { Release(); }

// Zeroing id_ makes a repeated call, or the destructor after Forget, skip the GL delete.
void GlProgram::Release() {
  if (id_ != 0) glDeleteProgram(id_);
  id_ = 0;
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
  // A failed rebuild therefore leaves id_ at 0, not the previous program.
  Release();
  const unsigned vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  // Compiled even if the vertex stage failed, so one attempt logs the errors of both.
  const unsigned fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vs == 0 || fs == 0) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Bindings take effect only at link time, and must match the attribute indices
  // GlRenderer::BindMesh sets up.
  glBindAttribLocation(program, 0, "aPosition");
  glBindAttribLocation(program, 1, "aNormal");
  glBindAttribLocation(program, 2, "aColour");
  glLinkProgram(program);
  // Attached shaders are only flagged here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char message[2048] = {};
    glGetProgramInfoLog(program, sizeof message, nullptr, message);
    Log::Error(std::string("shader ") + name + " does not link: " + message);
    glDeleteProgram(program);
    return false;
  }
  id_ = program;
  return true;
}

void GlProgram::Use() const { glUseProgram(id_); }
int GlProgram::Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }

// GL_FALSE means no transpose: glm stores matrices column by column, as GL expects.
void GlProgram::Set(int location, const glm::mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }
void GlProgram::Set(int location, const glm::mat3& m) { glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(m)); }
void GlProgram::Set(int location, const glm::vec4& v) { glUniform4fv(location, 1, glm::value_ptr(v)); }
void GlProgram::Set(int location, const glm::vec3& v) { glUniform3fv(location, 1, glm::value_ptr(v)); }
void GlProgram::Set(int location, const glm::vec2& v) { glUniform2fv(location, 1, glm::value_ptr(v)); }
void GlProgram::Set(int location, float v) { glUniform1f(location, v); }
void GlProgram::Set(int location, int v) { glUniform1i(location, v); }

}  // namespace rp
