#pragma once

#include <QString>
#include <optional>

namespace forms {

// The first step of a windowed program's main(), before its QApplication exists:
//   "--version" prints "<program> <version>" and "--help" a short usage; both end the program
//   with status 0 without opening a window or needing a display;
//   with no graphical display to open a window on (no X, no Wayland), one line on standard error
//   says so and the program ends with status 1, where Qt would abort with several lines.
// Returns the status to end with, or nothing when the program goes on to open its windows.
std::optional<int> startupCheck(int argc, char** argv, const QString& programName);

} // namespace forms
