// The app's side of several pupils on one device: opening the current pupil's files at start-up,
// changing to another pupil, and the "Siapa bermain?" screen of the lobby (PupilsScreen.cpp).
#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace ceria::app {

class LobbyNavigator;

// Opens the roster and the current pupil's settings, tells the pupil what could not be restored,
// and records every finished play in the pupil's history.
void OpenPupilFiles();
// Saves what the playing pupil holds, makes `id` the pupil and loads their files into the
// services, then starts the lobby again so every screen shows the new pupil's scores. False for
// an unknown id (nothing changes).
bool SwitchPupil(const std::string& id);

// The "Siapa bermain?" screen under `canvas`, inactive: a card per pupil (tap to play as them,
// rename, remove with a confirmation) and the form to add one with a name and a picture.
engine::GameObject* BuildPupilsScreen(engine::GameObject* canvas, LobbyNavigator* navigator);
// Whether the lobby shows the pupils first: once a run, and only when more than one pupil plays.
bool ShowPupilsAtStart();

}  // namespace ceria::app
