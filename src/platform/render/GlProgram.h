#pragma once
// A linked GLSL program. Uniform locations are looked up once, by name, when it is built.
#include <string>

#include <glm/glm.hpp>

namespace rp {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // Compiles and links; on failure logs the driver's message and returns false.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
  void Release();
  // Drops the handle without deleting it: its context is gone, and the same number may already
  // name another program in the new one.
  void Forget() { id_ = 0; }
  bool valid() const { return id_ != 0; }
  void Use() const;
  // -1 when the program has no such active uniform (GL then ignores the upload).
  int Location(const char* uniform) const;
  unsigned id() const { return id_; }

  static void Set(int location, const glm::mat4& m);
  static void Set(int location, const glm::mat3& m);
  static void Set(int location, const glm::vec4& v);
  static void Set(int location, const glm::vec3& v);
  static void Set(int location, const glm::vec2& v);
  static void Set(int location, float v);
  static void Set(int location, int v);

 private:
  unsigned id_ = 0;
};

}  // namespace rp
