/*
 * Turns a pair of shader bodies into a linked program for either desktop GL or OpenGL ES. Build
 * asks the current context which of the two it is, puts the matching Header before each body,
 * compiles both and links them. The program is replaced only after a successful link, so a failed
 * Build leaves an earlier one usable.
 */
#include "backends/gles/GlShader.h"

#include "platform/core/Log.h"

namespace gles {
namespace {

// Returns 0 on failure, a name GL never gives to a real shader. The log is cut to fit the buffer.
GLuint Compile(GLenum kind, const std::string& source, std::string_view name) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    engine::Debug::LogError("Shader '" + std::string(name) + "' does not compile: " + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

std::string GlShader::Header(bool embedded, bool fragment) {
  if (!embedded) return "#version 330 core\n";
  return fragment ? "#version 300 es\nprecision mediump float;\n" : "#version 300 es\n";
}

bool GlShader::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // ES contexts begin their version string with these words; desktop ones begin with a number.
  const bool embedded = version && std::string_view(version).starts_with("OpenGL ES");
  const GLuint vs = Compile(GL_VERTEX_SHADER, Header(embedded, false) + std::string(vertexBody), name);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, Header(embedded, true) + std::string(fragmentBody), name);
  // Both stages are compiled before this test, so errors in both reach the log in one run.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only marks attached shaders for deletion; they go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    engine::Debug::LogError("Shader '" + std::string(name) + "' does not link: " + log);
    glDeleteProgram(program);
    return false;
  }
  // Uniform locations fetched from the old program must be looked up again after this.
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

}  // namespace gles
