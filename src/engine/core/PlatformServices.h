// The platform record: every service the engine asks of the system it runs on, in one plain
// struct that a backend fills and start-up installs once. Each field may stay empty; the rooms
// that use it then fall back to a safe answer, so a new port can start from an empty record and
// fill one service after another:
//
//   fileSystem    none: nothing is read and nothing is changed (io/FileSystem.h says how)
//   folders       none: no data folder (the working folder) and no assets folder
//   imageCodec    none: encoding and decoding images fail with an error line
//   textMeasurer  none: the approximate measurer (ui/TextMeasure.h), the same on every machine
//   adNetwork     none: the network that loads no ad (ads/Ads.h); an engine may choose another
//   reachability  none: the device counts as offline (ads/AdsReachability.h)
//
// The services are the process's, not an engine's: they stay owned by the backend and must
// outlive their installation. A backend offers `Fill(PlatformServices&)`, which sets only its own
// fields, so backends combine (POSIX files and folders with SDL's codec and fonts):
//
//   engine::PlatformServices platform;
//   engine::posix::Fill(platform);
//   engine::sdl::Fill(platform);
//   engine::Platform::Install(platform);
//
// Tests that need a failing file system install a changed copy and put the record back.
// Main thread only.
#pragma once

#include <functional>

namespace engine {

class FileSystem;
class PlatformFolders;
class ImageCodecBackend;
class TextMeasurer;
class AdNetwork;
enum class NetworkReachability;

struct PlatformServices {
    FileSystem* fileSystem = nullptr;
    PlatformFolders* folders = nullptr;
    ImageCodecBackend* imageCodec = nullptr;
    TextMeasurer* textMeasurer = nullptr;
    AdNetwork* adNetwork = nullptr;
    // Asked afresh every time; must not throw.
    std::function<NetworkReachability()> reachability;
};

class Platform {
public:
    // Replaces the whole record.
    static void Install(PlatformServices services);
    // The installed record; an empty one before any installation.
    static const PlatformServices& Installed();
};

}  // namespace engine
