/*
 * Reads a track's JSON file into a description, field by field, on top of the defaults the
 * description starts with. A small reader wraps each JSON object, checks type and range, and logs
 * problems under the field's full path. A bad field costs only itself: it keeps its default or is
 * clamped, and reading goes on. Only an unreadable file or a root that is not an object ends
 * early, with little more than the names filled in. Some fields depend on others read before them,
 * so the order of reading matters.
 */
#include "content/track/track_description.h"

#include "content/track/track_palette.h"
#include "platform/log.h"
#include "platform/resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

namespace fw::content {
namespace {

using engine::Log;
using nlohmann::json;

// Reads the fields of one JSON object, naming the file and the field's full path in every error
// and leaving the caller's default in place whenever a value cannot be used.
class FieldReader {
public:
    // The object and the file name are held by reference and must outlive the reader; only the
    // prefix is its own.
    FieldReader(const json& object, const std::string& file, std::string prefix = {})
        : object_(object), file_(file), prefix_(std::move(prefix)) {}

    // Joins nested names with dots, so that fixedStep inside tuning is reported as
    // tuning.fixedStep.
    std::string Path(std::string_view key) const {
        return prefix_.empty() ? std::string(key) : prefix_ + "." + std::string(key);
    }
    // Returns a pointer into the JSON object, or null when the key is absent. Absence is logged
    // only for a required field, and the fallback is just text for that message; the caller's
    // variable is what really holds the default.
    const json* Get(std::string_view key, bool required, std::string_view fallback) const {
        auto it = object_.find(key);
        if (it == object_.end()) {
            if (required)
                Log::Error("[Track] {}: field '{}' is missing; using {}", file_, Path(key),
                           fallback);
            return nullptr;
        }
        return &*it;
    }

    // The variable is both default and result: it is left alone when the field is absent or not a
    // number, and otherwise receives the value clamped to the limits. A fog of 5 with limits 0.3
    // to 2 is logged and becomes 2. The default itself is not checked against the limits.
    void Number(std::string_view key, float& out, float min, float max, bool required = false) {
        const json* v = Get(key, required, fmt::format("{}", out));
        if (!v) return;
        if (!v->is_number()) {
            Log::Error("[Track] {}: field '{}' must be a number; using {}", file_, Path(key), out);
            return;
        }
        // Compared as a double, so the limits are tested against the value in the file before it
        // is narrowed.
        double d = v->get<double>();
        float clamped = static_cast<float>(std::clamp(d, double(min), double(max)));
        if (d < min || d > max)
            Log::Error("[Track] {}: field '{}' is {}, outside {} .. {}; using {}", file_, Path(key),
                       d, min, max, clamped);
        out = clamped;
    }

    void Integer(std::string_view key, int& out, int min, int max, bool required = false) {
        // Goes through 64 bits so that a huge number is clamped instead of wrapping: 5000000000
        // rocks become 60.
        std::int64_t wide = out;
        if (ReadInteger(key, wide, min, max, required)) out = static_cast<int>(wide);
    }
    void Unsigned(std::string_view key, std::uint32_t& out, bool required = false) {
        std::int64_t wide = out;
        // The full 32-bit range is allowed, and a negative number becomes 0 with an error line.
        if (ReadInteger(key, wide, 0, std::numeric_limits<std::uint32_t>::max(), required))
            out = static_cast<std::uint32_t>(wide);
    }

    void Bool(std::string_view key, bool& out, bool required = false) {
        const json* v = Get(key, required, out ? "true" : "false");
        if (!v) return;
        if (!v->is_boolean()) {
            Log::Error("[Track] {}: field '{}' must be true or false; using {}", file_, Path(key),
                       out);
            return;
        }
        out = v->get<bool>();
    }

    // A string, or nothing when it is absent or not a string (logged).
    std::optional<std::string> String(std::string_view key, std::string_view fallback,
                                      bool required = false) {
        // The fallback appears only in the messages; the caller gets nothing back and has to keep
        // its own default.
        const json* v = Get(key, required, fmt::format("\"{}\"", fallback));
        if (!v) return std::nullopt;
        if (!v->is_string()) {
            Log::Error("[Track] {}: field '{}' must be a text; using \"{}\"", file_, Path(key),
                       fallback);
            return std::nullopt;
        }
        return v->get<std::string>();
    }

    // A nested object, or nothing when it is absent or not an object (logged).
    std::optional<FieldReader> Object(std::string_view key, bool required = false) const {
        const json* v = Get(key, required, "the defaults");
        if (!v) return std::nullopt;
        if (!v->is_object()) {
            Log::Error("[Track] {}: field '{}' must be an object; using the defaults", file_,
                       Path(key));
            return std::nullopt;
        }
        // The nested reader points into the same JSON document and extends the path, so errors
        // inside it still name the whole way down.
        return FieldReader(*v, file_, Path(key));
    }

