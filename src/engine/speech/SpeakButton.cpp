#include "engine/speech/SpeakButton.h"

#include "engine/core/GameObject.h"
#include "engine/speech/Speech.h"

namespace engine::speech {

bool VoiceAvailable() {
    const SpeechVoice* voice = SpeechVoice::Find();
    return voice && voice->HasVoice();
}

void SayAloud(std::string_view text) {
    if (SpeechVoice* voice = SpeechVoice::Find()) voice->Say(text);
}

void StopVoice() {
    if (SpeechVoice* voice = SpeechVoice::Find()) voice->Stop();
}

void VoiceOnly::Start() {
    if (!VoiceAvailable()) Owner()->SetActive(false);
}

std::string SpeakButton::Words() const {
    if (!text.empty()) return text;
    std::string words;
    for (const Handle<Text>& source : sources) {
        const Text* shown = source.Get();
        if (!shown || shown->text.empty() || !shown->Owner()->ActiveInHierarchy()) continue;
        if (!words.empty()) {
            // Each shown text is a sentence of its own, so the voice pauses between them.
            const char last = words.back();
            if (last != '.' && last != '?' && last != '!') words += '.';
            words += ' ';
        }
        words += shown->text;
    }
    return words;
}

void SpeakButton::Speak() const { SayAloud(Words()); }

void SpeakButton::Awake() {
    if (Button* button = Owner()->GetComponent<Button>()) {
        button->onClick += [self = Handle<SpeakButton>(this)] {
            if (self) self->Speak();
        };
    }
}

void SpeakButton::Start() {
    if (!VoiceAvailable()) Owner()->SetActive(false);
}

}  // namespace engine::speech
