// Whole files as bytes, for tests that lay out a folder by hand or read what the code wrote.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// Writes `bytes` as the whole of the file at `path`, creating the folders above it.
void WriteRaw(const std::filesystem::path& path, std::string_view bytes);

// The whole of the file at `path`; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace testing_support