    // Lets a caller choose between the short and the long form of a field without logging an error
    // for the form not used.
    bool IsNumber(std::string_view key) const {
        auto it = object_.find(key);
        return it != object_.end() && it->is_number();
    }

    // Fields nobody reads are most likely misspelt: say so instead of ignoring them silently.
    void WarnUnknown(std::initializer_list<std::string_view> known) const {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            // Only the names directly in this object are compared; each nested object needs a list
            // of its own.
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                Log::Warning("[Track] {}: unknown field '{}' is ignored", file_, Path(it.key()));
        }
    }

    const std::string& file() const { return file_; }

private:
    // Returns true when out was written, which includes a clamped value, and false when the field
    // was absent or of the wrong type.
    bool ReadInteger(std::string_view key, std::int64_t& out, std::int64_t min, std::int64_t max,
                     bool required) {
        const json* v = Get(key, required, fmt::format("{}", out));
        if (!v) return false;
        // The JSON library keeps 3.0 as a floating-point number, so it is refused here even though
        // its value is whole.
        if (!v->is_number_integer()) {
            Log::Error("[Track] {}: field '{}' must be a whole number; using {}", file_, Path(key),
                       out);
            return false;
        }
        // An unsigned value above the signed 64-bit maximum is cut to that maximum first. A plain
        // cast would turn it negative, and the clamp would then pick the lower limit instead of
        // the upper one.
        std::int64_t value =
            v->is_number_unsigned()
                ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                      v->get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()))
                : v->get<std::int64_t>();
        std::int64_t clamped = std::clamp(value, min, max);
        if (clamped != value)
            Log::Error("[Track] {}: field '{}' is {}, outside {} .. {}; using {}", file_, Path(key),
                       value, min, max, clamped);
        out = clamped;
        return true;
    }

    const json& object_;
    const std::string& file_;
    std::string prefix_;
};

// Limits of what the generator can build: generous around the shipped tracks, which stay within
// 700 .. 1,500 m and corridors of 30 .. 60 m.
constexpr float kMinLength = 100.0f;
// Lengths beyond these limits are clamped with an error line, not refused.
constexpr float kMaxLength = 3000.0f;
constexpr float kMinWidth = 30.0f;
constexpr float kMaxWidth = 60.0f;

// One of the names, or the fallback with an error line.
void Choice(FieldReader& r, std::string_view key, std::string& out,
            std::initializer_list<std::string_view> names, const std::string& file) {
    auto value = r.String(key, "");
    if (!value) return;
    // The comparison is exact and minds the case, so "Flags" does not match "flags".
    if (std::find(names.begin(), names.end(), *value) != names.end()) {
        out = *value;
        return;
    }
    Log::Error("[Track] {}: field '{}' names no such kind (\"{}\"); using the palette's", file,
               r.Path(key), *value);
}

// "#rrggbb", or nothing with an error line.
std::optional<engine::Color> HexColour(FieldReader& r, std::string_view key,
                                       const std::string& file) {
    auto text = r.String(key, "");
    if (!text) return std::nullopt;
    // Lets through exactly a # and six hex digits, so the conversion below cannot throw and the
    // value fits in 24 bits.
    const bool hex = text->size() == 7 && (*text)[0] == '#' &&
                     std::all_of(text->begin() + 1, text->end(), [](char c) {
                         // The cast is needed because isxdigit is undefined for negative values,
                         // which a plain char can hold for bytes outside ASCII.
                         return std::isxdigit(static_cast<unsigned char>(c));
                     });
    if (!hex) {
        Log::Error("[Track] {}: field '{}' must be a colour \"#rrggbb\" (\"{}\"); the palette's",
                   file, r.Path(key), *text);
        return std::nullopt;
    }
    // For "#ff8000" the number is 0xFF8000: red 255 / 255 = 1, green 128 / 255, about 0.5, and
    // blue 0.
    const unsigned rgb = static_cast<unsigned>(std::stoul(text->substr(1), nullptr, 16));
    return engine::Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(rgb & 0xFF) / 255.0f);
}

// A tint of the look, { "tint": "#rrggbb", "amount": 0 .. 1 } under key: set only with a colour.
void LookTint(FieldReader& r, std::string_view key, const std::string& file, bool& set,
              engine::Color& tint, float& amount) {
    auto object = r.Object(key);
    if (!object) return;
    object->WarnUnknown({"tint", "amount"});
    // The amount is read only once the colour is good, and is then required. A missing or
    // malformed tint leaves the flag, the colour and the amount as they were.
    if (auto colour = HexColour(*object, "tint", file)) {
        set = true;
        tint = *colour;
        object->Number("amount", amount, 0.0f, 1.0f, true);
    }
}

