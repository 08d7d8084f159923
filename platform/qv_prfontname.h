#pragma once
// The report font choice of every report text item.
enum TPRFontName { fnFixedWidth, fnArial, fnTimesRoman, fnSimSun, fnSimHei };
