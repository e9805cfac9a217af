/*
 * Turns GLSL text into a linked program and remembers its uniform locations. Build puts the
 * version header and the defines before each source, compiles both stages and links them. It swaps
 * the result in only on success, so a failed rebuild leaves the old program and its cached
 * locations in use. Calls that reach GL need the context to be current, the destructor's included.
 */
#include "platform/render/shader_program.h"

#include "platform/log.h"

#include <epoxy/gl.h>

#include <sstream>
#include <vector>

namespace fw::render {

namespace {

GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so the text is terminated even when the driver reports no log.
        std::vector<char> log(static_cast<std::size_t>(std::max(1, length)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        engine::Log::Error("Shader '{}': the {} stage does not compile: {}", name,
                           stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

std::string ShaderProgram::Header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                : "#version 330 core\n";
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                          std::string_view defines) {
    std::ostringstream prefix;
    // GLSL wants the version line first, so the defines follow it; "SMOOTH LIT" becomes two
    // #define lines.
    prefix << Header(!epoxy_is_desktop_gl());
    std::istringstream words{std::string(defines)};
    for (std::string word; words >> word;) prefix << "#define " << word << "\n";
    // Both stages compile before either is checked, so one Build logs the errors of both.
    GLuint vs = Compile(GL_VERTEX_SHADER, prefix.str() + std::string(vertex), name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, prefix.str() + std::string(fragment), name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only flagged for deletion here; GL frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(1, length)));
        glGetProgramInfoLog(program, length, nullptr, log.data());
        engine::Log::Error("Shader '{}' does not link: {}", name, log.data());
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    // Locations belong to one program, so those of the old one must go.
    uniforms_.clear();
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

int ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    int location = program_ ? glGetUniformLocation(program_, name) : -1;
    // Stores misses too, so a name the program lacks is looked up once; glUniform calls ignore -1.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace fw::render
