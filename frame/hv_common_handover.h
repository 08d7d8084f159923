#pragma once
// Shared variables through which windows hand work to the launcher.
#include <QString>

// The curve data file the download window has just written.
extern QString PendingDataFile;
// Set by the download window when the user asked for the analysis; the
// launcher opens that file once and clears both.
extern bool OpenPendingDataFile;
// The help file of the chosen language; empty until one was chosen by name.
extern QString HelpFileName;
