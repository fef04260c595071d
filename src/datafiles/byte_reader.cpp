/*
 * Decodes little-endian integers and floats from the buffer, each through Bytes, which checks the
 * remaining length and records the first failure.
 */
#include "datafiles/byte_reader.h"

#include <bit>

namespace kd {

uint64_t ByteReader::LittleEndian(size_t size) {
    const std::string_view field = Bytes(size);
    uint64_t value = 0;
    // Walks from the last byte to the first, so the first byte ends lowest: bytes 01 02 give
    // 0x0201.
    for (size_t i = field.size(); i > 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(field[i - 1]);
    }
    return value;
}

uint8_t ByteReader::UInt8() {
    return static_cast<uint8_t>(LittleEndian(1));
}
uint16_t ByteReader::UInt16() {
    return static_cast<uint16_t>(LittleEndian(2));
}
uint32_t ByteReader::UInt32() {
    return static_cast<uint32_t>(LittleEndian(4));
}
uint64_t ByteReader::UInt64() {
    return LittleEndian(8);
}
float ByteReader::Float32() {
    return std::bit_cast<float>(UInt32());
}

std::string_view ByteReader::Bytes(size_t count) {
    // After a failure no read advances the position, so every later field comes back as zero or
    // empty.
    if (!ok()) {
        return {};
    }
    if (count > remaining()) {
        Fail(ReadOutcome::kEndOfFile);
        return {};
    }
    const std::string_view field = bytes_.substr(position_, count);
    position_ += count;
    return field;
}

void ByteReader::Fail(ReadOutcome outcome) {
    // Keeps the first failure, so a later end of file cannot hide an earlier incompatible value.
    if (ok()) {
        outcome_ = outcome;
    }
}

}  // namespace kd
