// Player data survives the app being killed at any moment.
//
// A child process starts the player services as the app does and then saves resources, level
// progress and settings in a loop until it is killed with SIGKILL at a random moment: during its
// start-up, or a random part of the way into one of its first save rounds. After every kill each
// file must hold one whole state that the child wrote (never a torn mixture, never missing once
// it existed, never older than before), nothing may have been set aside as damaged, and the app
// must start on the files logging no error beyond those of a start on an empty folder. The next
// child goes on from what was left.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/AppFiles.h"
#include "engine/io/BinaryArchive.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Settings.h"
#include "services/LevelsProgressService.h"
#include "services/ResourcesService.h"
#include "services/ServiceTestSupport.h"
#include "support/RealWait.h"

namespace morvik {
namespace {

// The number of kills; an emulated run (32-bit ARM under qemu, where every start of the app
// costs a second) sets a smaller one through CERIA_CRASH_KILLS.
int Kills() {
    const char* text = std::getenv("CERIA_CRASH_KILLS");
    int kills = text ? std::atoi(text) : 0;
    return kills > 0 ? kills : 200;
}
constexpr int RESOURCE_COUNT = 64;
constexpr int STAMP_LENGTH = 4000;
constexpr int LEVEL = 1;
constexpr const char* ROUND_KEY = "CrashRound";
constexpr const char* STAMP_KEY = "CrashStamp";
// What the writer reports through its pipe: start-up done, and the begin and end of each save.
constexpr char STARTED = 'S';
constexpr char SAVE_BEGINS = 'B';
constexpr char SAVE_ENDS = 'E';
constexpr int SAVES_PER_ROUND = 4;

std::string ResourceId(int i) {
    return "crash" + std::to_string(i);
}

// A long text, without blanks (the progress file drops them), that names its round and whose
// every character depends on it, so a mixture of two rounds cannot pass for either.
std::string Stamp(int round) {
    std::string text = std::to_string(round) + ":";
    for (int i = 0; i < STAMP_LENGTH; ++i) {
        text.push_back(static_cast<char>('a' + (round * 7 + i) % 26));
    }
    return text;
}

// The round a stamp names, or none if it is not exactly the stamp of a round.
std::optional<int> RoundOfStamp(const std::string& text) {
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 9) return std::nullopt;
    for (size_t i = 0; i < colon; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    int round = std::stoi(text.substr(0, colon));
    if (text != Stamp(round)) return std::nullopt;
    return round;
}

// What the files held after one kill: the round each one shows, none before its first write.
struct SavedState {
    std::optional<int> resources;
    std::optional<int> progress;
    std::optional<int> settings;
};

// A fresh folder, in memory when the system has one: a kill, unlike a power cut, leaves what
// was written in the page cache, so flushing to a disk proves nothing here and would only slow
// every save down.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code error;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "ceria-crash-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

class CrashSafeSaveTest : public testing_support::ServiceTest {
protected:
    CrashSafeSaveTest() { engine::AppFiles::SetPersistentDataPath(_folder.Path()); }

    // The child's whole life: start-up as in the app, then save rounds until it is killed.
    [[noreturn]] void RunWriter(int reportFd) {
        engine::Settings::Open();
        auto* resources = MakeService<ResourcesService>("ResourcesService", [](auto& s) {
            s._resourcesConfig = std::make_shared<ResourcesConfig>();
        });
        auto* progress = MakeService<LevelsProgressService>("LevelsProgressService");
        if (StartService(resources) != true || StartService(progress) != true) _exit(3);
        Report(reportFd, STARTED);

        // Settings are written last in a round and the stamp after the round number, so the
        // stamp names a round that every file has reached.
        int round = RoundOfStamp(engine::Settings::GetString(STAMP_KEY)).value_or(0);
        auto save = [reportFd](auto&& operation) {
            Report(reportFd, SAVE_BEGINS);
            operation();
            Report(reportFd, SAVE_ENDS);
        };
        for (;;) {
            ++round;
            // All entries change in memory and reach the file in one save.
            for (int i = 0; i < RESOURCE_COUNT - 1; ++i) {
                resources->SetResource(ResourceId(i), round, false);
            }
            save([&] { resources->SetResource(ResourceId(RESOURCE_COUNT - 1), round, true); });
            progress->SetProgress(LEVEL, Stamp(round), LevelProgressType::Started);
            save([&] { progress->Save(); });
            save([&] { engine::Settings::SetInt(ROUND_KEY, round); });
            save([&] { engine::Settings::SetString(STAMP_KEY, Stamp(round)); });
        }
    }

