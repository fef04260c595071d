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

// FoldedUtf8 with the accents taken off as well, for the athlete search:
// canonical decomposition drops every non-spacing mark, so "Žofia" keys as
// "zofia". Letters that are no base letter with a mark ("ł", "ø", "đ") stay
// themselves, as the register may hold names in any script.
std::u32string SearchKeyUtf8(std::string_view text);

}  // namespace kd
