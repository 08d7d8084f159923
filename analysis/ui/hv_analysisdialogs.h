#pragma once
// How the analysis window and its dialogs run the modal windows they open
// (data browser, file information, name lists, guide-line and axis
// dialogs): exec() in the program; tests drive the window instead.
#include <functional>

class QDialog;

std::function<void(QDialog &)> &AnalysisDialogRunner();
