#include "engine/io/BinaryArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Sample {
    std::string Name;
    std::vector<std::pair<std::string, double>> Items;
    int32_t Level = 0;
    int64_t Big = 0;
    bool Flag = false;

    // The order here is the format: no field names or tags are written, so Read has to mirror it
    // step by step.
    void Write(BinaryWriter& writer) const {
        writer.WriteString(Name);
        writer.WriteCount(Items.size());
        for (const auto& [id, value] : Items) {
            writer.WriteString(id);
            writer.WriteDouble(value);
        }
        writer.WriteInt32(Level);
        writer.WriteInt64(Big);
        writer.WriteBool(Flag);
    }

    static std::optional<Sample> Read(BinaryReader& reader) {
        Sample sample;
        sample.Name = reader.ReadString();
        // An item is at least a length (4) and a double (8).
        size_t count = reader.ReadCount(12);
        for (size_t i = 0; i < count; ++i) {
            // Read into a local first, because C++ leaves the order of evaluating call arguments
            // open and the double could otherwise be read before the id.
            std::string id = reader.ReadString();
            sample.Items.emplace_back(std::move(id), reader.ReadDouble());
        }
        sample.Level = reader.ReadInt32();
        sample.Big = reader.ReadInt64();
        sample.Flag = reader.ReadBool();
        // One check at the end is enough: after a failure the reader keeps returning zero and
        // empty values, so the fields read since then are meaningless and the sample is dropped
        // whole.
        if (reader.Failed()) return std::nullopt;
        return sample;
    }
};

// Takes ints so that values such as 0xFE can be listed without a narrowing error; each becomes one
// byte, and zeros are kept.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

// Recomputes the checksum so that a test reaches the check behind it.
std::string Resealed(std::string archive) {
    // The writer is used for its byte order, so the new checksum is laid out as in a real archive.
    // It covers everything before the last four bytes, header included.
    BinaryWriter crc;
    crc.WriteUInt32(Crc32(std::string_view(archive).substr(0, archive.size() - 4)));
    archive.replace(archive.size() - 4, 4, crc.Bytes());
    return archive;
}

// Wraps any payload in a valid frame, even one that Sample could not have written. EXPECT is used
// because ASSERT needs a function that returns void.
std::string SealedPayload(const BinaryWriter& payload) {
    auto archive = archive_detail::Seal(payload);
    EXPECT_TRUE(archive);
    return archive.value_or("");
}

// Its payload is 35 bytes: name 4+1, item count 4, id 4+1, value 8, Level 4, Big 8 and Flag 1.
// With the frame the archive has 49 bytes, and the offsets used in the tests below depend on this.
const Sample SMALL{"A", {{"c", 1.0}}, -2, 1, true};

TEST(BinaryArchive, Crc32MatchesTheStandardCheckValue) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
}

// The exact bytes are the file format: the same on 32-bit ARM and on x86-64.
TEST(BinaryArchive, LayoutIsLittleEndianAndFixedWidth) {
    auto archive = ToArchive(SMALL);
    ASSERT_TRUE(archive);
    std::string expected = "CRBA" + Bytes({1, 0, 35, 0, 0, 0}) +          // version, length
                           Bytes({1, 0, 0, 0}) + "A" +                    // Name
                           Bytes({1, 0, 0, 0}) +                          // one item
                           Bytes({1, 0, 0, 0}) + "c" +                    // its id
                           Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}) +        // 1.0
                           Bytes({0xFE, 0xFF, 0xFF, 0xFF}) +              // -2
                           Bytes({1, 0, 0, 0, 0, 0, 0, 0}) + Bytes({1});  // 1, true
    ASSERT_EQ(archive->substr(0, archive->size() - 4), expected);
    // The checksum is worked out from the expected bytes, not from the archive, and must then be
    // stored lowest byte first.
    uint32_t crc = Crc32(expected);
    EXPECT_EQ(archive->substr(archive->size() - 4),
              Bytes({static_cast<int>(crc & 0xFF), static_cast<int>((crc >> 8) & 0xFF),
                     static_cast<int>((crc >> 16) & 0xFF), static_cast<int>(crc >> 24)}));
}

TEST(BinaryArchive, RoundTripKeepsEveryValue) {
    const Sample samples[] = {
        {},
        SMALL,
        {"Pemain \xE2\x9C\x93",
         {{"coin", 1e300}, {"spin", -0.0}, {"", 5e-324}},
         std::numeric_limits<int32_t>::min(),
         std::numeric_limits<int64_t>::max(),
         false},
        {"",
         {{"nan", std::nan("")}, {"inf", -INFINITY}},
         std::numeric_limits<int32_t>::max(),
         std::numeric_limits<int64_t>::min(),
         true},
    };
    for (const auto& sample : samples) {
        auto archive = ToArchive(sample);
        ASSERT_TRUE(archive);
        std::string error;
        auto back = FromArchive<Sample>(*archive, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->Name, sample.Name);
        EXPECT_EQ(back->Level, sample.Level);
        EXPECT_EQ(back->Big, sample.Big);
        EXPECT_EQ(back->Flag, sample.Flag);
        ASSERT_EQ(back->Items.size(), sample.Items.size());
        for (size_t i = 0; i < sample.Items.size(); ++i) {
            EXPECT_EQ(back->Items[i].first, sample.Items[i].first);
            // Bit for bit: -0.0 and NaN included.
            EXPECT_EQ(std::memcmp(&back->Items[i].second, &sample.Items[i].second, sizeof(double)),
                      0);
        }
    }
}

