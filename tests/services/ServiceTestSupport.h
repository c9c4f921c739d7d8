// Shared ground for the service tests: a fresh engine with the log captured, an app folder of
// the test's own, an empty settings store and an empty injection registry; helpers to start a
// service the way the preloader does and to read and plant the app's files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/io/AppFiles.h"
#include "engine/core/Random.h"
#include "engine/io/Settings.h"
#include "frame/BaseService.h"
#include "frame/InjectService.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace testing_support {

// `size` bytes of seeded noise, for files that must not decode.
inline std::string Garbage(size_t size, uint64_t seed) {
    engine::Random random(seed);
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; i += 8) {
        uint64_t word = random.NextU64();
        for (size_t k = 0; k < 8 && i + k < size; ++k)
            bytes[i + k] = static_cast<char>(word >> (8 * k));
    }
    return bytes;
}

class ServiceTest : public EngineTest {
protected:
    ServiceTest() { engine::AppFiles::SetPersistentDataPath(_dir.String()); }
    ~ServiceTest() override { engine::AppFiles::SetPersistentDataPath(""); }

    // A service on its own surviving object, its designer fields set by `configure`.
    template <typename T, typename Configure>
    T* MakeService(const std::string& name, Configure&& configure) {
        engine::GameObject* object = Make(name);
        object->DontDestroyOnLoad();
        return object->AddConfigured<T>(std::forward<Configure>(configure));
    }
    template <typename T>
    T* MakeService(const std::string& name) {
        return MakeService<T>(name, [](T&) {});
    }

    // Runs the service's Init as the preloader does; the success it reported, or none when it
    // never reported.
    std::optional<bool> StartService(morvik::BaseService* service) {
        std::optional<bool> result;
        service->Init(std::make_shared<morvik::AppData>(),
                      [&result](morvik::BaseService*, bool success) { result = success; });
        return result;
    }

    std::string AppFilePath(const std::string& name) const {
        return engine::AppFiles::FilePath(name);
    }
    // The bytes of an app file, or none when there is no such file.
    std::optional<std::string> ReadAppFile(const std::string& name) const {
        std::ifstream in(AppFilePath(name), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    void WriteAppFile(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(AppFilePath(name)).parent_path());
        std::ofstream(AppFilePath(name), std::ios::binary) << bytes;
    }
    bool AppFileExists(const std::string& name) const {
        return std::filesystem::exists(AppFilePath(name));
    }
    // Makes every later write of the app file fail while the file itself stays in place: the
    // atomic write's temporary name is taken by a folder.
    void BlockWritesOf(const std::string& name) const {
        std::filesystem::create_directories(AppFilePath(name) + ".tmp/blocked");
    }

private:
    TempDir _dir;
};

}  // namespace testing_support