// Fills the optional overrides of the palette's look. The flags record which of them the track
// really set, so a colour without its flag is not to be taken as a choice.
void ReadLook(FieldReader& r, const std::string& file, TrackLook& look) {
    r.WarnUnknown({"trees", "forest", "trackside", "sun", "fog", "sky", "ground", "lines"});
    Choice(r, "trees", look.trees, {"cones", "tiers", "slender"}, file);
    r.Number("forest", look.forest, 0.0f, 1.0f);
    Choice(r, "trackside", look.trackside, {"boards", "flags", "fences", "banners"}, file);
    if (auto sun = r.Object("sun")) {
        sun->WarnUnknown({"azimuth", "elevation", "colour"});
        // Set as soon as the object exists, even if an angle in it is missing; such an angle is
        // logged and keeps its default. The sun's colour has a flag of its own, since it may be
        // left out.
        look.sunSet = true;
        sun->Number("azimuth", look.sunAzimuth, -180.0f, 180.0f, true);
        sun->Number("elevation", look.sunElevation, 5.0f, 85.0f, true);
        if (auto colour = HexColour(*sun, "colour", file)) {
            look.sunColoured = true;
            look.sunColour = *colour;
        }
    }
    r.Number("fog", look.fog, 0.3f, 2.0f);
    LookTint(r, "sky", file, look.tinted, look.skyTint, look.skyTintAmount);
    LookTint(r, "ground", file, look.groundTinted, look.groundTint, look.groundTintAmount);
    if (auto lines = HexColour(r, "lines", file)) {
        look.linesColoured = true;
        look.lines = *lines;
    }
}

}  // namespace

// Always returns a description. When the file cannot be read it holds the scene and file names
// over the defaults, and the error is already logged.
TrackDescription TrackDescription::Load(const std::string& sceneName) {
    const std::string file = FileFor(sceneName);
    auto root = engine::Resources::LoadJson(file);
    if (!root) {
        Log::Error("[Track] {}: cannot be read; the track '{}' is empty", file, sceneName);
        TrackDescription empty;
        empty.sceneName = sceneName;
        empty.file = file;
        return empty;
    }
    return Parse(*root, sceneName, file);
}

