// Reads the little-endian fields of a file held in memory. Every read is
// checked against the end of the buffer; the first failure sticks, later
// reads return zeros, and the caller looks at the outcome when it needs to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kd {

enum class ReadOutcome {
    kOk,
    kIncompatible,  // wrong magic, or a value the program cannot hold
    kEndOfFile,     // the file ends before a field it announces
};

class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    uint8_t UInt8();
    uint16_t UInt16();
    uint32_t UInt32();
    uint64_t UInt64();
    int32_t Int32() { return static_cast<int32_t>(UInt32()); }
    float Float32();
    // Empty once a read has failed.
    std::string_view Bytes(size_t count);

    size_t remaining() const { return bytes_.size() - position_; }
    bool ok() const { return outcome_ == ReadOutcome::kOk; }
    ReadOutcome outcome() const { return outcome_; }
    // Records a failure that the caller found in what it read.
    void Fail(ReadOutcome outcome);

  private:
    uint64_t LittleEndian(size_t size);

    std::string_view bytes_;
    size_t position_ = 0;
    ReadOutcome outcome_ = ReadOutcome::kOk;
};

}  // namespace kd
