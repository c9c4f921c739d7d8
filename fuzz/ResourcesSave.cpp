// The player resources file "ResourcesSave.dat", as a crash, a full disk or a curious player may
// leave it. Each input is tried as the whole file and as a payload sealed in a valid archive
// frame (random bytes would almost never get past the checksum to the record's reader).
//
// Checked for every input, besides not crashing or allocating beyond the input's size:
// - a file the loader refuses is set aside byte for byte with an error line; one it accepts holds
//   only finite amounts and re-encodes to exactly the same bytes;
// - the resources service starts on the file: every stored amount reads back (the first entry of
//   an id wins), the launch counter is one more than stored, and the file the start-up writes is
//   the stored record with only that counter changed.
#include <cmath>
#include <set>
#include <string>

#include "engine/io/BinaryArchive.h"
#include "frame/SaveHelper.h"
#include "services/ResourcesService.h"
#include "support/FuzzServices.h"

namespace {

using morvik::ResourcesService;
using morvik::UserData;

const std::string FILE_NAME(ResourcesService::FILENAME);

void CheckFile(std::string_view bytes) {
    fuzz::ScratchFolder::Clear();
    fuzz::ServiceWorld world;
    const std::string path = fuzz::ServiceWorld::AppFile(FILE_NAME);
    fuzz::WriteFile(path, bytes);

    auto& log = fuzz::LogCounter::Start();
    std::optional<UserData> loaded = morvik::SaveHelper::Load<UserData>(FILE_NAME);
    if (loaded) {
        FUZZ_CHECK(log.Errors() == 0);
        for (const auto& entry : loaded->Resources) FUZZ_CHECK(std::isfinite(entry.Value));
        FUZZ_CHECK(engine::ToArchive(*loaded) == std::string(bytes));
        FUZZ_CHECK(fuzz::ReadFile(path) == bytes);
    } else {
        FUZZ_CHECK(log.Errors() > 0);
        FUZZ_CHECK(!std::filesystem::exists(path));
        FUZZ_CHECK(fuzz::ReadFile(path + ".bad") == bytes);
        // The damaged file stays aside; the service starts on no file.
    }

    auto* service = world.Start<ResourcesService>([](ResourcesService& s) {
        s._resourcesConfig = std::make_shared<morvik::ResourcesConfig>();
    });
    double sessions = 0;
    std::set<std::string> seen;
    if (loaded) {
        for (const auto& entry : loaded->Resources) {
            if (!seen.insert(entry.Id).second) continue;
            if (entry.Id == UserData::SESSIONS) {
                sessions = entry.Value;
            } else {
                FUZZ_CHECK(service->GetResourceValue(entry.Id) == entry.Value);
            }
        }
    }
    FUZZ_CHECK(service->GetResourceValue(UserData::SESSIONS) == sessions + 1);

    // The start-up writes the record back with only the launch counter changed (or appended).
    UserData expected = loaded ? *loaded : UserData();
    expected.GetResourceData(UserData::SESSIONS).Value = sessions + 1;
    FUZZ_CHECK(fuzz::ReadFile(path) == engine::ToArchive(expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input = fuzz::AsText(data, size);
    CheckFile(input);

    engine::BinaryWriter payload;
    for (char byte : input) payload.WriteUInt8(static_cast<uint8_t>(byte));
    std::optional<std::string> sealed = engine::archive_detail::Seal(payload);
    FUZZ_CHECK(sealed.has_value());
    CheckFile(*sealed);
    return 0;
}
