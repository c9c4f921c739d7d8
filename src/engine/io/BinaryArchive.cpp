#include "engine/io/BinaryArchive.h"

#include <array>
#include <cstring>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace {

constexpr std::string_view MAGIC = "CRBA";
constexpr uint16_t FORMAT_VERSION = 1;
// Magic, version and payload length: 10 bytes, so an archive with an empty payload takes 14 with
// its checksum.
constexpr size_t HEADER_SIZE = 4 + 2 + 4;
constexpr size_t CHECKSUM_SIZE = 4;

// Each entry is the CRC step for one byte value, worked out bit by bit from the lowest bit, so
// Crc32 can advance a whole byte per lookup.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> CRC_TABLE = MakeCrcTable();

}  // namespace

uint32_t Crc32(std::string_view bytes) {
    // Starting from all ones makes leading zero bytes count; with the final inversion, empty input
    // gives 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc = CRC_TABLE[(crc ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Shifting instead of copying memory keeps the output independent of the host's byte order: 0x0102
// in two bytes becomes 02 01.
void BinaryWriter::PutLittleEndian(uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        _bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

void BinaryWriter::WriteBool(bool value) {
    WriteUInt8(value ? 1 : 0);
}
void BinaryWriter::WriteUInt8(uint8_t value) {
    PutLittleEndian(value, 1);
}
void BinaryWriter::WriteUInt16(uint16_t value) {
    PutLittleEndian(value, 2);
}
void BinaryWriter::WriteInt32(int32_t value) {
    PutLittleEndian(static_cast<uint32_t>(value), 4);
}
void BinaryWriter::WriteUInt32(uint32_t value) {
    PutLittleEndian(value, 4);
}
void BinaryWriter::WriteInt64(int64_t value) {
    PutLittleEndian(static_cast<uint64_t>(value), 8);
}
void BinaryWriter::WriteDouble(double value) {
    // A double travels as its bit pattern (-0.0 and NaN payloads included); memcpy is the form
    // every standard library has.
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutLittleEndian(bits, 8);
}

void BinaryWriter::WriteString(std::string_view value) {
    // Checked before the length goes out, so a refused text leaves no partial field behind.
    if (!IsValidUtf8(value) || value.size() > std::numeric_limits<uint32_t>::max()) {
        _failed = true;
        return;
    }
    WriteUInt32(static_cast<uint32_t>(value.size()));
    _bytes.append(value);
}

void BinaryWriter::WriteCount(size_t count) {
    if (count > std::numeric_limits<uint32_t>::max()) {
        _failed = true;
        return;
    }
    WriteUInt32(static_cast<uint32_t>(count));
}

void BinaryReader::SetFailed(std::string_view why) {
    // The first failure wins: later ones are consequences and must not replace its reason or
    // position.
    if (_failed) return;
    _failed = true;
    _error = Format("{0} at payload byte {1}", why, _position);
}

std::optional<std::string_view> BinaryReader::Take(size_t count) {
    if (_failed) return std::nullopt;
    // `_position` never passes the end, so this subtraction cannot wrap, whereas adding `count` to
    // the position could. A short read consumes nothing.
    if (_bytes.size() - _position < count) {
        SetFailed("data ends early");
        return std::nullopt;
    }
    std::string_view taken = _bytes.substr(_position, count);
    _position += count;
    return taken;
}

uint64_t BinaryReader::GetLittleEndian(int byteCount) {
    auto bytes = Take(static_cast<size_t>(byteCount));
    if (!bytes) return 0;
    uint64_t value = 0;
    // Goes from the last byte to the first, since the last is the most significant: 02 01 gives
    // 0x0102.
    for (int i = byteCount - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>((*bytes)[i]);
    }
    return value;
}

bool BinaryReader::ReadBool() {
    uint8_t byte = ReadUInt8();
    // A reader that has already failed yields 0 here, which passes as false without a second
    // error.
    if (byte > 1) {
        SetFailed("a bool that is neither 0 nor 1");
        return false;
    }
    return byte == 1;
}

uint8_t BinaryReader::ReadUInt8() {
    return static_cast<uint8_t>(GetLittleEndian(1));
}
uint16_t BinaryReader::ReadUInt16() {
    return static_cast<uint16_t>(GetLittleEndian(2));
}
int32_t BinaryReader::ReadInt32() {
    return static_cast<int32_t>(ReadUInt32());
}
uint32_t BinaryReader::ReadUInt32() {
    return static_cast<uint32_t>(GetLittleEndian(4));
}
int64_t BinaryReader::ReadInt64() {
    return static_cast<int64_t>(GetLittleEndian(8));
}
double BinaryReader::ReadDouble() {
    const uint64_t bits = GetLittleEndian(8);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string BinaryReader::ReadString() {
    uint32_t length = ReadUInt32();
    if (_failed) return {};
    if (length > Remaining()) {
        SetFailed("a text longer than the data");
        return {};
    }
    // The length was checked against Remaining(), so Take cannot fail and the dereference below is
    // valid.
    auto bytes = Take(length);
    if (!IsValidUtf8(*bytes)) {
        SetFailed("a text that is not UTF-8");
        return {};
    }
    return std::string(*bytes);
}

size_t BinaryReader::ReadCount(size_t minBytesPerItem) {
    uint32_t count = ReadUInt32();
    if (_failed) return 0;
    // Avoids a division by zero below.
    if (minBytesPerItem == 0) minBytesPerItem = 1;
    // Dividing avoids the overflow that multiplying could cause. With 20 bytes left and 8 per
    // item, 20 / 8 = 2, so a count of 3 fails.
    if (count > Remaining() / minBytesPerItem) {
        SetFailed("a count larger than the data");
        return 0;
    }
    return count;
}

namespace archive_detail {

std::optional<std::string> Seal(const BinaryWriter& payload) {
    if (payload.Failed() || payload.Bytes().size() > std::numeric_limits<uint32_t>::max()) {
        return std::nullopt;
    }
    BinaryWriter header;
    header.WriteUInt16(FORMAT_VERSION);
    header.WriteUInt32(static_cast<uint32_t>(payload.Bytes().size()));
    // The checksum covers magic and header too, so it must be computed after they are joined to
    // the payload.
    std::string bytes = std::string(MAGIC) + header.Bytes() + payload.Bytes();
    BinaryWriter checksum;
    checksum.WriteUInt32(Crc32(bytes));
    return bytes + checksum.Bytes();
}

// The returned view points into `archive`, so that data must outlive it and any reader built on
// it.
std::optional<std::string_view> Open(std::string_view archive, std::string& error) {
    if (archive.size() < HEADER_SIZE + CHECKSUM_SIZE) {
        error = "data too short for an archive";
        return std::nullopt;
    }
    if (!archive.starts_with(MAGIC)) {
        error = "not an archive (bad magic)";
        return std::nullopt;
    }
    BinaryReader header(archive.substr(MAGIC.size(), HEADER_SIZE - MAGIC.size()));
    uint16_t version = header.ReadUInt16();
    uint32_t length = header.ReadUInt32();
    // Tested before length and checksum, so an archive of another version is reported as such and
    // not as damaged.
    if (version != FORMAT_VERSION) {
        error = Format("archive version {0}, expected {1}", version, FORMAT_VERSION);
        return std::nullopt;
    }
    // Cannot wrap, because the minimum size was checked first. The payload length must equal this
    // exactly.
    size_t available = archive.size() - HEADER_SIZE - CHECKSUM_SIZE;
    if (length > available) {
        error = "data ends early";
        return std::nullopt;
    }
    if (length < available) {
        error = "unexpected bytes after the archive";
        return std::nullopt;
    }
    std::string_view checked = archive.substr(0, HEADER_SIZE + length);
    // Exactly four bytes follow the checked part here, so this read cannot run short.
    if (Crc32(checked) != BinaryReader(archive.substr(HEADER_SIZE + length)).ReadUInt32()) {
        error = "checksum mismatch";
        return std::nullopt;
    }
    return archive.substr(HEADER_SIZE, length);
}

}  // namespace archive_detail

}  // namespace engine
