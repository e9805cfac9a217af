#pragma once
// Data files by path below assets/: the build's generated assets first, then the source tree's.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace fw::engine {

class Resources {
public:
    // The folders searched, in order. Defaults: $FW_ASSETS, the build's assets, the source assets.
    static const std::vector<std::filesystem::path>& roots();
    static void SetRoots(std::vector<std::filesystem::path> roots);
    // Full path of a resource, if some root has it.
    static std::optional<std::filesystem::path> Locate(const std::string& path);
    static bool Exists(const std::string& path) { return Locate(path).has_value(); }

    // Whole text of a file; nothing (and an error line) when it is missing or unreadable.
    static std::optional<std::string> LoadText(const std::string& path);
    // Parsed JSON; nothing (and an error line naming the file and position) when malformed.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);

    // Typed, cached resources: a loader per type turns a path into a shared object.
    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;
    template <typename T>
    static void RegisterLoader(Loader<T> loader) {
        loaders()[std::type_index(typeid(T))] = [loader](const std::string& p) {
            return std::static_pointer_cast<void>(loader(p));
        };
    }
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }
    // Drops cached resources that nobody else holds; returns how many were freed.
    static int UnloadUnused();
    static std::size_t cachedCount();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::string&)>;
    static std::map<std::type_index, ErasedLoader>& loaders();
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);
};

}  // namespace fw::engine
