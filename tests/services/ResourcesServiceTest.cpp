#include "services/ResourcesService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/io/BinaryArchive.h"
#include "engine/core/GameObject.h"
#include "frame/InjectService.h"
#include "frame/PupilNotices.h"
#include "services/ServiceTestSupport.h"

namespace morvik {
namespace {

constexpr const char* RESOURCES_FILE = "ResourcesSave.dat";

// One raised event with what a listener could observe at that moment.
struct Event {
    std::string list;  // "change" or "update"
    std::string id;
    // The signed amount in a change event, the resulting total in an update event: spending 30 of
    // 100 gives -30 and then 70.
    double value;
    engine::GameObject* source;
    double inService;              // the service's value of the id when the event came
    std::optional<double> onDisk;  // the file's value of the id then (none: not in the file)

    bool operator==(const Event&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Event.
void PrintTo(const Event& e, std::ostream* os) {
    *os << e.list << "(" << e.id << ", " << e.value << ", source " << e.source << ", service "
        << e.inService << ", disk " << (e.onDisk ? std::to_string(*e.onDisk) : "none") << ")";
}

class ResourcesServiceTest : public testing_support::ServiceTest {
protected:
    std::shared_ptr<ResourcesConfig> Config() {
        auto config = std::make_shared<ResourcesConfig>();
        // The last field is the default, so an untouched coin reads 100 and hint reads 5. The
        // tests also use spin, which is absent here and so starts from 0.
        config->ResourcesDouble = {{"coin", coinSprite, 100}, {"hint", nullptr, 5}};
        return config;
    }

    ResourcesService* Start(std::shared_ptr<const ResourcesConfig> config) {
        auto* service = MakeService<ResourcesService>(
            "ResourcesService", [&](ResourcesService& s) { s._resourcesConfig = config; });
        EXPECT_EQ(StartService(service), std::optional<bool>(true));
        return service;
    }

    // The record in the file, or none when it is missing or cannot be decoded.
    std::optional<UserData> OnDisk() {
        auto bytes = ReadAppFile(RESOURCES_FILE);
        if (!bytes) return std::nullopt;
        std::string error;
        return engine::FromArchive<UserData>(*bytes, error);
    }
    std::optional<double> OnDiskValue(const std::string& id) {
        auto record = OnDisk();
        if (!record) return std::nullopt;
        for (auto& r : record->Resources)
            if (r.Id == id) return r.Value;
        return std::nullopt;
    }

    // Records every event of both lists, with the service's and the file's value at that time.
    void Record(ResourcesService* service) {
        // The listener's read is not passive: GetResourceValue creates a missing entry in memory.
        // That saves nothing, so the file value sampled next still shows the state before the
        // read.
        service->OnChangeResource +=
            [this, service](const std::string& id, double v, engine::GameObject* src) {
                events.push_back(
                    {"change", id, v, src, service->GetResourceValue(id), OnDiskValue(id)});
            };
        service->OnUserUpdate +=
            [this, service](const std::string& id, double v, engine::GameObject* src) {
                events.push_back(
                    {"update", id, v, src, service->GetResourceValue(id), OnDiskValue(id)});
            };
    }

    SpriteRef coinSprite = std::make_shared<engine::Sprite>(engine::Sprite{"icons/coin.svg"});
    std::vector<Event> events;
};

TEST_F(ResourcesServiceTest, FirstLaunchWithoutConfigurationCountsOneSessionAndWritesIt) {
    ResourcesService* service = Start(nullptr);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Error, "ResourcesService.Init: _resourcesConfig is null"));
    EXPECT_EQ(service->GetSessions(), 1);
    auto record = OnDisk();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Name, "");
    ASSERT_EQ(record->Resources.size(), 1u);
    EXPECT_EQ(record->Resources[0].Id, "sessions");
    EXPECT_EQ(record->Resources[0].Value, 1.0);
    // Every default is 0 without a configuration.
    EXPECT_EQ(service->GetResourceValue("coin"), 0.0);
}

// The first launch leaves sessions 1, spin 0 + 2 = 2 and coin 100 - 30 = 70 in the file; the
// second raises sessions to 2 in place. Entries keep the order in which they were first created,
// not that of the configuration.
TEST_F(ResourcesServiceTest, EveryLaunchCountsAndTheRecordSurvivesARestartInOrder) {
    ResourcesService* first = Start(Config());
    first->ChangeResource("spin", 2);
    first->ChangeResource("coin", -30);
    engine::GameObject::DestroyImmediate(first->Owner());

    ResourcesService* second = Start(Config());
    EXPECT_EQ(second->GetSessions(), 2);
    auto record = OnDisk();
    ASSERT_TRUE(record);
    std::vector<std::pair<std::string, double>> pairs;
    for (auto& r : record->Resources) pairs.emplace_back(r.Id, r.Value);
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, double>>{
                         {"sessions", 2}, {"spin", 2}, {"coin", 70}}));
}

