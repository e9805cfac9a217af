/*
 * Turns a type_index into readable text with the C++ ABI demangler, falling back to the raw name.
 */
#include "platform/ecs/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace fw::ecs {

std::string TypeName(std::type_index type) {
    int status = 0;
    // The demangler returns malloc'd memory, so its owner must release it with free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(std::type_index type) {
    std::string name = TypeName(type);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace fw::ecs
