// What the reader fuzz targets share: prompts that show nothing, and the
// check that whatever a parser accepts is written so that it reads back to
// the same content.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/prompts.h"
#include "datafiles/byte_reader.h"

namespace kd::fuzz {

class SilentPrompts : public Prompts {
  public:
    void ShowMessage(const std::string&, MessageIcon) override {}
    bool AskYesNo(const std::string&) override { return false; }
};

inline std::string_view AsBytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Encoding is canonical: parse(encode(x)) must succeed and encode to the same bytes.
template <typename Record, typename Parse, typename Encode>
void CheckRoundTrip(std::string_view bytes, Parse parse, Encode encode) {
    Record first;
    if (parse(bytes, first) != ReadOutcome::kOk) {
        return;
    }
    const std::string encoded = encode(first);
    Record second;
    if (parse(encoded, second) != ReadOutcome::kOk || encode(second) != encoded) {
        std::abort();
    }
}

}  // namespace kd::fuzz
