/*
 * Turns relative asset paths into files, text, JSON or shared typed objects. Text and JSON are
 * read from disk on each call, while typed objects go through a loader chosen by type and are then
 * kept in a cache. The roots, the loaders and the cache are function-local statics, built on first
 * use and shared by the whole process without a lock of their own.
 */
#include "platform/resources.h"

#include "platform/log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fw::engine {
namespace {

std::vector<std::filesystem::path>& Roots() {
    static std::vector<std::filesystem::path> roots = [] {
        std::vector<std::filesystem::path> r;
        // An FW_ASSETS that is set but empty counts as unset.
        if (const char* env = std::getenv("FW_ASSETS"); env && *env) r.emplace_back(env);
#ifdef FW_ASSETS_DIR
        r.emplace_back(FW_ASSETS_DIR);
#endif
#ifdef FW_SOURCE_DIR
        r.emplace_back(std::filesystem::path(FW_SOURCE_DIR) / "assets");
#endif
        return r;
    }();
    return roots;
}

// The type is part of the key, so one path loaded as two types gives two separate entries.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    return cache;
}

bool IsSafeRelative(const std::string& path) {
    // Resource paths name files below the asset roots; absolute paths and ".." never leave them.
    std::filesystem::path p(path);
    if (p.is_absolute()) return false;
    // Compares whole path components: "a/../b" is refused, while a file named "a..b" passes.
    for (auto& part : p)
        if (part == "..") return false;
    return !path.empty();
}

}  // namespace

const std::vector<std::filesystem::path>& Resources::roots() {
    return Roots();
}
void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    Roots() = std::move(roots);
}

std::optional<std::filesystem::path> Resources::Locate(const std::string& path) {
    if (!IsSafeRelative(path)) return std::nullopt;
    for (auto& root : Roots()) {
        // With an error code the check does not throw for an unreadable folder; it yields false
        // and the next root is tried.
        std::error_code ec;
        auto full = root / path;
        if (std::filesystem::is_regular_file(full, ec)) return full;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto full = Locate(path);
    if (!full) {
        Log::Error("Resources: '{}' not found", path);
        return std::nullopt;
    }
    std::ifstream in(*full, std::ios::binary);
    if (!in) {
        Log::Error("Resources: cannot read '{}'", full->string());
        return std::nullopt;
    }
    std::ostringstream ss;
    // An empty file gives an empty string, not nullopt, so callers can tell it from a missing one.
    ss << in.rdbuf();
    return ss.str();
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error("Resources: malformed JSON in '{}' at byte {}: {}", path, e.byte, e.what());
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // Well-formed text the reader still refuses, such as a number beyond any double.
        Log::Error("Resources: unreadable JSON in '{}': {}", path, e.what());
        return std::nullopt;
    }
}

std::map<std::type_index, Resources::ErasedLoader>& Resources::loaders() {
    static std::map<std::type_index, ErasedLoader> l;
    return l;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& path) {
    auto key = std::make_pair(type, path);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto loader = loaders().find(type);
    if (loader == loaders().end()) {
        Log::Error("Resources: no loader for the type of '{}'", path);
        return nullptr;
    }
    auto obj = loader->second(path);
    // Only successes are remembered; a failed load runs the loader again next time.
    if (obj) cache.emplace(key, obj);
    return obj;
}

int Resources::UnloadUnused() {
    int freed = 0;
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 means the cache holds the last reference. If freeing one entry releases
        // another that the loop has already passed, that other one goes in the next call.
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

std::size_t Resources::cachedCount() {
    return Cache().size();
}

}  // namespace fw::engine
