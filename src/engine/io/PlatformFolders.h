// Where the platform keeps an app's things: the folder for its persistent data and the folder of
// the assets shipped with it; and where a person finds their documents, for what the app writes
// for people to open (reports). A backend fills them into the platform record (the POSIX one reads
// the desktop's environment and the running executable's place); AppFiles and Resources build their
// paths on them and keep their own overrides for tests and the command line.
//
// Without an installed table both answers are empty: the data folder is then the working folder
// and no resource is found.
#pragma once

#include <string>

namespace engine {

class PlatformFolders {
public:
    virtual ~PlatformFolders() = default;

    // The platform's folder for apps' persistent data; empty when the platform names none.
    virtual std::string DataFolder() = 0;
    // The folder of the assets shipped with the app; empty when it cannot be found.
    virtual std::string AssetsFolder() = 0;
    // The user's documents folder; empty when the platform names none.
    virtual std::string DocumentsFolder() { return {}; }

    // The platform record's folders (core/PlatformServices.h); nullptr when it has none.
    static PlatformFolders* Installed();
};

}  // namespace engine
