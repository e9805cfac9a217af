/*
 * Assembles the audio objects of a track scene and wires them to controllers; nothing here plays a
 * clip directly. The constant Emitter rows hold the settings, AddEmitter turns a row into an
 * AudioSource, and DecorateTrackWithSound decides which object carries it. All those sources share
 * one mixer group, whose exposed parameter is also named to the AudioManager. The decorator relies
 * on the ride sphere already being in the scene, so it has to run after the player rig's.
 * MakeSoundPlayer is separate and touches no track.
 */
#include "content/feedback/track_sound.h"

#include "contracts/ride/i_track_sphere.h"
#include "feedback/audio/audio_mrg.h"
#include "feedback/haptics/taptic.h"
#include "feedback/track/ambient_audio_controller.h"
#include "feedback/track/audio_manager.h"
#include "feedback/track/blink_controller.h"
#include "feedback/track/enemy_audio_controller.h"
#include "feedback/track/finish_audio_controller.h"
#include "feedback/track/finish_plate_audio_controller.h"
#include "feedback/track/player_audio_controller.h"
#include "feedback/track/ramp_audio_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/transform.h"

#include <memory>

namespace fw::content {
namespace {

using audio::AudioClip;
using audio::AudioSource;
using engine::GameObject;

// One row of settings for an AudioSource. minDistance also selects between 2D and 3D, so a
// positional sound needs a value above zero.
struct Emitter {
    const char* clip;
    float volume;
    bool loop;
    float minDistance;  // metres; 0 for a plain 2D sound
    float maxDistance;
};

AudioSource* AddEmitter(GameObject* go, const Emitter& e,
                        const std::shared_ptr<audio::AudioMixerGroup>& group) {
    auto* s = go->AddComponent<AudioSource>();
    // Sources stay silent on waking, looping ones included, until something starts them; the wind
    // is the one exception and is switched back on by its caller.
    s->SetPlayOnAwake(false);
    s->SetClip(AudioClip::Load(e.clip));
    s->SetVolume(e.volume);
    s->SetLoop(e.loop);
    s->SetOutputAudioMixerGroup(group);
    // kGround, with 6 and 120, becomes fully spatial with those distances; kAmbient, with 0, skips
    // both calls and its maxDistance is never read.
    if (e.minDistance > 0.0f) {
        s->SetSpatialBlend(1.0f);
        s->SetDistances(e.minDistance, e.maxDistance);
    }
    return s;
}

// Gives the emitter an object of its own, so a controller can be attached beside that source
// alone, as the ramp's is. A null parent makes a root object.
AudioSource* EmitterObject(const char* name, GameObject* parent, const Emitter& e,
                           const std::shared_ptr<audio::AudioMixerGroup>& group) {
    GameObject* go =
        parent ? GameObject::Create(name, parent->transform()) : GameObject::Create(name);
    return AddEmitter(go, e, group);
}

// The ride sphere of the scene being built (the player rig's), or null on a track without one.
GameObject* FindRideSphere(engine::Scene& scene) {
    // Searches the roots of the given scene, since a scene under construction is not yet among the
    // loaded ones that a global search would cover.
    GameObject* found = nullptr;
    for (GameObject* root : scene.GetRootGameObjects()) {
        // The visitor returns true only while nothing is found, and the check after it leaves the
        // loop over the roots at the first hit.
        root->VisitHierarchy(true, [&](GameObject& go) {
            if (go.GetComponent<ITrackSphere>()) found = &go;
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

// The rider's sounds ride with the ride sphere, close to the chase camera.
constexpr Emitter kGround{"ground", 0.8f, true, 6.0f, 120.0f};
constexpr Emitter kAir{"air", 0.7f, true, 6.0f, 120.0f};
constexpr Emitter kLanding{"land", 0.9f, false, 6.0f, 120.0f};
constexpr Emitter kFall{"crash", 1.0f, false, 6.0f, 150.0f};
constexpr Emitter kKnock{"knock_default", 1.0f, false, 6.0f, 150.0f};
constexpr Emitter kRamp{"ramp", 0.8f, false, 6.0f, 120.0f};
// The mountain's wind is all around.
constexpr Emitter kAmbient{"ambient", 0.45f, true, 0.0f, 0.0f};
constexpr Emitter kThunder{"thunder_near", 0.9f, false, 0.0f, 0.0f};
// The finish is heard from the plates, where the camera is when the win screen comes.
constexpr Emitter kFinish{"finish", 0.9f, false, 40.0f, 500.0f};
constexpr Emitter kPlate{"plate", 1.0f, false, 25.0f, 400.0f};

// The thunder source and its controller share one object under the track's sound object. The
// source starts with the near clip, while the controller gets both the near and the far one.
void AddLightning(GameObject* sound, const std::shared_ptr<audio::AudioMixerGroup>& group) {
    GameObject* weather = GameObject::Create("Weather", sound->transform());
    auto* blink = weather->AddComponent<BlinkController>();
    blink->blinkSound = AddEmitter(weather, kThunder, group);
    blink->blinkClips = {AudioClip::Load("thunder_near"), AudioClip::Load("thunder_far")};
    blink->randomRangeDelay = {8.0f, 18.0f};
    blink->animationSpeed = 2.5f;
    // A bright stroke, a flicker and a softer second stroke, dying away.
    blink->blinkCurve = tween::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                                               {0.06f, 1.6f, 0.0f, 0.0f},
                                               {0.16f, 0.2f, 0.0f, 0.0f},
                                               {0.26f, 1.0f, 0.0f, 0.0f},
                                               {1.0f, 0.0f, 0.0f, 0.0f}});
}

}  // namespace

// Compares the exact lower-case name, so "night" gives true while "Night", an empty name or a new
// palette gives false until it is added here.
bool PaletteHasLightning(const std::string& paletteName) {
    return paletteName == "night" || paletteName == "dusk";
}

void DecorateTrackWithSound(engine::Scene& scene, const TrackLayout& layout,
                            TrackSceneObjects& track) {
    if (track.camera) track.camera->AddComponent<audio::AudioListener>();

    // The mixer is shared: the manager keeps it through its master field after this function's own
    // pointer is gone.
    auto mixer = std::make_shared<audio::AudioMixer>("Track");
    auto group = mixer->master();
    mixer->ExposeParameter(kTrackVolumeParameter, group);

    GameObject* sound = GameObject::Create("Sound", track.root ? track.root->transform() : nullptr);
    auto* manager = sound->AddComponent<AudioManager>();
    manager->master = mixer;
    // Must be the same name the parameter was exposed under above, hence the shared constant.
    manager->audioMixerVolumeKey = kTrackVolumeParameter;
    // Development builds name every vibration in the log.
    sound->AddComponent<Taptic>()->IsDebug = engine::Log::kDevelopment;
    AddEmitter(sound, kAmbient, group)->SetPlayOnAwake(true);
    sound->AddComponent<AmbientAudioController>();

    GameObject* sphere = FindRideSphere(scene);
    // Without a ride sphere the rider's emitters are still built, but under a root object that
    // follows nobody.
    GameObject* rider = GameObject::Create("RiderSound", sphere ? sphere->transform() : nullptr);
    auto* player = rider->AddComponent<PlayerAudioController>();
    player->groundAudioSource = EmitterObject("Ground", rider, kGround, group);
    player->bicycleAudioSource = EmitterObject("Air", rider, kAir, group);
    player->landingAudioSource = EmitterObject("Landing", rider, kLanding, group);
    player->fallAudioSource = EmitterObject("Fall", rider, kFall, group);
    // The ramp source is not handed to the player controller; its own controller sits on the same
    // object instead.
    EmitterObject("Ramp", rider, kRamp, group)->gameObject()->AddComponent<RampAudioController>();

    auto* knocks = rider->AddComponent<EnemyAudioController>();
    knocks->clips = {AudioClip::Load("knock"), AudioClip::Load("knock_smack"),
                     AudioClip::Load("knock_bonk"), AudioClip::Load("knock_clang")};
    knocks->defaultClip = AudioClip::Load("knock_default");
    // Both knock sources start from the same row, whose clip is also the controller's default
    // clip.
    knocks->sourceA = EmitterObject("KnockA", rider, kKnock, group);
    knocks->sourceB = EmitterObject("KnockB", rider, kKnock, group);

    // No finish line centre means neither the finish nor the plate sound, even if the track has
    // plates.
    if (track.finishLineCenter) {
        // With plates, this is the parent of the plate layouts, the same object that the finish
        // decorator gives the plate container. It requires that a track with plates has at least
        // one layout, and that the layout has a parent.
        GameObject* finish = track.plates.empty()
                                 ? track.finishLineCenter
                                 : track.plateLayouts[0]->transform()->parent()->gameObject();
        AddEmitter(track.finishLineCenter, kFinish, group);
        track.finishLineCenter->AddComponent<FinishAudioController>();
        // Without plates both sounds would land on the finish line object, so a child is made to
        // keep each controller alone with its own source.
        AddEmitter(finish == track.finishLineCenter
                       ? GameObject::Create("PlateSound", finish->transform())
                       : finish,
                   kPlate, group)
            ->gameObject()
            ->AddComponent<FinishPlateAudioController>();
    }

    if (PaletteHasLightning(layout.palette.name)) AddLightning(sound, group);
}

// Registered ahead of the player rig, the decorator would find no ride sphere and the rider's
// sounds would stay behind.
void RegisterTrackSound() {
    TrackSceneBuilder::AddDecorator(
        [](engine::Scene& scene, const TrackLayout& layout, TrackSceneObjects& track) {
            DecorateTrackWithSound(scene, layout, track);
        });
}

void MakeSoundPlayer() {
    GameObject* go = GameObject::Create("AudioMrg");
    go->AddComponent<AudioMrg>()->playBgmOnStart = true;
}

}  // namespace fw::content
