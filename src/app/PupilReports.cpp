#include "app/PupilReports.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "app/LobbyScreens.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/AppFiles.h"
#include "engine/io/Csv.h"
#include "engine/io/PlatformFolders.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "lobby/LevelScreens.h"
#include "services/PupilRoster.h"

namespace ceria::app {

namespace {

constexpr const char* COLUMN_SUMS_SCENE = "QM_GameVertical";
constexpr const char* COLUMN_SUMS_TITLE = "Tambah Bersusun";

std::string Number(double value) {
    return engine::Format("{0}", static_cast<float>(value));
}

}  // namespace

const std::vector<ReportLevel>& ReportLevels() {
    static const std::vector<ReportLevel> levels = [] {
        std::vector<ReportLevel> all;
        const auto& screens = LevelScreenDescriptions();
        // The path writes a topic on each button it opens; its first button has the screen's label.
        std::map<std::string, std::string> pathTopics;
        std::set<std::string> ownScreen;  // scenes that have a screen of their own besides the path
        for (const ScreenDescription& description : screens) {
            auto screen = description.newScreen();
            for (int n = 1; n <= screen->LevelCount(); ++n) {
                const std::string scene = screen->LevelScene(n);
                if (!description.writesTopics) {
                    ownScreen.insert(scene);
                    continue;
                }
                pathTopics[scene] = n == 1 ? description.label : screen->Keys()[static_cast<size_t>(n - 2)].topic;
            }
        }
        for (const ScreenDescription& description : screens) {
            auto screen = description.newScreen();
            const int count = screen->LevelCount();
            for (int n = 1; n <= count; ++n) {
                const std::string scene = screen->LevelScene(n);
                if (description.writesTopics && ownScreen.contains(scene)) continue;
                auto topic = pathTopics.find(scene);
                const float threshold = n < count ? screen->OpeningScore(n + 1) : screen->OpeningScore(count);
                all.push_back({description.title, n, scene, topic != pathTopics.end() ? topic->second : description.label,
                               threshold});
            }
        }
        all.push_back({COLUMN_SUMS_TITLE, 1, COLUMN_SUMS_SCENE, COLUMN_SUMS_TITLE, 0});
        return all;
    }();
    return levels;
}

std::string ClassReportCsv(const std::vector<PupilRecord>& pupils) {
    engine::CsvWriter csv;
    csv.Row({"Nama", "Skrin", "Tahap", "Topik", "Skor terbaik", "Skor lulus", "Lulus", "Kali bermain", "Ketepatan (%)",
             "Minit", "Kali terakhir bermain"});
    for (const PupilRecord& pupil : pupils) {
        const std::string name = engine::CsvWriter::NotAFormula(pupil.name);
        for (const ReportLevel& level : ReportLevels()) {
            const morvik::LevelTotals totals = pupil.history.Level(level.scene);
            std::optional<float> best = pupil.storedBest ? pupil.storedBest(level.scene) : std::nullopt;
            if (totals.Plays > 0) best = std::max(best.value_or(totals.Best), totals.Best);
            const bool passed = best && level.threshold > 0 && *best >= level.threshold;
            const auto accuracy = totals.Accuracy();
            csv.Row({name, level.screen, std::to_string(level.number), level.topic, best ? Number(*best) : "",
                     level.threshold > 0 ? Number(level.threshold) : "", best ? (passed ? "Ya" : "Belum") : "",
                     std::to_string(totals.Plays), accuracy ? std::to_string(static_cast<int>(*accuracy * 100 + 0.5f)) : "",
                     Number(std::round(totals.Seconds / 6.0) / 10.0), totals.LastPlayed});
        }
    }
    return csv.Text();
}

std::vector<PupilRecord> ReadAllPupils() {
    std::vector<PupilRecord> records;
    for (const morvik::PupilEntry& pupil : morvik::PupilRoster::Pupils()) {
        const std::string folder = engine::AppFiles::SharedFilePath(morvik::PupilRoster::FolderOf(pupil.Id));
        PupilRecord record{pupil.Name, morvik::PlayHistory::ReadFile(folder + "/" + std::string(morvik::PlayHistory::FILENAME)), {}};
        auto settings = std::make_shared<engine::SettingsStore>(folder + "/" + std::string(engine::Settings::FILE_NAME));
        record.storedBest = [settings](const std::string& scene) -> std::optional<float> {
            const std::string key = lobby::HighScoreKey(scene);
            if (!settings->HasKey(key)) return std::nullopt;
            return settings->GetFloat(key, 0.0f);
        };
        records.push_back(std::move(record));
    }
    return records;
}

std::string ReportFolder() {
    engine::PlatformFolders* platform = engine::PlatformFolders::Installed();
    std::string folder = platform ? platform->DocumentsFolder() : std::string();
    if (folder.empty()) folder = engine::AppFiles::SharedFilePath("Laporan");
    engine::Files::CreateFolders(folder);
    return folder;
}

std::string UnusedReportPath(const std::string& folder, const std::string& stem, const std::string& date,
                             const std::string& extension) {
    const std::string base = folder + "/" + stem + "-" + date;
    std::string path = base + extension;
    for (int n = 2; engine::FileSystem::Current().Exists(path); ++n) path = engine::Format("{0}-{1}{2}", base, n, extension);
    return path;
}

std::string SaveClassReport(const std::string& date) {
    const std::string path = UnusedReportPath(ReportFolder(), "Laporan-Kelas", date, ".csv");
    if (!engine::Files::WriteAtomic(path, ClassReportCsv(ReadAllPupils()))) {
        engine::Log::ErrorFormat("The class report could not be written to {0}", path);
        return {};
    }
    return path;
}

}  // namespace ceria::app
