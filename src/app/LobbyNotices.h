// The lobby's own place for what the pupil must be told (frame/PupilNotices.h): the lobby has no
// menu stack, yet it is where a pupil sees levels locked again after their settings were lost, and
// where every mini-game returns after a save that failed. The panel shows every waiting text at
// the lobby's start and whenever one is posted while it is on screen, over whatever is open, until
// "OK" closes it; texts shown here are taken, so no later menu shows them twice.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"

namespace ceria::app {

class LobbyNotices : public engine::Component {
    ENGINE_COMPONENT(LobbyNotices)

public:
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Text> text;

    void Start() override;
    void OnDestroy() override;
    void Show();
    void Close();

private:
    bool _listening = false;
};

// The panel under `canvas`, inactive until a notice waits.
engine::GameObject* BuildLobbyNotices(engine::GameObject* canvas);

}  // namespace ceria::app
