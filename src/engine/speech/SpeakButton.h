// The speaker button: a tap reads a text aloud through the app's one voice.
//
// A SpeakButton sits on an object with a Button. It reads its bound `text`, or, when that is
// empty, the texts of its `sources` as they show at the moment of the tap (a question and then
// its answers), one after the other as sentences. Without a voice (SpeechVoice::Find() finds none,
// or one with no synthesiser) the button hides itself at its first frame, so a pupil never taps a
// speaker that stays silent; a control that only makes sense with a voice uses `VoiceOnly` the
// same way.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Ui.h"

namespace engine::speech {

// Whether the app has a voice that can speak.
bool VoiceAvailable();
// Reads `text` aloud through the app's voice, replacing what it reads; nothing without a voice.
void SayAloud(std::string_view text);
// Silences the app's voice; nothing without one.
void StopVoice();

// Hides its object at the first frame when the app has no voice.
class VoiceOnly : public Component {
    ENGINE_COMPONENT(VoiceOnly)

public:
    void Start() override;
};

class SpeakButton : public Component {
    ENGINE_COMPONENT(SpeakButton)

public:
    // Designer-set: the text read, or, when empty, the shown texts of `sources` in order.
    std::string text;
    std::vector<Handle<Text>> sources;

    // What a tap reads now.
    std::string Words() const;
    void Speak() const;

    void Awake() override;
    void Start() override;
};

}  // namespace engine::speech