    static void Report(int fd, char what) {
        if (::write(fd, &what, 1) != 1) _exit(4);
    }

    // Waits for `count` reports from the child, for a bounded time; false if the child went
    // quiet (it died, or hangs).
    static bool AwaitReports(int fd, int count, char& last) {
        for (int i = 0; i < count; ++i) {
            pollfd ready{fd, POLLIN, 0};
            const int limitMs = static_cast<int>(testing_support::REAL_WAIT_SECONDS * 1000);
            if (::poll(&ready, 1, limitMs) != 1 || ::read(fd, &last, 1) != 1) return false;
        }
        return true;
    }

    // The last report of a child that is gone (`last` stays when nothing more came).
    static void DrainReports(int fd, char& last) {
        char buffer[256];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) last = buffer[got - 1];
    }

    static std::optional<std::string> Read(const std::string& name) {
        std::string path = engine::AppFiles::FilePath(name);
        if (!engine::Files::IsFile(path)) return std::nullopt;
        return engine::Files::Read(path);
    }

    // Reads every file without changing anything and checks that each holds one whole state.
    SavedState ReadState() {
        SavedState state;
        if (auto bytes = Read(std::string(ResourcesService::FILENAME))) {
            std::string error;
            auto record = engine::FromArchive<UserData>(*bytes, error);
            EXPECT_TRUE(record) << "ResourcesSave.dat: " << error;
            if (record) state.resources = RoundOfResources(*record);
        }
        if (auto text = Read("LevelsProgressData.json")) {
            auto data = engine::FromJsonText<LevelsProgressData>(*text, "LevelsProgressData.json");
            EXPECT_TRUE(data) << "LevelsProgressData.json does not decode";
            if (data) state.progress = RoundOfProgress(*data);
        }
        if (auto text = Read(std::string(engine::Settings::FILE_NAME))) {
            auto json = engine::ParseJson(*text, "Settings.json");
            EXPECT_TRUE(json && json->is_object()) << "Settings.json does not parse";
            if (json && json->is_object()) state.settings = RoundOfSettings(*json);
        }
        return state;
    }

    // 0 before the first round's save; otherwise every entry shows the same round.
    static int RoundOfResources(const UserData& record) {
        std::optional<double> seen;
        int entries = 0;
        for (const auto& entry : record.Resources) {
            if (entry.Id.rfind("crash", 0) != 0) continue;
            ++entries;
            if (!seen) seen = entry.Value;
            EXPECT_EQ(entry.Value, *seen) << entry.Id << ": a mixture of two rounds";
        }
        EXPECT_TRUE(entries == 0 || entries == RESOURCE_COUNT) << entries << " resource entries";
        return seen ? static_cast<int>(*seen) : 0;
    }

    // 0 while the level's record is new (still without a saved game).
    static int RoundOfProgress(const LevelsProgressData& data) {
        for (const auto& level : data.Levels) {
            if (level->LevelNumber() != LEVEL) continue;
            const std::string text = level->CustomData().value_or("");
            if (text.empty()) return 0;
            auto round = RoundOfStamp(text);
            EXPECT_TRUE(round) << "the saved game text is not one round's";
            return round.value_or(-1);
        }
        return 0;
    }

    // The round is set before the stamp, so the file may show a round one ahead of its stamp.
    static int RoundOfSettings(const engine::Json& root) {
        auto ints = root.find("ints");
        auto strings = root.find("strings");
        int round = 0;
        if (ints != root.end() && ints->contains(ROUND_KEY)) round = (*ints)[ROUND_KEY].get<int>();
        std::optional<int> stamped = 0;
        if (strings != root.end() && strings->contains(STAMP_KEY)) {
            stamped = RoundOfStamp((*strings)[STAMP_KEY].get<std::string>());
        }
        EXPECT_TRUE(stamped && (round == *stamped || round == *stamped + 1))
            << "settings: round " << round << " with the stamp of "
            << (stamped ? std::to_string(*stamped) : "no round");
        return round;
    }

