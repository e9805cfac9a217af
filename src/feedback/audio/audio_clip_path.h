#pragma once
// The names of the interface sounds: each is the resource name of a clip the sound tool makes
// (assets/sounds/<name>.wav), played through the global sound player.
namespace fw {

struct AudioClipPath {
    // Background music, looped.
    static constexpr const char* bgm = "bgm";
    // A burst of flying coins starts.
    static constexpr const char* showcoins = "showcoins";
    // A flying coin arrives.
    static constexpr const char* getcoins = "getcoins";
    // The player died.
    static constexpr const char* fail = "fail";
    // An upgrade was bought.
    static constexpr const char* upgrade = "upgrade";
};

}  // namespace fw
