// The two small interfaces a game talks to its parts through. A module (a timer, a coin counter,
// a saver) follows the game's life: Stop when the game ends, Pause and Resume with the game, and
// Destroy with it. A savable stores the running game somewhere the next visit can read it.
#pragma once

namespace morvik {

class IGameModule {
public:
    virtual ~IGameModule() = default;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Destroy() = 0;
};

class ISavable {
public:
    virtual ~ISavable() = default;
    virtual void Save() = 0;
};

}  // namespace morvik
