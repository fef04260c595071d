// Appends little-endian fields to a file's content being built in memory.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace kd {

// The caller appends every field in file order, then takes the finished bytes from content().
class ByteWriter {
  public:
    void UInt8(uint8_t value) { content_ += static_cast<char>(value); }
    void UInt16(uint16_t value) { LittleEndian(value, 2); }
    void UInt32(uint32_t value) { LittleEndian(value, 4); }
    void UInt64(uint64_t value) { LittleEndian(value, 8); }
    void Int32(int32_t value) { UInt32(static_cast<uint32_t>(value)); }
    // The float's bit pattern is written unchanged as four bytes, the inverse of
    // ByteReader::Float32.
    void Float32(float value) { UInt32(std::bit_cast<uint32_t>(value)); }
    void Bytes(std::string_view bytes) { content_ += bytes; }

    const std::string& content() const { return content_; }

  private:
    // Least significant byte first: 0x0201 with size 2 appends 01 then 02; bytes of value above
    // size are dropped.
    void LittleEndian(uint64_t value, int size) {
        for (int i = 0; i < size; ++i) {
            content_ += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    }

    std::string content_;
};

}  // namespace kd
