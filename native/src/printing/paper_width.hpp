#pragma once
// The roll-width rule: the smaller side of the default paper, in whole millimetres, when it lies
// between 30 and 500 mm; otherwise unknown.
#include <optional>

namespace kestrova::printing {

// Each side rounded to the nearest millimetre (halves to the even neighbour), then the rule.
std::optional<int> paper_width_mm(double width_mm, double height_mm);

// Sides in hundredths of an inch, as the Windows paper size reports them (x 0.254 per side).
std::optional<int> paper_width_mm_from_hundredths_inch(int width, int height);

}  // namespace kestrova::printing
