#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace rastrel {

class Files;
class Font;

// What goes on a tape image besides the font: the Code header's name (UTF-8, cut to the
// header's 10 characters and put in the tape's code page by the writer) and load address,
// and whether a BASIC loader comes first.
struct TapeOptions {
    std::uint16_t address = 60000;
    std::string name;
    bool withLoader = false;
};

// Everything a writer may need: the font, the file it is written to (the source writers
// name their labels after it), the tape's options and the platform's services (the PNG
// encoder, the tape's code page).
struct ExportSource {
    const Font& font;
    const std::string& path;
    const TapeOptions& tape;
    Files& files;
    // The set that a format of one set (BDF, PSF) holds: in the window the set being edited.
    int set = 0;
    // The tracking of a proportional FZX font; the window always writes the default, 1.
    int fzxTracking = 1;
};

// The bytes of the file in one format; empty when they could not be made.
using ExportWriter = std::vector<std::uint8_t> (*)(const ExportSource& source);

// A format a font is written in, by the window's Export and by rastrel-convert alike.
// Formats may share an extension (two kinds of BASIC listing are .bas): the first of them
// in the table is the one a typed extension means, the others are chosen by their type in
// the dialog or by their own name.
struct ExportFormat {
    FileFilter filter;      // as the Export dialog offers it
    std::string extension;  // ".ch8", lower case
    ExportWriter write;
    bool inExportDialog = true;  // false for the tape, which has a command and a dialog of its own
    std::string ownName = {};  // its name for `rastrel-convert --to` where that is not the extension's

    // Its name for `rastrel-convert --to`: the extension without the dot, unless it has one of its own.
    std::string name() const { return ownName.empty() ? extension.substr(1) : ownName; }
};

// Every output format, those of the Export dialog first in its order (its first is the
// type it starts with), then the tape image.
const std::vector<ExportFormat>& exportFormats();

// The tape image, as "Преобразовать в TAP" writes it.
const ExportFormat& tapeFormat();

// The format whose extension the path ends in, in any case; null when none. Where
// exportDialogOnly, only the formats of the Export dialog count. A dot in a folder name
// never matches: no extension holds a '/'.
const ExportFormat* exportFormatOfExtension(const std::string& path, bool exportDialogOnly);

// The format of that name (see ExportFormat::name; a leading dot allowed), in any case;
// null when none.
const ExportFormat* exportFormatNamed(const std::string& name);

// The format that an export to the path writes when the dialog's type was the one of that
// pattern and description (both empty when no type is known): the chosen type when the
// path ends in its extension; otherwise the format of the path's extension; otherwise the
// chosen type, or the dialog's first when none is known.
const ExportFormat& exportFormatFor(const std::string& path, const std::string& pattern,
                                    const std::string& description);
// The dialog's type of that pattern and description: the one of both, else the first of the
// pattern, else the dialog's first.
const ExportFormat& chosenExportFormat(const std::string& pattern, const std::string& description);

// The kinds of files the readers take, as the Import dialog lists them after its first row
// of all of them together.
const FilterTable& importFormats();

// The Import dialog's types: every font file together, each kind of importFormats, then all files.
FilterTable importFilters();

}  // namespace rastrel
