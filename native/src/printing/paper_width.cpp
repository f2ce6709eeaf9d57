/*
 * Reduces the two sides of a paper size to a whole-millimetre roll width; the inch variant only
 * converts its units and shares the rounding and range check.
 */
#include "printing/paper_width.hpp"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace kestrova::printing {

std::optional<int> paper_width_mm(double width_mm, double height_mm) {
    // NaN must stop here: it compares false with both limits and would reach the integer cast.
    if (!std::isfinite(width_mm) || !std::isfinite(height_mm)) return std::nullopt;
    // nearbyint follows the rounding mode, which is to-nearest-even unless someone changed it.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double w = std::nearbyint(width_mm);
    const double h = std::nearbyint(height_mm);
    std::fesetround(saved);
    const double mm = std::min(w, h);
    if (mm < 30 || mm > 500) return std::nullopt;
    return static_cast<int>(mm);
}

std::optional<int> paper_width_mm_from_hundredths_inch(int width, int height) {
    return paper_width_mm(static_cast<double>(width) * 0.254, static_cast<double>(height) * 0.254);
}

}  // namespace kestrova::printing
