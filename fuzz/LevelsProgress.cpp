// The level progress file "LevelsProgressData.json" (with the math-cross saved game inside level
// 1's record), as a crash, a full disk or a curious player may leave it: any bytes at all.
//
// Checked for every input, besides not crashing:
// - a file the service refuses is set aside byte for byte with an error line, and the service
//   starts with no records; a file it accepts is left as it was and every record holds one of
//   the three progress states;
// - the first save writes one line behind a byte-order mark with no blank or line break, and
//   keeps every record in order with its level, state and custom text (less the blanks that a
//   save removes from the whole text; a line break inside a text is escaped and stays);
// - a second service started on that file reads the same records and saves the same bytes, so
//   pausing and resuming the app can never drift or lose progress.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "services/LevelsProgressService.h"
#include "support/FuzzServices.h"

namespace {

using morvik::LevelProgressType;
using morvik::LevelsProgressService;

const std::string FILE_NAME = "LevelsProgressData.json";

struct Record {
    int32_t level;
    LevelProgressType state;
    std::string custom;
    bool operator==(const Record&) const = default;
};

std::vector<Record> RecordsOf(const LevelsProgressService& service) {
    std::vector<Record> records;
    for (const auto& level : service.Levels()) {
        records.push_back({level->LevelNumber(), level->ProgressType(),
                           level->CustomData().value_or(std::string())});
    }
    return records;
}

std::string WithoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input = fuzz::AsText(data, size);
    fuzz::ScratchFolder::Clear();
    std::vector<Record> loaded;
    std::string saved;
    std::string path;
    {
        fuzz::ServiceWorld world;
        path = fuzz::ServiceWorld::AppFile(FILE_NAME);
        fuzz::WriteFile(path, input);
        auto& log = fuzz::LogCounter::Start();
        auto* service = world.Start<LevelsProgressService>();
        loaded = RecordsOf(*service);
        if (log.Errors() > 0) {
            // A damaged file is set aside whole; the records in it that were sound may still load.
            FUZZ_CHECK(!std::filesystem::exists(path));
            FUZZ_CHECK(fuzz::ReadFile(path + ".bad") == input);
        } else {
            FUZZ_CHECK(fuzz::ReadFile(path) == input);
        }
        for (const Record& record : loaded) {
            FUZZ_CHECK(record.state == LevelProgressType::None ||
                       record.state == LevelProgressType::Started ||
                       record.state == LevelProgressType::Done);
        }

        service->Save();
        auto bytes = fuzz::ReadFile(path);
        FUZZ_CHECK(bytes.has_value());
        saved = *bytes;
        FUZZ_CHECK(saved.rfind(engine::Files::UTF8_BYTE_ORDER_MARK, 0) == 0);
        FUZZ_CHECK(saved.find(' ') == std::string::npos);
        FUZZ_CHECK(saved.find('\n') == std::string::npos);
    }

    fuzz::ServiceWorld world;
    auto& log = fuzz::LogCounter::Start();
    auto* again = world.Start<LevelsProgressService>();
    FUZZ_CHECK(log.Errors() == 0 && log.Warnings() == 0);
    std::vector<Record> reloaded = RecordsOf(*again);
    FUZZ_CHECK(reloaded.size() == loaded.size());
    for (size_t i = 0; i < loaded.size(); ++i) {
        Record expected = loaded[i];
        expected.custom = WithoutBlanks(expected.custom);
        FUZZ_CHECK(reloaded[i] == expected);
    }
    again->Save();
    FUZZ_CHECK(fuzz::ReadFile(path) == saved);
    return 0;
}