TEST(BinaryArchive, MalformedArchivesAreRefused) {
    const std::string good = *ToArchive(SMALL);
    // Changes one byte of a copy, which leaves the stored checksum stale unless the result goes
    // through Resealed.
    auto patched = [&](size_t at, int byte) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(byte);
        return bytes;
    };
    BinaryWriter hugeText;
    hugeText.WriteUInt32(0xFFFFFFFFu);
    BinaryWriter hugeCount;
    hugeCount.WriteString("A");
    // The count claims over two billion items while no bytes follow. ReadCount knows that an item
    // takes at least 12 bytes, so it can refuse before the loop starts.
    hugeCount.WriteUInt32(0x7FFFFFFFu);
    BinaryWriter badBool;
    SMALL.Write(badBool);
    std::string badBoolBytes = badBool.Bytes();
    // Flag is written last, so the final payload byte is the bool.
    badBoolBytes.back() = 2;
    BinaryWriter badBoolPayload;
    // Copied byte by byte because WriteString would put a length in front.
    for (char c : badBoolBytes) badBoolPayload.WriteUInt8(static_cast<uint8_t>(c));
    BinaryWriter trailing;
    SMALL.Write(trailing);
    // One byte too many, 36 instead of 35. Frame and fields are valid, so only a check that the
    // payload was used up can notice it.
    trailing.WriteUInt8(0);

    struct Case {
        const char* name;
        std::string bytes;
        const char* expectedError;
    };
    // Offset 4 is the low byte of the version, 6 the low byte of the length (35 becomes 36), and
    // 14 the letter of Name, after the 10-byte header and the 4-byte text length. That last change
    // is left unsealed on purpose, since the checksum itself has to catch it.
    const Case cases[] = {
        {"empty", "", "too short"},
        {"header only", good.substr(0, 13), "too short"},
        {"bad magic", patched(0, 'X'), "bad magic"},
        {"other version", Resealed(patched(4, 2)), "version 2"},
        {"length beyond the data", Resealed(patched(6, 36)), "ends early"},
        {"bytes after the archive", good + "!", "after the archive"},
        {"checksum mismatch", patched(14, 2), "checksum"},
        {"text longer than the data", SealedPayload(hugeText), "text longer"},
        {"count larger than the data", SealedPayload(hugeCount), "count larger"},
        {"a bool that is 2", SealedPayload(badBoolPayload), "bool"},
        {"unread payload bytes", SealedPayload(trailing), "unread bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(FromArchive<Sample>(c.bytes, error));
        EXPECT_NE(error.find(c.expectedError), std::string::npos) << error;
    }
}

TEST(BinaryArchive, EveryTruncationIsRefused) {
    const std::string good = *ToArchive(SMALL);
    for (size_t size = 0; size < good.size(); ++size) {
        std::string error;
        EXPECT_FALSE(FromArchive<Sample>(good.substr(0, size), error)) << size;
        // Resealing a cut-down payload gets past the frame and tests the reader itself.
        if (size > 14) {
            BinaryWriter payload;
            for (char c : good.substr(10, size - 14)) payload.WriteUInt8(static_cast<uint8_t>(c));
            EXPECT_FALSE(FromArchive<Sample>(SealedPayload(payload), error)) << size;
        }
    }
}

TEST(BinaryArchive, TextsMustBeWellFormedUtf8) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"ascii", "coin", true},
        {"two bytes", "\xC3\xA9", true},
        {"three bytes", "\xE2\x9C\x93", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"last before surrogates", "\xED\x9F\xBF", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"lone continuation", "\x80", false},
        {"overlong two bytes", "\xC0\x80", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above the highest code point", "\xF4\x90\x80\x80", false},
        {"cut short", "ok\xE2\x9C", false},
        {"bad continuation", "\xE2\x28\xA1", false},
        {"invalid lead", "\xFF", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sample sample;
        sample.Name = c.text;
        // The writer refuses bad text too, so such an archive is never produced in the first
        // place.
        EXPECT_EQ(ToArchive(sample).has_value(), c.valid);

        // The same bytes written past the writer's check must meet the reader's.
        BinaryWriter raw;
        // Same layout as WriteString, a 4-byte length and then the bytes, but without its check.
        raw.WriteUInt32(static_cast<uint32_t>(c.text.size()));
        for (char byte : c.text) raw.WriteUInt8(static_cast<uint8_t>(byte));
        // The other fields are valid, so the verdict depends on the text alone.
        raw.WriteCount(0);
        raw.WriteInt32(0);
        raw.WriteInt64(0);
        raw.WriteBool(false);
        std::string error;
        auto back = FromArchive<Sample>(SealedPayload(raw), error);
        EXPECT_EQ(back.has_value(), c.valid) << error;
        if (back) {
            EXPECT_EQ(back->Name, c.text);
        }
    }
}

TEST(BinaryReader, FailureIsStickyAndReadsZero) {
    BinaryWriter writer;
    // One byte is too few for ReadInt32 but enough for ReadUInt8. That the later ReadUInt8 gives 0
    // and not 7 shows that the failed reader no longer hands out data.
    writer.WriteUInt8(7);
    BinaryReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadInt32(), 0);
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.ReadUInt8(), 0);
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.Remaining(), 0u);
    // The later failed reads have not replaced the first error.
    EXPECT_NE(reader.Error().find("ends early"), std::string::npos);
}

}  // namespace
}  // namespace engine
