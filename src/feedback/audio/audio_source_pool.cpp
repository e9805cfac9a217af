/*
 * Lends out audio sources and takes them back by polling: a source counts as idle again once a
 * sweep finds it silent. Play sweeps first, then takes the longest-waiting idle source, and makes
 * a new object only when the queue yields none.
 */
#include "feedback/audio/audio_source_pool.h"

#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace fw {

void AudioSourcePool::Sweep() {
    const int frame = engine::Time::frameCount();
    // Later Plays in the same frame return here, so a source that falls silent after the sweep is
    // not reusable until a later frame's first Play.
    if (frame == lastCheckFrame) return;
    lastCheckFrame = frame;
    for (auto it = inuse.begin(); it != inuse.end();) {
        audio::AudioSource* source = it->Get();
        if (!source) {
            it = inuse.erase(it);  // destroyed with its object
        } else if (!source->isPlaying()) {
            audioSources.push_back(*it);
            it = inuse.erase(it);
        } else {
            ++it;
        }
    }
}

audio::AudioSource* AudioSourcePool::Play(std::shared_ptr<audio::AudioClip> clip, bool loop) {
    if (!clip) return nullptr;
    Sweep();
    audio::AudioSource* source = nullptr;
    // An idle source may have been destroyed while it waited; its reference reads null and the
    // loop passes on to the next.
    while (!source && !audioSources.empty()) {
        source = audioSources.front().Get();
        audioSources.pop_front();
    }
    if (!source) {
        engine::GameObject* go = parent ? engine::GameObject::Create("audio Source", parent.Get())
                                        : engine::GameObject::Create("audio Source");
        source = go->AddComponent<audio::AudioSource>();
        source->SetPlayOnAwake(false);
    }
    inuse.emplace_back(source);
    source->SetClip(std::move(clip));
    source->SetLoop(loop);
    source->Play();
    return source;
}

// A stopped source stays in the in-use list; a later sweep moves it to the idle queue.
void AudioSourcePool::Stop(const std::shared_ptr<audio::AudioClip>& clip) {
    for (const auto& ref : inuse)
        if (audio::AudioSource* s = ref.Get(); s && s->clip() == clip && s->isPlaying()) s->Stop();
}

bool AudioSourcePool::IsPlaying(const std::shared_ptr<audio::AudioClip>& clip) const {
    for (const auto& ref : inuse)
        if (audio::AudioSource* s = ref.Get(); s && s->clip() == clip) return s->isPlaying();
    return false;
}

}  // namespace fw
