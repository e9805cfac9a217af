#pragma once
// A compiled and linked GLSL program. Sources are written in the part of GLSL that both
// "#version 330 core" and "#version 300 es" accept; only the header differs between the two.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fw::render {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // The version line (and precision for OpenGL ES) every source starts with.
    static std::string Header(bool gles);

    // Compiles both stages with the defines (one "#define NAME" line each, space separated), for
    // the kind of context that is current (OpenGL 3.3 core or OpenGL ES 3.0); false with the
    // compiler's log on failure.
    bool Build(std::string_view name, std::string_view vertex, std::string_view fragment,
               std::string_view defines = {});
    bool valid() const { return program_ != 0; }
    unsigned id() const { return program_; }
    void Use() const;
    // Location of a uniform, looked up once; -1 when the program has none of that name.
    int Uniform(const char* name);

private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace fw::render
