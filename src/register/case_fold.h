// The register's case fold, for searching, comparing and sorting subjects'
// names without regard to case in any script. The register, its CSV import
// and the ranking's order all fold through here, so they agree.
#pragma once

#include <string>
#include <string_view>

namespace kd {

// DecodeUtf8Leniently, then Unicode's full default case folding (ICU's), so
// that "Ș" matches "ș" and "STRASSE" matches "straße".
std::u32string FoldedUtf8(std::string_view text);

}  // namespace kd
