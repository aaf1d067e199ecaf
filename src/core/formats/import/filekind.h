#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rastrel {

enum class FileKind {
    unknown, fontFile, raw, tape, snapshot, picture, compressed, bdf, psf, fzx, commodore64, atari, msx, eitherCharset
};

// The reader that fits a file, told by its contents first: the +3DOS header; the PNG, GIF
// and BMP signatures; a BDF font's first word STARTFONT and the PSF 2 signature; the
// signatures of .tzx, .pzx, .csw, .szx; a .tap chain whose checksums all hold; the PSF 1
// signature with a header and sizes that agree; an FZX font whose whole structure holds to
// its last byte; the sizes of a .sna; a Rastrel font file of exactly the size its first byte
// announces whose pixels are all 0 or 1, as the program writes it; the signatures of gzip,
// bzip2 and zip (compressed, which no reader takes: nothing is unpacked); a TrueType or
// OpenType font whose table directory holds together is none of them. Only where the
// contents say nothing sure does the extension decide, in
// any case: .gly for a font file (any that Open reads), .ch8 .bin .chr for raw sets, .png
// .bmp .gif for pictures, .tap .tzx .pzx .csw for tapes, .sna .z80 .szx for snapshots, .bdf
// for BDF fonts, .psf .psfu for console fonts and .fzx for FZX fonts;
// then a size of 768 × n bytes means raw sets.
// The charsets of the Commodore 64, Atari and MSX carry no sign either: their own extension
// names them (.64c, .fnt, .alf); where the extension names no other kind, or raw sets (which
// no such size can be), 2050 bytes are a Commodore 64 charset with its load address, 1024 an
// Atari one, and 2048 a Commodore 64 one when called .bin, else either (eitherCharset, which
// the import refuses, saying to name it .64c, .bin or .alf). libspectrum is
// not asked: it guesses from contents without a signature (it takes any file that starts with
// zeros, as a raw font usually does, for a .z80 snapshot) and unpacks compressed files.
FileKind detectFileKind(const std::vector<std::uint8_t>& bytes, const std::string& fileName);

}  // namespace rastrel
