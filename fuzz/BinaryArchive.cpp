// The binary archive that holds the player's saved records ("ResourcesSave.dat"), as a damaged
// or hostile file may present it. Each input is tried twice: as a whole archive (so the frame
// checks meet it: magic, version, length, checksum) and as a payload sealed in a valid frame (so
// the field readers meet it, which random bytes would almost never reach past the checksum).
//
// Checked for every input, besides not crashing or allocating beyond the input's size: a record
// that loads re-encodes to exactly the archive it came from. The encoding has one form per value
// (bools are 0 or 1, texts valid UTF-8, doubles their own bits, nothing left unread), so any
// difference means a loader accepted something it cannot write back, or changed a value.
#include <optional>
#include <string>
#include <vector>

#include "engine/io/BinaryArchive.h"
#include "support/FuzzSupport.h"

namespace {

using engine::BinaryReader;
using engine::BinaryWriter;

// Every kind of field the archive has, with a list of entries shaped like a stored resource.
struct Entry {
    std::string Id;
    double Value = 0;
};

struct Record {
    bool Flag = false;
    uint8_t Small = 0;
    uint16_t Medium = 0;
    int32_t Signed = 0;
    uint32_t Unsigned = 0;
    int64_t Wide = 0;
    std::string Name;
    std::vector<Entry> Entries;

    // The least an entry takes: its text's length and the double.
    static constexpr size_t ENTRY_MIN_BYTES = 4 + 8;

    void Write(BinaryWriter& writer) const {
        writer.WriteBool(Flag);
        writer.WriteUInt8(Small);
        writer.WriteUInt16(Medium);
        writer.WriteInt32(Signed);
        writer.WriteUInt32(Unsigned);
        writer.WriteInt64(Wide);
        writer.WriteString(Name);
        writer.WriteCount(Entries.size());
        for (const Entry& entry : Entries) {
            writer.WriteString(entry.Id);
            writer.WriteDouble(entry.Value);
        }
    }

    static std::optional<Record> Read(BinaryReader& reader) {
        Record record;
        record.Flag = reader.ReadBool();
        record.Small = reader.ReadUInt8();
        record.Medium = reader.ReadUInt16();
        record.Signed = reader.ReadInt32();
        record.Unsigned = reader.ReadUInt32();
        record.Wide = reader.ReadInt64();
        record.Name = reader.ReadString();
        size_t count = reader.ReadCount(ENTRY_MIN_BYTES);
        // Reserving trusts the count, as a record's reader may: ReadCount vouches that the bytes
        // left can hold that many entries, so this stays within the archive's own size.
        record.Entries.reserve(count);
        for (size_t i = 0; i < count && !reader.Failed(); ++i) {
            Entry entry;
            entry.Id = reader.ReadString();
            entry.Value = reader.ReadDouble();
            record.Entries.push_back(std::move(entry));
        }
        return record;
    }
};

void CheckArchive(std::string_view archive) {
    std::string error;
    std::optional<Record> record = engine::FromArchive<Record>(archive, error);
    if (!record) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    std::optional<std::string> again = engine::ToArchive(*record);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == archive);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::LogCounter::Start();
    std::string_view input = fuzz::AsText(data, size);
    CheckArchive(input);

    BinaryWriter payload;
    for (char byte : input) payload.WriteUInt8(static_cast<uint8_t>(byte));
    std::optional<std::string> sealed = engine::archive_detail::Seal(payload);
    FUZZ_CHECK(sealed.has_value());
    CheckArchive(*sealed);
    return 0;
}
