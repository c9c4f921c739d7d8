#include "engine/speech/Speech.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLookup.h"
#include "engine/io/Files.h"
#include "engine/speech/MalayReading.h"

namespace engine::speech {

// ---- SpeechCache ----

SpeechCache::SpeechCache(std::unique_ptr<Synthesizer> synthesizer)
    : _synthesizer(std::move(synthesizer)) {
    if (_synthesizer) _worker = std::thread([this] { Work(); });
}

SpeechCache::~SpeechCache() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

SpeechCache::Lookup SpeechCache::Request(std::string_view text) {
    if (!_synthesizer) return {State::NoVoice, nullptr};
    std::lock_guard lock(_mutex);
    const std::string key(text);
    if (auto made = _made.find(key); made != _made.end()) {
        return made->second ? Lookup{State::Ready, made->second} : Lookup{State::Failed, nullptr};
    }
    // A text already on the worker is not asked again: it would be made twice.
    const bool working = _busy && _working == key;
    if (!working && std::find(_queue.begin(), _queue.end(), key) == _queue.end()) {
        _queue.push_back(key);
        _wake.notify_one();
    }
    return {State::Waiting, nullptr};
}

void SpeechCache::WaitIdle() {
    if (!_synthesizer) return;
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
}

void SpeechCache::Work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_stopping) return;
        _working = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        const std::string text = _working;
        lock.unlock();
        AudioClipRef clip = _synthesizer->Synthesize(ReadAloud(text));
        lock.lock();
        _made[text] = std::move(clip);
        _busy = false;
        if (_queue.empty()) _idle.notify_all();
    }
}

// ---- WAV ----

namespace {

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string EncodeWav(const AudioClip& clip) {
    const uint32_t channels = static_cast<uint32_t>(std::max(clip.channels, 1));
    const uint32_t rate = static_cast<uint32_t>(std::max(clip.frequency, 1));
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);  // size of the format block
    PutLittleEndian(out, 1, 2);   // PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, rate, 4);
    PutLittleEndian(out, rate * channels * 2, 4);  // bytes a second
    PutLittleEndian(out, channels * 2, 2);         // bytes a frame
    PutLittleEndian(out, 16, 2);                   // bits a sample
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (float sample : clip.samples) {
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        const auto value = static_cast<int16_t>(std::lround(clamped * 32767.0f));
        PutLittleEndian(out, static_cast<uint16_t>(value), 2);
    }
    return out;
}

// ---- SpeechVoice ----

namespace {
constexpr std::string_view VOICE_OBJECT_NAME = "SpeechVoice";
}

SpeechVoice* SpeechVoice::Find() {
    GameObject* object = FindByName(VOICE_OBJECT_NAME);
    return object ? object->GetComponent<SpeechVoice>() : nullptr;
}

void SpeechVoice::Awake() {
    AudioSource* source = Owner()->GetComponent<AudioSource>();
    if (!source) source = Owner()->AddComponent<AudioSource>();
    source->outputAudioMixerGroup = outputAudioMixerGroup;
    _source = source;
}

void SpeechVoice::Say(std::string_view text) {
    Stop();
    if (!HasVoice() || text.empty()) return;
    const SpeechCache::Lookup lookup = speech->Request(text);
    if (lookup.state == SpeechCache::State::Ready) {
        PlayClip(lookup.clip);
    } else if (lookup.state == SpeechCache::State::Waiting) {
        _pending = std::string(text);
        _hasPending = true;
    }
}

void SpeechVoice::Stop() {
    _hasPending = false;
    _pending.clear();
    if (_source) _source->Stop();
}

bool SpeechVoice::IsSpeaking() const { return _hasPending || (_source && _source->IsPlaying()); }

void SpeechVoice::Update() {
    if (!_hasPending) return;
    const SpeechCache::Lookup lookup = speech->Request(_pending);
    if (lookup.state == SpeechCache::State::Waiting) return;
    _hasPending = false;
    _pending.clear();
    if (lookup.state == SpeechCache::State::Ready) PlayClip(lookup.clip);
}

void SpeechVoice::OnDisable() { Stop(); }

void SpeechVoice::PlayClip(const AudioClipRef& clip) {
    if (!_source || !clip) return;
    _source->clip = clip;
    _source->outputAudioMixerGroup = outputAudioMixerGroup;
    _source->Play();
    if (recordFolder.empty()) return;
    const std::string path = recordFolder + "/voice-" + std::to_string(++_recorded) + ".wav";
    if (!Files::CreateFolders(recordFolder) || !Files::WriteAtomic(path, EncodeWav(*clip)))
        Log::Warning("Speech could not be written to " + path);
}

}  // namespace engine::speech