TEST_F(ResourcesServiceTest, EveryChangeUpdatesRecordThenFileThenChangeListThenUpdateList) {
    engine::GameObject* button = Make("Button");
    struct Case {
        const char* name;
        std::function<void(ResourcesService*)> act;
        std::vector<Event> expected;
        std::optional<double> coinOnDiskAfter;
    };
    const std::vector<Case> cases = {
        {"spend without source",
         [](ResourcesService* s) { s->ChangeResource("coin", -30); },
         {{"change", "coin", -30, nullptr, 70, 70}, {"update", "coin", 70, nullptr, 70, 70}},
         70},
        {"earn from an element",
         [button](ResourcesService* s) { s->ChangeResource("coin", 25, button); },
         {{"change", "coin", 25, button, 125, 125}, {"update", "coin", 125, button, 125, 125}},
         125},
        {"set with saving",
         [](ResourcesService* s) { s->SetResource("coin", 7.5, true); },
         {{"update", "coin", 7.5, nullptr, 7.5, 7.5}},
         7.5},
        {"set without saving",
         [](ResourcesService* s) { s->SetResource("coin", 7.5, false); },
         {{"update", "coin", 7.5, nullptr, 7.5, 100}},
         100},
        {"set saves by default",
         [](ResourcesService* s) { s->SetResource("coin", 5); },
         {{"update", "coin", 5, nullptr, 5, 5}},
         5},
        {"set a flag",
         [](ResourcesService* s) { s->SetResourceFlag("coin", true); },
         {{"update", "coin", 1, nullptr, 1, 1}},
         1},
        // The file written by the delete lacks the entry; the event's read re-creates it.
        {"delete re-creates the default",
         [](ResourcesService* s) { s->DeleteResource("coin"); },
         {{"update", "coin", 100, nullptr, 100, std::nullopt}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(AppFilePath(RESOURCES_FILE));
        ResourcesService* service = Start(Config());
        service->ChangeResource("coin", 0);  // the default 100 reaches the file
        events.clear();
        Record(service);
        c.act(service);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(OnDiskValue("coin"), c.coinOnDiskAfter);
        engine::GameObject::DestroyImmediate(service->Owner());
    }
}

// A read of an unknown id appends an entry to the record, so the ids follow the order of first
// use: sessions from Init, the two reads, then coin. Saving writes the whole record, which is why
// a change of coin also brings hint and unconfigured to the file.
TEST_F(ResourcesServiceTest, ReadingANewIdCreatesItsDefaultEntryWhichTheNextSaveWrites) {
    ResourcesService* service = Start(Config());
    EXPECT_EQ(service->GetResourceValue("hint"), 5.0);
    EXPECT_EQ(service->GetResourceValue("unconfigured"), 0.0);
    EXPECT_EQ(OnDiskValue("hint"), std::nullopt);  // reading alone writes nothing
    service->ChangeResource("coin", 1);
    auto record = OnDisk();
    ASSERT_TRUE(record);
    std::vector<std::string> ids;
    for (auto& r : record->Resources) ids.push_back(r.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"sessions", "hint", "unconfigured", "coin"}));
    EXPECT_EQ(OnDiskValue("coin"), 101.0);
}

TEST_F(ResourcesServiceTest, DeletedConfiguredResourceReadsItsDefaultAgain) {
    ResourcesService* service = Start(Config());
    service->SetResource("hint", 40.0, true);
    service->DeleteResource("hint");
    EXPECT_EQ(service->GetResourceValue("hint"), 5.0);
    // The next save writes the re-created entry.
    service->ChangeResource("coin", 0);
    EXPECT_EQ(OnDiskValue("hint"), 5.0);
}

TEST_F(ResourcesServiceTest, AListenerThatChangesAgainRunsItsWholeChangeBeforeTheOuterUpdate) {
    ResourcesService* service = Start(Config());
    Record(service);
    // Hooked up after Record, so the outer change is noted before the nested one starts. The id
    // check ends the recursion, since the nested change raises this same list with spin.
    service->OnChangeResource += [service](const std::string& id, double, engine::GameObject*) {
        if (id == "coin") service->ChangeResource("spin", 1);
    };
    service->ChangeResource("coin", 10);
    std::vector<std::string> order;
    for (auto& e : events) order.push_back(e.list + " " + e.id);
    EXPECT_EQ(order, (std::vector<std::string>{"change coin", "change spin", "update spin",
                                               "update coin"}));
    EXPECT_EQ(OnDiskValue("spin"), 1.0);
    EXPECT_EQ(OnDiskValue("coin"), 110.0);
}

TEST_F(ResourcesServiceTest, WholeNumberReadsTruncateTowardZeroAndStayInRange) {
    ResourcesService* service = Start(Config());
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // 2147483647.9 cuts to the largest int and still fits, while 1e300 has to be clamped first,
    // because converting an out-of-range double to int is undefined in C++. NaN has no nearest int
    // and reads as 0.
    const std::pair<double, int> cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.5, 0},
        {-0.5, 0},
        {1e300, kMax},
        {-1e300, kMin},
        {2147483647.9, kMax},
        {-2147483648.9, kMin},
        {std::nan(""), 0},
    };
    for (auto [value, expected] : cases) {
        // Not saved, so the NaN stays out of the file, where a record holding one counts as
        // damaged.
        service->SetResource("coin", value, false);
        EXPECT_EQ(service->GetResourceValueInt("coin"), expected) << value;
    }
}

