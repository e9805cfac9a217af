/*
 * Holds the seven built-in looks of a track, with their colours, fog, light and scenery choices,
 * and finds them by name. MakePalettes fills the list once, on first use, and Palettes keeps it
 * for the rest of the run. Find and Names both read that one list, so a palette added there turns
 * up in both. The list does not change after it is built, which is what lets Find hand out plain
 * pointers into it.
 */
#include "content/track/track_palette.h"

#include <algorithm>

namespace fw::content {
namespace {

using engine::Color;

// Splits 0xRRGGBB into channels from 0 to 1: 0x3F7FD9 gives 63, 127 and 217 over 255, about 0.25,
// 0.50 and 0.85. Bits above the lowest 24 are ignored.
constexpr Color Hex(unsigned rgb) {
    return Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(rgb & 0xFF) / 255.0f);
}

// A field that a palette does not set keeps the default of TrackPalette, or the value of the
// palette it was copied from. The order of the push_back calls is the order Names reports.
std::vector<TrackPalette> MakePalettes() {
    std::vector<TrackPalette> all;

    // Pine and storm start as copies of this one, so a change here also reaches them wherever they
    // don't set the field again.
    TrackPalette snow;
    snow.name = "snow";
    snow.skyTop = Hex(0x3F7FD9);
    snow.skyHorizon = Hex(0xDCE9F6);
    snow.fog = Hex(0xDDE8F4);
    snow.fogStart = 140.0f;
    snow.fogEnd = 520.0f;
    snow.ambient = Hex(0x8C99B3);
    snow.light = Hex(0xFFF6EA);
    snow.lightIntensity = 1.0f;
    snow.lightElevation = 50.0f;
    snow.corridor = Hex(0xE4EBF5);
    snow.bank = Hex(0xD6E0EE);
    snow.hill = Hex(0xD3DEEC);
    snow.cliff = Hex(0x8E96A3);
    // AddTree takes a tree's shade modulo the length of this list, so lists may differ in length,
    // but adding a colour reshuffles which tree gets which.
    snow.foliage = {Hex(0x2A5640), Hex(0x336148), Hex(0x224A38)};
    snow.trunk = Hex(0x664530);
    // Besides the caps on near pines, this makes cabin roofs take the snow colour instead of
    // finish. Pines drawn in tiers get no cap.
    snow.snowCaps = true;
    snow.snow = Hex(0xF7FAFF);
    snow.pineShare = 1.0f;
    snow.rock = Hex(0x8A9099);
    snow.log = Hex(0x74513A);
    snow.ramp = Hex(0xD9532E);
    // Also colours the flags of odd marker poles. rampStripe reaches further still: marker poles,
    // arch posts, and the posts or bands of several landmarks use it.
    snow.rampStripe = Hex(0xF2F2F2);
    snow.plate = Hex(0x2F7BD9);
    snow.plateAlt = Hex(0xF2C230);
    snow.finish = Hex(0xE23B3B);
    snow.coin = Hex(0xFFC81E);
    snow.lane = Hex(0xCFDAEC);
    snow.laneLine = Hex(0x3C6FD2);
    snow.trackside = TrackPalette::Trackside::Flags;
    snow.rut = Hex(0xAFC0D8);
    snow.edge = Hex(0xB3C2DA);
    snow.hollow = Hex(0x8FA6CF);
    snow.banner = Hex(0xE23B3B);
    snow.bannerAlt = Hex(0x2F7BD9);
    all.push_back(snow);

    // Copied after snow is complete. What is not set below stays as in snow: light, trunk, rock,
    // log, plates, finish, coin and more.
    TrackPalette pine = snow;
    pine.name = "pine";
    pine.skyTop = Hex(0x6E9FCF);
    pine.skyHorizon = Hex(0xD6E4EC);
    pine.fog = Hex(0xC9D8DF);
    pine.fogStart = 110.0f;
    pine.fogEnd = 440.0f;
    pine.ambient = Hex(0x7F8F99);
    pine.corridor = Hex(0xDDE6EC);
    pine.bank = Hex(0xC9D6DA);
    pine.hill = Hex(0x9FB3A6);
    pine.cliff = Hex(0x7C8378);
    pine.foliage = {Hex(0x1E4A2E), Hex(0x285A36), Hex(0x183E28), Hex(0x2F6440)};
    pine.snowCaps = false;
    pine.ramp = Hex(0xE0702A);
    pine.lane = Hex(0xAAB9BF);
    pine.laneLine = Hex(0xC9472F);
    pine.trackside = TrackPalette::Trackside::Boards;
    pine.rut = Hex(0xA6B4B4);
    pine.edge = Hex(0x9EB0A8);
    pine.hollow = Hex(0x6F877C);
    pine.hill = Hex(0x8FA796);
    // Draws near pines as three cones instead of two; far pines keep their single cone.
    pine.treeStyle = TrackPalette::TreeStyle::Tiers;
    pine.banner = Hex(0xE0702A);
    pine.bannerAlt = Hex(0x2E5E3E);
    all.push_back(pine);

    // Starts from the defaults of TrackPalette, not from snow, so nothing set for snow carries
    // over.
    TrackPalette autumn;
    autumn.name = "autumn";
    autumn.skyTop = Hex(0x7AA6D8);
    autumn.skyHorizon = Hex(0xF1E2C6);
    autumn.fog = Hex(0xE8D9BE);
    autumn.fogStart = 120.0f;
    autumn.fogEnd = 460.0f;
    autumn.ambient = Hex(0x9A8C78);
    autumn.light = Hex(0xFFEBC8);
    autumn.lightIntensity = 1.05f;
    autumn.lightElevation = 38.0f;
    autumn.lightAzimuth = -45.0f;
    autumn.corridor = Hex(0xC9A46E);
    autumn.bank = Hex(0xB8843F);
    autumn.hill = Hex(0x9C7A3C);
    autumn.cliff = Hex(0x7A6A5A);
    // With five colours, a tree of shade 7 takes index 2, the third one.
    autumn.foliage = {Hex(0xD9622B), Hex(0xE8A33A), Hex(0xB83A26), Hex(0xC98F2E), Hex(0x6F7A2E)};
    autumn.trunk = Hex(0x5A3E2B);
    autumn.snowCaps = false;
    autumn.snow = Hex(0xFFFFFF);
    autumn.pineShare = 0.3f;
    autumn.rock = Hex(0x8B8378);
    autumn.log = Hex(0x6B4A32);
    autumn.ramp = Hex(0x3E7BC4);
    autumn.rampStripe = Hex(0xF5F0E0);
    autumn.plate = Hex(0x3E7BC4);
    autumn.plateAlt = Hex(0xF5F0E0);
    autumn.finish = Hex(0x2F9E5B);
    autumn.coin = Hex(0xFFD23A);
    autumn.lane = Hex(0x9C6C40);
    autumn.laneLine = Hex(0x2F7FB8);
    autumn.trackside = TrackPalette::Trackside::Fences;
    autumn.rut = Hex(0x86603A);
    autumn.edge = Hex(0xD2692E);
    autumn.hollow = Hex(0x74502C);
    autumn.relief = 1.4f;
    autumn.drift = 0.07f;
    autumn.banner = Hex(0x3E7BC4);
    autumn.bannerAlt = Hex(0xF5F0E0);
    all.push_back(autumn);

    TrackPalette dusk;
    dusk.name = "dusk";
    dusk.skyTop = Hex(0x2E2A5C);
    dusk.skyHorizon = Hex(0xF08A5D);
    dusk.fog = Hex(0xB07A86);
    dusk.fogStart = 90.0f;
    dusk.fogEnd = 400.0f;
    dusk.ambient = Hex(0x85749C);
    dusk.light = Hex(0xFFB07A);
    dusk.lightIntensity = 1.0f;
    dusk.lightElevation = 22.0f;
    dusk.lightAzimuth = 20.0f;
    dusk.corridor = Hex(0xC9B8D6);
    dusk.bank = Hex(0xA99BC0);
    dusk.hill = Hex(0x8A7DA3);
    dusk.cliff = Hex(0x5E5670);
    dusk.foliage = {Hex(0x1F2F3A), Hex(0x263846), Hex(0x1A2630)};
    dusk.trunk = Hex(0x3A2A2A);
    dusk.snowCaps = true;
    dusk.snow = Hex(0xD9C6E0);
    dusk.pineShare = 1.0f;
    dusk.rock = Hex(0x6C6478);
    dusk.log = Hex(0x4E3A34);
    dusk.ramp = Hex(0xF2B33D);
    // Dark on a bright ramp, the reverse of snow. Marker poles and arch posts turn dark with it.
    dusk.rampStripe = Hex(0x2E2A5C);
    dusk.plate = Hex(0xF2B33D);
    dusk.plateAlt = Hex(0x5CC8D9);
    dusk.finish = Hex(0xF25C5C);
    dusk.coin = Hex(0xFFD84A);
    dusk.lane = Hex(0xA08BBB);
    dusk.laneLine = Hex(0xFFCF6A);
    dusk.trackside = TrackPalette::Trackside::Banners;
    dusk.rut = Hex(0x9583B0);
    dusk.edge = Hex(0xE0A088);
    dusk.hollow = Hex(0x5F5088);
    dusk.relief = 1.6f;
    dusk.banner = Hex(0xF2B33D);
    dusk.bannerAlt = Hex(0x5CC8D9);
    all.push_back(dusk);

    TrackPalette meadow;
    meadow.name = "meadow";
    meadow.skyTop = Hex(0x4C8EE0);
    meadow.skyHorizon = Hex(0xCFE6F5);
    meadow.fog = Hex(0xCBE0E8);
    meadow.fogStart = 150.0f;
    meadow.fogEnd = 540.0f;
    meadow.ambient = Hex(0x84957A);
    meadow.light = Hex(0xFFF8E0);
    meadow.lightIntensity = 1.05f;
    meadow.lightElevation = 58.0f;
    meadow.corridor = Hex(0xB59B6E);
    meadow.bank = Hex(0x78A84A);
    meadow.hill = Hex(0x5F9140);
    meadow.cliff = Hex(0x7F7F72);
    meadow.foliage = {Hex(0x3F8A3A), Hex(0x52A043), Hex(0x2E6E32), Hex(0x6DB04A)};
    meadow.trunk = Hex(0x6A4A30);
    meadow.snowCaps = false;
    meadow.snow = Hex(0xFFFFFF);
    meadow.pineShare = 0.5f;
    meadow.rock = Hex(0x8F8F86);
    meadow.log = Hex(0x7A5536);
    meadow.ramp = Hex(0xE04A3A);
    meadow.rampStripe = Hex(0xFFFFFF);
    meadow.plate = Hex(0xE04A3A);
    meadow.plateAlt = Hex(0xFFFFFF);
    meadow.finish = Hex(0x2F6FD6);
    meadow.coin = Hex(0xFFCC22);
    meadow.lane = Hex(0x957650);
    meadow.laneLine = Hex(0xF7F5EC);
    meadow.trackside = TrackPalette::Trackside::Flags;
    meadow.rut = Hex(0x7F6845);
    meadow.edge = Hex(0x9CC85C);
    meadow.hollow = Hex(0x3F6E2E);
    meadow.drift = 0.08f;
    // Narrows pines to 0.72 of their crown radius and turns the other trees into poplars.
    meadow.treeStyle = TrackPalette::TreeStyle::Slender;
    meadow.banner = Hex(0xE04A3A);
    meadow.bannerAlt = Hex(0xFFFFFF);
    all.push_back(meadow);

    TrackPalette night;
    night.name = "night";
    night.skyTop = Hex(0x0B1026);
    night.skyHorizon = Hex(0x2C3E66);
    night.fog = Hex(0x22304F);
    night.fogStart = 70.0f;
    night.fogEnd = 330.0f;
    night.ambient = Hex(0x4A5C88);
    night.light = Hex(0xB8CCFF);
    night.lightIntensity = 0.75f;
    night.lightElevation = 40.0f;
    night.lightAzimuth = 60.0f;
    night.corridor = Hex(0xAFC0E0);
    night.bank = Hex(0x8497BD);
    night.hill = Hex(0x6A7CA3);
    night.cliff = Hex(0x48506A);
    night.foliage = {Hex(0x142A2E), Hex(0x1A3438), Hex(0x102226)};
    night.trunk = Hex(0x2E2422);
    night.snowCaps = true;
    night.snow = Hex(0xC8D6F0);
    night.pineShare = 1.0f;
    night.rock = Hex(0x5A6278);
    night.log = Hex(0x3E302A);
    night.ramp = Hex(0x39D0E0);
    night.rampStripe = Hex(0xFFFFFF);
    night.plate = Hex(0x39D0E0);
    night.plateAlt = Hex(0xFF7AD9);
    night.finish = Hex(0xFFD84A);
    night.coin = Hex(0xFFE066);
    night.lane = Hex(0x8093BD);
    night.laneLine = Hex(0xA8F0FF);
    night.trackside = TrackPalette::Trackside::Banners;
    night.rut = Hex(0x7487B0);
    night.edge = Hex(0x6B7FAA);
    night.hollow = Hex(0x33426A);
    night.relief = 1.5f;
    night.treeStyle = TrackPalette::TreeStyle::Slender;
    night.banner = Hex(0x39D0E0);
    night.bannerAlt = Hex(0xFF7AD9);
    // Makes cabin windows take lampLight instead of a darkened cliff colour. Lamp landmarks use
    // lampLight whether or not this is set.
    night.lamps = true;
    night.lampLight = Hex(0xFFD98A);
    all.push_back(night);

    // A storm over the snow: grey sky, fog close by, flat light, the sky flashing now and then.
    // Its trees are counted and drawn like the snow's, so a track can change between the two.
    TrackPalette storm = snow;
    // Trunk, snowCaps, pineShare, rock, log, plates and coin are not set below and stay as in
    // snow.
    storm.name = "storm";
    storm.skyTop = Hex(0x4A525F);
    storm.skyHorizon = Hex(0xA3AAB3);
    storm.fog = Hex(0x959DA7);
    storm.fogStart = 45.0f;
    storm.fogEnd = 260.0f;
    storm.ambient = Hex(0x7A838F);
    storm.light = Hex(0xD8DEE8);
    storm.lightIntensity = 0.75f;
    storm.lightElevation = 62.0f;
    storm.lightAzimuth = 15.0f;
    storm.corridor = Hex(0xCCD2DA);
    storm.bank = Hex(0xB7BFC9);
    storm.hill = Hex(0xA9B1BB);
    storm.cliff = Hex(0x5F6670);
    storm.lane = Hex(0xA2ABB8);
    storm.laneLine = Hex(0xC99A3A);
    storm.trackside = TrackPalette::Trackside::Flags;
    storm.rut = Hex(0x949EAB);
    storm.edge = Hex(0x8A94A2);
    storm.hollow = Hex(0x6A7482);
    storm.relief = 1.8f;
    storm.drift = 0.08f;
    // Keep as many colours here as snow has: with three in both, a tree's shade picks the same
    // position in either list when a track changes between them.
    storm.foliage = {Hex(0x23322E), Hex(0x2A3A35), Hex(0x1C2926)};
    storm.snow = Hex(0xE6EBF0);
    storm.treeStyle = TrackPalette::TreeStyle::Slender;
    storm.ramp = Hex(0xF2C230);
    storm.rampStripe = Hex(0x2B2B2B);
    storm.finish = Hex(0xF2C230);
    storm.banner = Hex(0xF2C230);
    storm.bannerAlt = Hex(0x2B2B2B);
    storm.flashes = true;
    all.push_back(storm);

    return all;
}

// The static is built on the first call, so it does not depend on the order in which other files'
// statics start up. C++ guarantees that it is built once even if threads call together.
const std::vector<TrackPalette>& Palettes() {
    static const std::vector<TrackPalette> palettes = MakePalettes();
    return palettes;
}

}  // namespace

// Compares names exactly, including case, and returns null for an unknown one. The pointer leads
// into the static list, so the caller must not delete it, and a TrackMeshes may keep referring to
// the palette.
const TrackPalette* TrackPalette::Find(std::string_view name) {
    const auto& all = Palettes();
    auto it =
        std::find_if(all.begin(), all.end(), [&](const TrackPalette& p) { return p.name == name; });
    return it == all.end() ? nullptr : &*it;
}

// Copies the names once, in the order of the list, from snow to storm. Each of them is found by
// Find.
const std::vector<std::string>& TrackPalette::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& p : Palettes()) n.push_back(p.name);
        return n;
    }();
    return names;
}

}  // namespace fw::content
