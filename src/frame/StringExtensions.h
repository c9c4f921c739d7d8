// Text helpers shared by the framework.
#pragma once

#include <string>

namespace morvik {

class StringExtensions {
public:
    // The name of the scene at a build index: what lies between the last "/" and the last "."
    // of its path; empty for an index outside the build list.
    static std::string GetSceneName(int index);
};

}  // namespace morvik