TEST_F(ResourcesServiceTest, SpritesComeFromTheConfigurationOrAreAnError) {
    ResourcesService* service = Start(Config());
    EXPECT_EQ(service->GetResourceSprite("coin"), coinSprite);
    // Checked before the spin lookup, which adds such a line itself.
    EXPECT_FALSE(log.Has(engine::LogLevel::Error, "not sprite"));
    EXPECT_EQ(service->GetResourceSprite("spin"), nullptr);
    EXPECT_TRUE(log.Contains("UserData.GetResourceSprite: not sprite for resource = spin"));
}

TEST_F(ResourcesServiceTest, ChangesBeforeInitAreRefusedWithAnErrorLine) {
    auto* service = MakeService<ResourcesService>("ResourcesService");
    EXPECT_EQ(service->GetResourceValue("coin"), 0.0);
    Record(service);
    service->ChangeResource("coin", 5);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ResourcesService.ChangeResource: called before"));
    EXPECT_FALSE(AppFileExists(RESOURCES_FILE));
}

// Archive bytes of an arbitrary payload, framed as the real file is.
std::string Archive(const std::function<void(engine::BinaryWriter&)>& write) {
    // ToArchive supplies the frame around whatever body writes, so a case can be malformed in its
    // payload alone.
    struct Raw {
        std::function<void(engine::BinaryWriter&)> body;
        void Write(engine::BinaryWriter& w) const { body(w); }
        static std::optional<Raw> Read(engine::BinaryReader&) { return std::nullopt; }
    };
    return *engine::ToArchive(Raw{write});
}

TEST_F(ResourcesServiceTest, DamagedFileIsSetAsideAndStartUpGoesOnWithAFreshRecord) {
    UserData good;
    good.Resources = {{"coin", 500}, {"sessions", 9}};
    const std::string valid = *engine::ToArchive(good);
    const std::string garbage = testing_support::Garbage(10u * 1024u * 1024u, 7);

    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"truncated", valid.substr(0, valid.size() - 5)},
        {"one flipped byte",
         [&] {
             std::string b = valid;
             b[b.size() / 2] ^= 0x20;
             return b;
         }()},
        {"random bytes", garbage.substr(0, 300)},
        {"ten megabytes of garbage", garbage},
        {"another record's shape", Archive([](engine::BinaryWriter& w) {
             w.WriteInt32(3);
             w.WriteBool(true);
         })},
        {"more entries than bytes", Archive([](engine::BinaryWriter& w) {
             w.WriteString("");
             w.WriteCount(1000000);
             w.WriteString("coin");
             w.WriteDouble(1);
         })},
        {"a value that is not a number", Archive([](engine::BinaryWriter& w) {
             w.WriteString("");
             w.WriteCount(1);
             w.WriteString("coin");
             w.WriteDouble(std::numeric_limits<double>::quiet_NaN());
         })},
        {"an infinite value", Archive([](engine::BinaryWriter& w) {
             w.WriteString("");
             w.WriteCount(1);
             w.WriteString("coin");
             w.WriteDouble(-std::numeric_limits<double>::infinity());
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(engine::AppFiles::AppDataPath());
        log.Clear();
        WriteAppFile(RESOURCES_FILE, c.bytes);

        ResourcesService* service = Start(Config());
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, RESOURCES_FILE));
        EXPECT_EQ(ReadAppFile(std::string(RESOURCES_FILE) + ".bad"), c.bytes);
        EXPECT_EQ(service->GetSessions(), 1);
        EXPECT_EQ(service->GetResourceValue("coin"), 100.0);
        auto fresh = OnDisk();
        ASSERT_TRUE(fresh);
        ASSERT_EQ(fresh->Resources.size(), 1u);
        EXPECT_EQ(fresh->Resources[0].Id, "sessions");
        engine::GameObject::DestroyImmediate(service->Owner());
    }
}

// Coins that cannot come back are told to the pupil; coins that came back from the previous
// version are not lost, so nothing is said.
TEST_F(ResourcesServiceTest, ThePupilHearsWhenTheCoinsCouldNotBeRestored) {
    WriteAppFile(std::string(ResourcesService::FILENAME), "garbage");
    Start(nullptr);
    EXPECT_EQ(PupilNotices::TakeAll(), std::vector<std::string>{PupilNotices::COINS_NOT_RESTORED});
}

TEST_F(ResourcesServiceTest, FailedWriteKeepsThePreviousFileAndTheValuesInMemory) {
    ResourcesService* service = Start(Config());
    service->SetResource("coin", 40.0, true);
    BlockWritesOf(RESOURCES_FILE);
    log.Clear();
    service->ChangeResource("coin", 2);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, RESOURCES_FILE));
    EXPECT_EQ(service->GetResourceValue("coin"), 42.0);
    EXPECT_EQ(OnDiskValue("coin"), 40.0);
}

}  // namespace
}  // namespace morvik
