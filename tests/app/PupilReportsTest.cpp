// The class report from a prepared history, read back with a small RFC 4180 reader; the report
// folder as xdg-user-dir finds it; the settings damage the pupil is told of; log lines in UTF-8.
#include <gtest/gtest.h>

#include "app/PupilReports.h"
#include "engine/core/Log.h"
#include "engine/io/DocumentsFolder.h"
#include "engine/io/Settings.h"
#include "frame/PupilNotices.h"
#include "frame/SaveHelper.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <fstream>
#include <set>

namespace {

// Records of fields, quotes and doubled quotes undone; the byte-order mark is expected first.
std::vector<std::vector<std::string>> ReadCsv(std::string_view text) {
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF"));
    text.remove_prefix(3);
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(std::exchange(field, {}));
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.back().push_back(std::exchange(field, {}));
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

TEST(PupilReportsTest, TheClassReportHasARowPerPupilAndLevelThatASpreadsheetReadsAsItIs) {
    morvik::PlayHistoryData aina;
    morvik::PlayHistory::Add(aina, {"QM_Game1", "2027-01-02", 120, 9, 1, 0, 0, 1500});
    morvik::PlayHistory::Add(aina, {"QM_Game1", "2027-01-03", 60, 6, 4, 0, 0, 900});
    morvik::PlayHistory::Add(aina, {"QM_GameVertical", "2027-01-03", 30, 0, 0, 0, 0, 700});
    std::vector<ceria::app::PupilRecord> pupils = {
        {"Aina, \"Kak\" Long\nTahun 2", aina, [](const std::string& scene) -> std::optional<float> {
             return scene == "QM_GameWord" ? std::optional<float>(1600) : std::nullopt;
         }},
        {"=HYPERLINK(\"x\")", {}, {}},
    };
    const auto rows = ReadCsv(ceria::app::ClassReportCsv(pupils));
    const size_t levels = ceria::app::ReportLevels().size();
    ASSERT_EQ(rows.size(), 1 + 2 * levels);
    for (const auto& row : rows) ASSERT_EQ(row.size(), 11u);
    auto find = [&](const std::string& name, const std::string& scene) {
        for (size_t r = 1; r < rows.size(); ++r)
            if (rows[r][0] == name && ceria::app::ReportLevels()[(r - 1) % levels].scene == scene) return rows[r];
        return std::vector<std::string>{};
    };
    const auto quiz = find("Aina, \"Kak\" Long\nTahun 2", "QM_Game1");
    ASSERT_FALSE(quiz.empty());
    EXPECT_EQ(quiz[1], "Laluan Belajar");
    EXPECT_EQ(quiz[3], "Tambah");
    EXPECT_EQ(quiz[4], "1500");
    EXPECT_EQ(quiz[5], "1400");
    EXPECT_EQ(quiz[6], "Ya");
    EXPECT_EQ(quiz[7], "2");
    EXPECT_EQ(quiz[8], "75");  // 15 of 20 answers
    EXPECT_EQ(quiz[9], "3");
    EXPECT_EQ(quiz[10], "2027-01-03");
    const auto word = find("Aina, \"Kak\" Long\nTahun 2", "QM_GameWord");
    EXPECT_EQ(word[3], "Menukar nombor kepada perkataan");
    EXPECT_EQ(word[4], "1600");
    EXPECT_EQ(word[7], "0");
    EXPECT_EQ(find("Aina, \"Kak\" Long\nTahun 2", "QM_GameVertical")[4], "700");
    EXPECT_FALSE(find("'=HYPERLINK(\"x\")", "QM_Game1").empty()) << "a formula is written as text";
    // Each scene once: the path does not repeat the word and matching levels.
    std::set<std::string> scenes;
    for (const auto& level : ceria::app::ReportLevels()) EXPECT_TRUE(scenes.insert(level.scene).second) << level.scene;
}

TEST(PupilReportsTest, TheDocumentsFolderIsXdgUserDirsOrNone) {
    struct Case {
        std::optional<std::string_view> file;
        std::optional<std::string> folder;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumen\"\n", "/home/a/Dokumen"},
        {"# x\nXDG_DOCUMENTS_DIR=\"/srv/docs/\"\n", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"relative\"\n", std::nullopt},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::DocumentsFolderFrom(c.file, "/home/a"), c.folder);
    testing_support::TempDir dir;
    const std::string path = ceria::app::UnusedReportPath(dir.String(), "Laporan", "2027-01-01", ".csv");
    std::ofstream(path) << "x";
    EXPECT_NE(ceria::app::UnusedReportPath(dir.String(), "Laporan", "2027-01-01", ".csv"), path);
}

class PupilNoticeTest : public testing_support::EngineTest {};

TEST_F(PupilNoticeTest, DamagedSettingsAndAFailedSettingsWriteAreToldAndLogLinesStayUtf8) {
    testing_support::TempDir dir;
    const std::string path = dir.String() + "/Settings.json";
    for (const char* prev : std::initializer_list<const char*>{"{broken", nullptr}) {
        std::ofstream(path) << "{not json";
        if (prev) std::ofstream(path + ".prev") << prev;
        morvik::SaveHelper::ResetForTests();
        morvik::PupilNotices::TakeAll();
        engine::Settings::Open(path);
        morvik::SaveHelper::WatchSettings();
        const auto told = morvik::PupilNotices::TakeAll();
        EXPECT_EQ(told, std::vector<std::string>{morvik::PupilNotices::SETTINGS_NOT_RESTORED});
    }
    // A folder where the file should be: the store cannot write and the pupil is told.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path + ".tmp/blocked");
    morvik::SaveHelper::ResetForTests();
    engine::Settings::Open(path);
    morvik::SaveHelper::WatchSettings();
    morvik::PupilNotices::TakeAll();
    engine::Settings::SetInt("SettingsIsSound", 0);
    EXPECT_EQ(morvik::PupilNotices::TakeAll(), std::vector<std::string>{morvik::PupilNotices::SAVE_FAILED});
    engine::Settings::Open(dir.String() + "/after/Settings.json");

    std::vector<std::string> lines;
    auto previous = engine::Log::SetSink([&lines](const engine::LogEntry& e) { lines.push_back(e.Message); });
    engine::Log::Error("bad \xC3 name \xE2\x82\xAC");
    engine::Log::RestoreSinks(std::move(previous));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "bad \\xC3 name \xE2\x82\xAC");
}

}  // namespace
