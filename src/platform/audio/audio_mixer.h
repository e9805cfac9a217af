#pragma once
// A mixer: a tree of groups, each with a volume in decibels, and named exposed parameters that
// code sets and reads (SetFloat / GetFloat), as a commercial engine's mixer asset has. A source
// routed to a group is heard at the product of the gains from that group up to the master.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw::audio {

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    // Own volume in dB (0 = unchanged, -80 = silent).
    float volume() const { return volumeDb_; }
    void SetVolume(float db);
    // Linear gain of this group and all above it.
    float gain() const;
    // "Master/Music" for a group Music under Master.
    std::string path() const;

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0.0f;
};

class AudioMixer {
public:
    static constexpr float kSilenceDb = -80.0f;  // at or below: no sound at all
    static constexpr float kMaxDb = 20.0f;

    explicit AudioMixer(std::string name = "Mixer");

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
    // A group under parent (under the master when parent is null).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr);
    // Groups whose path contains subPath ("" matches all), in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(
        std::string_view subPath) const;

    // Exposes a group's volume under a parameter name; defaultDb is what ClearFloat returns to.
    void ExposeParameter(std::string parameter, std::shared_ptr<AudioMixerGroup> group,
                         float defaultDb = 0.0f);
    // Sets an exposed parameter (dB, clamped to -80..20); false, with a warning, when no
    // parameter has that name or the value is not a number.
    bool SetFloat(std::string_view parameter, float value);
    // Reads an exposed parameter; false when no parameter has that name.
    bool GetFloat(std::string_view parameter, float& value) const;
    // Returns the parameter to its default.
    bool ClearFloat(std::string_view parameter);

    static float DbToLinear(float db);
    // -80 for silence.
    static float LinearToDb(float gain);

private:
    struct Exposed {
        std::shared_ptr<AudioMixerGroup> group;
        float defaultDb;
    };
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, Exposed, std::less<>> exposed_;
};

}  // namespace fw::audio
