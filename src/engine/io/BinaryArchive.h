// A small binary archive for saved objects, the same bytes on every platform (32-bit ARM and
// x86-64 alike).
//
// Layout, every number little-endian:
//   magic "CRBA" (4 bytes) | format version (uint16, 1) | payload length (uint32) | payload |
//   CRC-32 of everything before it (uint32)
// The payload is what the record writes, field by field: fixed-width integers, doubles as their
// IEEE-754 bits, bools as one byte 0 or 1, strings and counts as a uint32 length followed by the
// UTF-8 bytes or the items.
//
// A record opts in with two members:
//     void Write(engine::BinaryWriter& writer) const;
//     static std::optional<Record> Read(engine::BinaryReader& reader);
// Read may simply read its fields and check reader.Failed() at the end: a reader that runs out of
// data, meets an impossible count or length, a byte that is no bool or a string that is not
// UTF-8 fails for good, and every later read returns zero or empty. Counts are checked against
// the bytes that are left before anything is allocated, so a damaged length can never make the
// reader allocate more than the archive's own size. FromArchive refuses anything malformed:
// short data, bad magic, another version, a length that does not match, a checksum mismatch,
// a payload the record does not consume to the last byte.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class BinaryWriter {
public:
    void WriteBool(bool value);
    void WriteUInt8(uint8_t value);
    void WriteUInt16(uint16_t value);
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteInt64(int64_t value);
    void WriteDouble(double value);
    // Fails the writer (and so the save) for a text that is not valid UTF-8 or too long.
    void WriteString(std::string_view value);
    // The number of items that follow; fails the writer beyond the uint32 range.
    void WriteCount(size_t count);

    bool Failed() const { return _failed; }
    const std::string& Bytes() const { return _bytes; }

private:
    void PutLittleEndian(uint64_t value, int byteCount);

    std::string _bytes;
    bool _failed = false;
};

class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : _bytes(bytes) {}

    bool ReadBool();
    uint8_t ReadUInt8();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    double ReadDouble();
    std::string ReadString();
    // A count of items that each take at least `minBytesPerItem` (at least 1) bytes; a count the
    // remaining bytes cannot hold fails the reader and reads as 0.
    size_t ReadCount(size_t minBytesPerItem);

    bool Failed() const { return _failed; }
    size_t Remaining() const { return _failed ? 0 : _bytes.size() - _position; }
    // Why the reader failed, for the log; empty while it has not.
    const std::string& Error() const { return _error; }

private:
    // The next `count` bytes, or none (and the reader failed) if there are fewer left.
    std::optional<std::string_view> Take(size_t count);
    uint64_t GetLittleEndian(int byteCount);
    void SetFailed(std::string_view why);

    std::string_view _bytes;
    size_t _position = 0;
    bool _failed = false;
    std::string _error;
};

template <typename T>
concept BinaryRecord = requires(const T& record, BinaryWriter& writer, BinaryReader& reader) {
    { record.Write(writer) } -> std::same_as<void>;
    { T::Read(reader) } -> std::same_as<std::optional<T>>;
};

namespace archive_detail {
// Wraps a finished payload in the header and the checksum; none if the writer failed.
std::optional<std::string> Seal(const BinaryWriter& payload);
// Checks the frame and returns the payload, or none with the reason in `error`.
std::optional<std::string_view> Open(std::string_view archive, std::string& error);
}  // namespace archive_detail

// CRC-32 (the common reflected polynomial 0xEDB88320), over any bytes.
uint32_t Crc32(std::string_view bytes);

// The archive bytes of a record, or none if a field could not be written.
template <BinaryRecord T>
std::optional<std::string> ToArchive(const T& record) {
    BinaryWriter writer;
    record.Write(writer);
    return archive_detail::Seal(writer);
}

// The record stored in an archive, or none with the reason in `error`.
template <BinaryRecord T>
std::optional<T> FromArchive(std::string_view archive, std::string& error) {
    auto payload = archive_detail::Open(archive, error);
    if (!payload) return std::nullopt;
    BinaryReader reader(*payload);
    std::optional<T> record = T::Read(reader);
    if (reader.Failed()) {
        error = reader.Error();
        return std::nullopt;
    }
    if (!record) {
        error = "the record refused its data";
        return std::nullopt;
    }
    if (reader.Remaining() != 0) {
        error = "unread bytes after the record";
        return std::nullopt;
    }
    return record;
}

}  // namespace engine