    // Starts the app on the files in a child process, as a player would after the crash. The
    // error lines it logged, one per line, or none when it crashed or ended with another status
    // than 0. The app logs some error lines on every start (the inert ad networks say so), so a
    // start is judged against one on an empty folder.
    std::optional<std::string> AppStartErrors() {
        int lines[2];
        if (::pipe(lines) != 0) return std::nullopt;
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(lines[0]);
            // The app's own printing would fill the test's output 200 times over.
            int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            engine::LogCapture capture;
            ceria::app::AppOptions options;
            options.headless = true;
            options.dataDir = engine::AppFiles::PersistentDataPath();
            int status = ceria::app::RunApp(options);
            for (const auto& line : capture.Messages(engine::LogLevel::Error)) {
                ::dprintf(lines[1], "%s\n", line.c_str());
            }
            _exit(status);
        }
        ::close(lines[1]);
        std::string errors;
        char buffer[512];
        for (ssize_t got; (got = ::read(lines[0], buffer, sizeof buffer)) > 0;) {
            errors.append(buffer, static_cast<size_t>(got));
        }
        ::close(lines[0]);
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return std::nullopt;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        return errors;
    }

    // Files set aside as damaged.
    static int CountDamaged() {
        int damaged = 0;
        for (const auto& name : engine::Files::ListFileNames(engine::AppFiles::AppDataPath())) {
            if (name.ends_with(".bad")) ++damaged;
        }
        return damaged;
    }

private:
    ScratchFolder _folder;
};

// Busy-waits: a sleep this short would wake up far too late to hit a save reliably.
void SpinFor(std::chrono::microseconds span) {
    auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// Whether `now` may follow `before`: a file that existed never vanishes or goes back.
void ExpectNoLoss(const char* file, std::optional<int> before, std::optional<int> now) {
    if (!before) return;
    EXPECT_TRUE(now) << file << " went missing";
    if (now) {
        EXPECT_GE(*now, *before) << file << " went back to an older round";
    }
}

TEST_F(CrashSafeSaveTest, KilledAtRandomMomentsTheFilesHoldWholeStatesAndTheAppStarts) {
    engine::Random random(20251223);
    const std::optional<std::string> cleanStartErrors = AppStartErrors();
    ASSERT_TRUE(cleanStartErrors) << "the app does not start on an empty folder";
    SavedState last = ReadState();
    int killsInsideASave = 0;
    int roundsThatSaved = 0;
    const int kills = Kills();
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reports[0]);
            RunWriter(reports[1]);
        }
        ::close(reports[1]);
        // Up to two rounds of reports, then a little more: waiting for no report at all puts
        // the kill into the child's start-up, waiting for the begin of a save mostly into it.
        char lastReport = 0;
        int awaited = random.Range(0, 2 + 4 * SAVES_PER_ROUND);
        bool alive = AwaitReports(reports[0], awaited, lastReport);
        SpinFor(std::chrono::microseconds(random.Range(0, 300)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        DrainReports(reports[0], lastReport);
        ::close(reports[0]);
        ASSERT_TRUE(alive) << "the writer stopped reporting";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;
        if (lastReport == SAVE_BEGINS) ++killsInsideASave;

        EXPECT_EQ(CountDamaged(), 0) << "a file was set aside as damaged";

        SavedState now = ReadState();
        if (HasFailure()) break;
        ExpectNoLoss("ResourcesSave.dat", last.resources, now.resources);
        ExpectNoLoss("LevelsProgressData.json", last.progress, now.progress);
        ExpectNoLoss("Settings.json", last.settings, now.settings);
        if (now.resources.value_or(0) > last.resources.value_or(0)) ++roundsThatSaved;
        last = now;

        std::optional<std::string> errors = AppStartErrors();
        ASSERT_TRUE(errors) << "the app did not start on the files";
        ASSERT_EQ(*errors, *cleanStartErrors) << "the app's start on the files logged other errors";
        EXPECT_EQ(CountDamaged(), 0) << "the app set a file aside as damaged";
    }
    if (HasFailure()) return;
    // Without these the kills never met a save and the test would prove nothing.
    EXPECT_GT(roundsThatSaved, kills / 4);
    EXPECT_GT(killsInsideASave, kills / 10);
    std::printf("%d kills: %d after the player's resources advanced, %d inside a save\n", kills,
                roundsThatSaved, killsInsideASave);
}

}  // namespace
}  // namespace morvik
