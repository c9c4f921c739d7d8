// The progress screen from a prepared history: the bars of tried, passed and untried levels,
// the math-cross statistics, the days played, and the report it writes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <set>

#include "app/AppFixture.h"
#include "engine/backend/sdl/SdlImageCodec.h"
#include "engine/io/Files.h"
#include "engine/io/ImageCodec.h"
#include "engine/io/Settings.h"
#include "support/TempDir.h"
#include "lobby/Progress.h"
#include "mathcross/game/MathCrossStats.h"
#include "support/PlatformSwap.h"

namespace {

using testing_support::AppTest;
using morvik::mathcross::LevelDifficult;
using morvik::mathcross::MathCrossStats;

constexpr const char* CONTENT = "Lobby/Kemajuan/Viewport/Content/";

// Sets environment variables for a scope ("" unsets one) and restores them after.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, std::string>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value.empty()) ::unsetenv(name);
            else ::setenv(name, value.c_str(), 1);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : _saved) {
            if (value) ::setenv(name, value->c_str(), 1);
            else ::unsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> _saved;
};

class ProgressScreenTest : public AppTest {
protected:
    ProgressScreenTest() {
        Run("wait 3\nexpect-scene QM_StartMenu");
        engine::Settings::SetFloat("QM_GameTextTextHighScore", 2500);   // passed (2000)
        engine::Settings::SetFloat("QM_GameTextText2HighScore", 500);   // tried
        engine::Settings::SetFloat("QM_Game3HighScore", 1300);          // path level 5, under its 1400
        MathCrossStats::RecordWin(LevelDifficult::Senang, 65, 0);
        MathCrossStats::RecordWin(LevelDifficult::Senang, 135, 2);
        engine->Scenes().LoadScene("QM_StartMenu");
        Run("frames 3\nexpect-scene QM_StartMenu\npress Lobby/Hub/KemajuanButton\nframes 2\n"
            "expect-active Lobby/Kemajuan");
    }
    bool Has(const std::string& path) { return driver->FindObject(CONTENT + path) != nullptr; }
};

TEST_F(ProgressScreenTest, ShowsEachLevelsStateTheStatisticsAndTheDaysPlayed) {
    struct Case {
        std::string level;
        const char* score;
        bool fill, tick;
    };
    const Case cases[] = {
        {"LevelScriptMatch/Level1", "2500", true, true},
        {"LevelScriptMatch/Level2", "500", true, false},
        {"LevelScriptMatch/Level3", "-", false, false},
        {"LevelScript/Level5", "1300", true, false},
        {"LevelScriptH/Level30", "-", false, false},
    };
    // The path's text-pair and word levels are counted on their own screens only; the path names
    // its levels by their topics.
    EXPECT_FALSE(Has("LevelScript/Level4"));
    EXPECT_FALSE(Has("LevelScript/Level2"));
    Run("expect-text " + std::string(CONTENT) + "LevelScript/Level5/Name \"Darab\"");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Run("expect-text " + std::string(CONTENT) + c.level + "/Score \"" + c.score + "\"");
        EXPECT_TRUE(Has(c.level + "/Outline"));
        EXPECT_EQ(Has(c.level + "/Fill"), c.fill);
        EXPECT_EQ(Has(c.level + "/Tick"), c.tick);
    }
    // The filled share of a tried level follows its score: 500 of 2000 is a quarter of the bar.
    const float whole = driver->FindObject(std::string(CONTENT) + "LevelScriptMatch/Level1/Fill")->Rect().Size().x;
    const float quarter = driver->FindObject(std::string(CONTENT) + "LevelScriptMatch/Level2/Fill")->Rect().Size().x;
    EXPECT_NEAR(quarter / whole, 0.25f, 0.01f);

    Run(std::string("expect-text ") + CONTENT +
        "StatsSenang \"Senang: menang 2, terbaik 1:05, purata 1:40, tanpa bantuan 1\"\n"
        "expect-text " + CONTENT + "StatsPakar \"Pakar: menang 0, terbaik -, purata -, tanpa bantuan 0\"");
    // Only this start-up is recorded: one day, today's weekday.
    const auto today = std::chrono::sys_days(lobby::Today());
    const unsigned weekday = (std::chrono::weekday(today).c_encoding() + 6) % 7;
    Run(std::string("expect-text ") + CONTENT + "Days \"Hari bermain minggu ini: 1 (" +
        lobby::WEEKDAY_NAMES[weekday] + ")\"");
}

TEST_F(ProgressScreenTest, SimpanLaporanWritesAWholePageAndSaysWhere) {
    // Without a documents folder the reports go into the app data folder.
    testing_support::TempDir home;
    const ScopedEnvironment noDocuments{{"HOME", home.String()}, {"XDG_CONFIG_HOME", ""}};
    const std::string stem = engine::AppFiles::SharedFilePath("Laporan/Laporan-Kemajuan-p1-" + lobby::DateText(lobby::Today()));
    const std::string path = stem + ".png";
    Run("press Lobby/Kemajuan/Header/SaveReportButton\nframes 2\n"
        "expect-text " + std::string(CONTENT) + "Status \"Laporan disimpan di " + path + "\"");
    // A second save the same day keeps the first.
    Run("press Lobby/Kemajuan/Header/SaveReportButton\nframes 2\n"
        "expect-text " + std::string(CONTENT) + "Status \"Laporan disimpan di " + stem + "-2.png\"");
    const std::string csv = engine::AppFiles::SharedFilePath("Laporan/Laporan-Kelas-" + lobby::DateText(lobby::Today()) + ".csv");
    Run("press Lobby/Kemajuan/Viewport/Content/ClassReportButton\nframes 2\n"
        "expect-text " + std::string(CONTENT) + "Status \"Laporan kelas disimpan di " + csv + "\"");
    EXPECT_TRUE(engine::Files::IsFile(csv));
    auto bytes = engine::Files::Read(path);
    ASSERT_TRUE(bytes);
    engine::sdl::SdlImageCodec codec;
    testing_support::PlatformSwap decoder(
        [&codec](engine::PlatformServices& p) { p.imageCodec = &codec; });
    engine::Texture2D page;
    ASSERT_TRUE(page.LoadImage(*bytes));
    EXPECT_EQ(page.Width(), 1080);
    EXPECT_EQ(page.Height(), 1920);
    // Not blank: the header band, the page and the bars give many colours, and the bottom rows,
    // under the banner's margin on screen, carry the page too.
    std::set<uint32_t> colours;
    for (int y = 0; y < page.Height(); y += 7)
        for (int x = 0; x < page.Width(); x += 7) {
            const engine::Color32 c = page.GetPixel(x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 20u);
    // The screen on show is left as it was: the scroll view back within its margin.
    EXPECT_NEAR(driver->FindObject("Lobby/Kemajuan/Viewport")->Rect().Size().y, 1920 - 260 - 200, 0.5f);
}

}  // namespace
