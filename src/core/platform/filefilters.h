#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace rastrel {

// The folder made ready for a file name to be appended: "/" added unless it is there
// already; an empty path stays empty.
std::string withTrailingSlash(const std::string& path);

// The text with A..Z made a..z and every other byte as it was, whatever the locale.
std::string asciiLowerCase(std::string text);

// The file a dialog chose: its folder joined with the first name; none when the dialog was
// cancelled or named nothing.
std::optional<std::string> chosenPath(const DialogResult& result);

// The file types a dialog offers, in order, the first one preselected. A row whose pattern
// has fewer than 2 characters is left out, a description of fewer than 2 characters reads
// "Разные файлы"; a table without rows offers all files, one whose rows are all left out
// offers nothing.
FilterTable offeredFilters(const FilterTable& table);

// The offered types in the form "Description (pattern)" of Qt's file dialog. Patterns are
// separated by blanks there, and "*.*" means every file, as on the desktop it came from.
std::vector<std::string> qtNameFilters(const FilterTable& table);

}  // namespace rastrel
