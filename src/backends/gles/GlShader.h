#pragma once

#include <string>
#include <string_view>

#include "backends/gles/Gl.h"

namespace gles {

/// A linked shader program. The sources are written once in the shared subset of GLSL 3.30
/// and GLSL ES 3.00; the header line for the running context is put in front of them.
class GlShader {
 public:
  GlShader() = default;
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;
  ~GlShader();

  /// Compiles and links; logs the driver's message and returns false on failure.
  bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  bool valid() const { return program_ != 0; }

  /// The header line(s) put before a source: desktop GL 3.3 core, or ES 3.0 (which also sets
  /// the fragment stage's float precision; vertex shaders keep ES's own high precision).
  static std::string Header(bool embedded, bool fragment);

 private:
  GLuint program_ = 0;
};

}  // namespace gles
