#pragma once
// The font configuration read ahead of need. Fontconfig reads and parses its
// configuration the first time any text is measured, milliseconds that the
// launcher's first paint would otherwise wait; read on a thread of its own
// from the program's start, it overlaps the start of the toolkit.

namespace qv {

// Starts the reading; once per program, further calls do nothing.
void ReadFontsAhead();
// Returns once the reading started above is done; at once when none was
// started. Called before the first text is measured, so that the reading is
// not done twice.
void WaitForFontsAhead();

} // namespace qv