// Works on JSON already loaded, with the file name used only for messages and kept in the result.
// The names are stored before the first check, so even a refused root gives a description that
// says where it came from.
TrackDescription TrackDescription::Parse(const nlohmann::json& root, const std::string& sceneName,
                                         const std::string& file) {
    TrackDescription desc;
    desc.sceneName = sceneName;
    desc.file = file;
    if (!root.is_object()) {
        Log::Error("[Track] {}: the file must hold one object of fields; the track '{}' is empty",
                   file, sceneName);
        return desc;
    }
    // Set before any field is read: a valid description may still hold defaults and clamped
    // values.
    desc.valid = true;
    FieldReader r(root, desc.file);
    // A new field has to be added to this list as well as read below, or every track using it gets
    // a warning.
    r.WarnUnknown({"bonusTrack", "seed", "length", "slope", "width", "curves", "bankHeight",
                   "trees", "rocks", "logs", "ramps", "rockShake", "coins", "finish", "palette",
                   "landmarks", "look", "tuning", "paths"});

    r.Bool("bonusTrack", desc.isBonusTrack);
    r.Unsigned("seed", desc.seed, true);
    r.Number("length", desc.length, kMinLength, kMaxLength, true);
    r.Number("slope", desc.slope, 2.0f, 35.0f, true);

    // Takes either one number, for a corridor of constant width, or an object with min and max. An
    // absent field ends up in the second branch, which reports it as missing.
    if (r.IsNumber("width")) {
        r.Number("width", desc.widthMin, kMinWidth, kMaxWidth);
        desc.widthMax = desc.widthMin;
    } else if (auto w = r.Object("width", true)) {
        w->WarnUnknown({"min", "max"});
        w->Number("min", desc.widthMin, kMinWidth, kMaxWidth, true);
        w->Number("max", desc.widthMax, kMinWidth, kMaxWidth, true);
        // Both ends are already within the limits, but may be in the wrong order. With min 50 and
        // max 40, both become 40.
        if (desc.widthMin > desc.widthMax) {
            Log::Error(
                "[Track] {}: field 'width.min' ({}) is above 'width.max' ({}); using {} "
                "for both",
                file, desc.widthMin, desc.widthMax, desc.widthMax);
            desc.widthMin = desc.widthMax;
        }
    }

    if (auto c = r.Object("curves", true)) {
        c->WarnUnknown({"amplitude", "wavelength"});
        c->Number("amplitude", desc.curveAmplitude, 0.0f, 80.0f, true);
        // The wavelength is demanded only when there are curves, so the amplitude has to be read
        // first. The lower limit also keeps the centre line from dividing by zero.
        c->Number("wavelength", desc.curveWavelength, 150.0f, 1500.0f, desc.curveAmplitude > 0.0f);
    }
    r.Number("bankHeight", desc.bankHeight, 2.0f, 30.0f);

    if (auto t = r.Object("trees")) {
        t->WarnUnknown({"density", "inCorridor"});
        // At 0 the forest placer plants neither the lining row nor the forest; it divides by the
        // square root of this value only above 0.
        t->Number("density", desc.treeDensity, 0.0f, 2.0f);
        t->Integer("inCorridor", desc.treesInCorridor, 0, 40);
    }
    r.Integer("rocks", desc.rocks, 0, 60);
    r.Integer("logs", desc.logs, 0, 30);
    // A plain number sets just the count and leaves the ramp height at its default. Unlike the
    // width, the field may be absent without an error.
    if (r.IsNumber("ramps")) {
        r.Integer("ramps", desc.ramps, 0, 20);
    } else if (auto ramps = r.Object("ramps")) {
        ramps->WarnUnknown({"count", "height"});
        ramps->Integer("count", desc.ramps, 0, 20);
        ramps->Number("height", desc.rampHeight, 0.5f, 4.0f);
    }
    r.Integer("rockShake", desc.rockShakeZones, 0, 10);
    r.Integer("coins", desc.coinGroups, 0, 40);

    // The default depends on the kind of track, so this has to follow the reading of bonusTrack
    // and come before the finish object, which may override it.
    desc.finishPlates = !desc.isBonusTrack;
    if (auto f = r.Object("finish")) {
        f->WarnUnknown({"plates", "plateBase", "plateStep"});
        f->Bool("plates", desc.finishPlates);
        f->Integer("plateBase", desc.plateBase, 1, 100000);
        f->Integer("plateStep", desc.plateStep, 0, 100000);
    }

    if (auto name = r.String("palette", desc.palette, true)) {
        // The lookup serves only as a test that the palette exists; the name is what gets stored,
        // and an unknown one leaves the default in place.
        if (TrackPalette::Find(*name)) {
            desc.palette = *name;
        } else {
            Log::Error("[Track] {}: field 'palette' names no palette (\"{}\"); using \"{}\"", file,
                       *name, desc.palette);
        }
    }

    if (auto l = r.Object("landmarks")) {
        l->WarnUnknown({"pylons", "cabins", "bridges", "outcrops"});
        // Counts whole lines of towers, not single towers; the landmark placer works out how many
        // stand in each from the track's length.
        l->Integer("pylons", desc.landmarks.pylons, 0, 2);
        l->Integer("cabins", desc.landmarks.cabins, 0, 12);
        l->Integer("bridges", desc.landmarks.bridges, 0, 3);
        l->Integer("outcrops", desc.landmarks.outcrops, 0, 20);
    }

    // The nested reader carries the path, so an error in the sun's angle is reported as
    // look.sun.azimuth.
    if (auto look = r.Object("look")) ReadLook(*look, file, desc.look);

    if (auto t = r.Object("tuning")) {
        t->WarnUnknown({"velocityLimit", "velocityDangerMagnitude", "finishType", "fixedStep"});
        t->Number("velocityLimit", desc.tuning.velocityLimit, 1.0f, 200.0f);
        t->Number("velocityDangerMagnitude", desc.tuning.velocityDangerMagnitude, 0.0f, 200.0f);
        t->Number("fixedStep", desc.tuning.fixedStep, 0.002f, 0.1f);
        // An absent type passes without a message, and an unknown name is logged and assigns
        // nothing, so in both cases the description's initial value stands.
        if (auto type = t->String("finishType", "FinishZone")) {
            if (*type == "FinishZone") {
                desc.tuning.finishType = TrackFinishType::FinishZone;
            } else if (*type == "BonusRuler") {
                desc.tuning.finishType = TrackFinishType::BonusRuler;
            } else {
                Log::Error(
                    "[Track] {}: field 'tuning.finishType' must be \"FinishZone\" or "
                    "\"BonusRuler\" (\"{}\"); using \"FinishZone\"",
                    file, *type);
            }
        }
    }
    if (auto p = r.Object("paths")) {
        p->WarnUnknown({"spawnRatio", "spawnRatioAndroid", "finishDistance", "skipFirstAmount"});
        // The two ratios are read independently: setting one does not change the other.
        p->Number("spawnRatio", desc.paths.spawnRatio, 0.0f, 1.0f);
        p->Number("spawnRatioAndroid", desc.paths.spawnRatioAndroid, 0.0f, 1.0f);
        p->Number("finishDistance", desc.paths.finishDistance, 0.0f, 3000.0f);
        p->Integer("skipFirstAmount", desc.paths.skipFirstAmount, 0, 1000);
    }
    return desc;
}

}  // namespace fw::content
