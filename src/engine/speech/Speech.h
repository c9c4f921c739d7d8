// Texts read aloud: a synthesiser the platform supplies, a cache that makes speech off the main
// thread, and the voice component that plays it through the mixer.
//
// A tap on a speaker button must be answered at once, so the frame never waits for synthesis:
// SpeechCache hands each new text to one worker thread and keeps every clip it made, keyed by the
// text as written (a question read twice is synthesised once). The synthesiser is called only on
// that worker, one text at a time, so a library that is not thread-safe (espeak-ng) is safe
// behind it. Without a synthesiser (a platform with no voice) nothing is started and every
// request answers "no voice", so the callers hide their buttons.
//
// SpeechVoice plays what was asked last: a new Say() replaces what is playing or still waited
// for, Stop() silences it (a question that changes, a game that pauses). With `recordFolder`
// set (headless runs) each utterance is also written there as a WAV file, so tests can hear it.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::speech {

class Synthesizer {
public:
    virtual ~Synthesizer() = default;
    // The speech of `words` (already in words, see MalayReading.h) as a mono clip; nullptr when
    // the voice failed (the synthesiser logs why).
    virtual AudioClipRef Synthesize(const std::string& words) = 0;
};

class SpeechCache {
public:
    // Takes the synthesiser; nullptr makes a cache that has no voice.
    explicit SpeechCache(std::unique_ptr<Synthesizer> synthesizer);
    ~SpeechCache();
    SpeechCache(const SpeechCache&) = delete;
    SpeechCache& operator=(const SpeechCache&) = delete;

    bool HasVoice() const { return _synthesizer != nullptr; }

    enum class State { Waiting, Ready, Failed, NoVoice };
    struct Lookup {
        State state = State::NoVoice;
        AudioClipRef clip;  // when Ready
    };
    // The speech of `text` as written (it is turned into words here): Ready with the clip when it
    // was made before, else Waiting while the worker makes it (asked once, however often this is
    // called), Failed when the voice could not say it.
    Lookup Request(std::string_view text);
    // Blocks until every text asked for so far is made; for tools and benchmarks, never a frame.
    void WaitIdle();

private:
    void Work();

    std::unique_ptr<Synthesizer> _synthesizer;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::string> _queue;  // texts as written, waiting for the worker
    std::unordered_map<std::string, AudioClipRef> _made;  // nullptr: the voice failed
    bool _busy = false;
    std::string _working;  // the text on the worker while `_busy`
    bool _stopping = false;
    std::thread _worker;
};

// The WAV file (16-bit PCM) of a clip.
std::string EncodeWav(const AudioClip& clip);

class SpeechVoice : public Component {
    ENGINE_COMPONENT(SpeechVoice)

public:
    // Designer-set.
    std::shared_ptr<SpeechCache> speech;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    std::string recordFolder;  // empty: nothing is written

    // The first active voice of the loaded scenes; nullptr when there is none.
    static SpeechVoice* Find();
    bool HasVoice() const { return speech && speech->HasVoice(); }

    // Reads `text` aloud, replacing whatever is being read.
    void Say(std::string_view text);
    void Stop();
    // What was asked last and is still to be heard (waiting for synthesis, or playing).
    bool IsSpeaking() const;
    // Utterances written to `recordFolder` so far.
    int RecordedCount() const { return _recorded; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void PlayClip(const AudioClipRef& clip);

    Handle<AudioSource> _source;
    std::string _pending;  // asked for, not yet made
    bool _hasPending = false;
    int _recorded = 0;
};

}  // namespace engine::speech
