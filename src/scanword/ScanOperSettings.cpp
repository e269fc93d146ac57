/*
 * Keeps the short-word check, its limits, the area and the last word-length list, while the arrow
 * flag and the method live in Settings. Options joins both into the ScanOptions of the next
 * generation.
 */
#include "scanword/ScanOperSettings.h"

#include "settings/Config.h"

#include <algorithm>

namespace vez {

void ScanOperSettings::SetLimit(int length, int value) {
    // Lengths outside 2 … 4 and any change while the check is off are dropped; a value of 25 for
    // length 3 is clamped to 20.
    if (length < 2 || length > 4 || !shortCheck_) return;
    limit_[length] = std::clamp(value, 0, MaxLimit(length));
}

bool ScanOperSettings::SetArea(int q) {
    q = std::clamp(q, kMinArea, kMaxArea);
    // The comparison is made after clamping: SetArea(12) with area 8 clamps to 8 and returns
    // false.
    if (q == area_) return false;
    area_ = q;
    return true;
}

bool ScanOperSettings::PermitArrows(const Settings& s) { return s.PermitArrow; }
void ScanOperSettings::SetPermitArrows(Settings& s, bool on) { s.PermitArrow = on; }

// Any stored value other than kSmartMethod reads as the block method.
int ScanOperSettings::method(const Settings& s) { return s.ScanMethod == kSmartMethod ? kSmartMethod : kBlockMethod; }
void ScanOperSettings::SetMethod(Settings& s, int m) { s.ScanMethod = m == kSmartMethod ? kSmartMethod : kBlockMethod; }

ScanOptions ScanOperSettings::Options(const Settings& s) const {
    ScanOptions o;
    o.shortCheck = shortCheck_;
    for (int n = 2; n <= 4; ++n) o.maxShort[n] = limit_[n];
    o.permitArrows = s.PermitArrow;
    o.area = area_;
    return o;
}

void ScanOperSettings::SetLengths(const ScanWordCounts& counts) {
    std::array<int, 17> l{};
    // Only indices 2 … 16 are copied; 0 and 1 stay zero.
    for (int n = 2; n <= 16; ++n) l[n] = counts.byLength[n];
    lengths_ = l;
}

std::vector<std::string> ScanOperSettings::LengthRows() const {
    std::vector<std::string> rows;
    for (int n = 2; n <= 16; ++n) {
        std::string r = std::to_string(n) + ".";
        // Without a completed layout a row is just "5."; with one it is "5." plus two spaces and
        // the count.
        if (lengths_) r += "  " + std::to_string((*lengths_)[n]);
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace vez
