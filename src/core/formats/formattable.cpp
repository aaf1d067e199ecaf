/*
 * Ties each export format to its dialog row, extension and writer in one table, and finds formats
 * there by extension, name or dialog type. The writers share one signature, so a caller can run
 * whichever row a lookup returns. They turn an ExportSource into file bytes: some pack the whole
 * font, others one set through oneSet, and the GLY writer passes the font on unpacked. Lookups
 * walk the table from its front, so row order decides between formats that share an extension. The
 * references and pointers handed out point into static tables that stay unchanged once built. A
 * second table, of readable file kinds, supplies the Import dialog.
 */
#include "formats/formattable.h"

#include "formats/basicloader.h"
#include "formats/export/assemblerexport.h"
#include "formats/export/basicexport.h"
#include "formats/export/bdfexport.h"
#include "formats/export/cheaderexport.h"
#include "formats/export/fzxexport.h"
#include "formats/export/eightbitexport.h"
#include "formats/export/pictureexport.h"
#include "formats/export/psfexport.h"
#include "formats/export/rawexport.h"
#include "formats/export/truetypeexport.h"
#include "formats/glyfile.h"
#include "formats/tapeimage.h"
#include "platform/filefilters.h"
#include "platform/files.h"

namespace rastrel {

namespace {

// Copies the text byte for byte, with no change of encoding or line ends.
std::vector<std::uint8_t> textBytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> rawBytes(const ExportSource& source) { return writeRawSets(packSets(source.font)); }

std::vector<std::uint8_t> assemblerBytes(const ExportSource& source)
{
    return writeAssemblerSets(packSets(source.font), source.path);
}

std::vector<std::uint8_t> cHeaderBytes(const ExportSource& source)
{
    return writeCHeaderSets(packSets(source.font), source.path);
}

std::vector<std::uint8_t> pictureBytes(const ExportSource& source)
{
    return source.files.encodePng(writePictureSets(packSets(source.font)));
}

std::vector<std::uint8_t> fontFileBytes(const ExportSource& source) { return encodeFontFile(source.font); }

// The one set that a format of one set holds, packed alone.
SpectrumSet oneSet(const ExportSource& source)
{
    // An index outside the font falls back to set 0: with 3 sets, 2 is kept, while 3 and -1 both
    // give 0.
    const int set = source.set >= 0 && source.set < source.font.setCount() ? source.set : 0;
    return packSet(source.font.set(set));
}

std::vector<std::uint8_t> bdfBytes(const ExportSource& source) { return textBytes(writeBdfSet(oneSet(source), source.path)); }

std::vector<std::uint8_t> psfBytes(const ExportSource& source) { return writePsfSet(oneSet(source)); }

// An FZX font holds one set.
std::vector<std::uint8_t> fzxFixedBytes(const ExportSource& source) { return writeFzxSet(oneSet(source), FzxSpacing::fixed); }

std::vector<std::uint8_t> fzxProportionalBytes(const ExportSource& source)
{
    // The tracking goes to the proportional writer alone; fzxFixedBytes leaves it out.
    return writeFzxSet(oneSet(source), FzxSpacing::proportional, source.fzxTracking);
}

// A TrueType font holds one set, named after its file.
std::vector<std::uint8_t> trueTypeBytes(const ExportSource& source)
{
    // The name inside the font comes from the output path, so exporting the same set under another
    // file name changes the bytes too.
    return writeTrueType(oneSet(source), trueTypeFontName(source.path));
}

// A BASIC listing holds the set being edited.
std::vector<std::uint8_t> spectrumBasicBytes(const ExportSource& source)
{
    return textBytes(writeSpectrumBasicSet(oneSet(source)));
}

std::vector<std::uint8_t> cpcBasicBytes(const ExportSource& source) { return textBytes(writeCpcBasicSet(oneSet(source))); }
// A charset of a neighbour of the Spectrum holds one set.
std::vector<std::uint8_t> commodoreBytes(const ExportSource& source)
{
    // The final true is what sets the .64c row apart from the .bin row, whose writer leaves that
    // argument at its default.
    return writeEightBitSet(oneSet(source), EightBitMachine::commodore64, true);
}

std::vector<std::uint8_t> commodoreRawBytes(const ExportSource& source)
{
    return writeEightBitSet(oneSet(source), EightBitMachine::commodore64);
}

std::vector<std::uint8_t> atariBytes(const ExportSource& source) { return writeEightBitSet(oneSet(source), EightBitMachine::atari); }

std::vector<std::uint8_t> msxBytes(const ExportSource& source) { return writeEightBitSet(oneSet(source), EightBitMachine::msx); }

// The first count characters of a UTF-8 text: a character is cut whole, never in the
// middle of its bytes.
std::string firstCharacters(const std::string& text, std::size_t count)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the top bits 10, so masking with 0xC0 gives 0x80 for them
        // and for no other byte.
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        // The counter moves only on the first byte of a character, after the comparison. For "ЖA"
        // (D0 96 41) and count 1, byte 0 raises it to 1, byte 1 is skipped, and byte 2 finds 1 ==
        // 1 and cuts after two bytes. A text of count characters or fewer runs through the loop
        // and is returned whole.
        if (!continuation && characters++ == count)
            return text.substr(0, i);
    }
    return text;
}

// A 16-bit address always has its low and high byte, so the image is always made.
std::vector<std::uint8_t> tapeBytes(const ExportSource& source)
{
    // Cut before the conversion, because firstCharacters recognises characters by their UTF-8
    // bytes and would miscount text in Windows-1251.
    const std::string name = source.files.toWindows1251(firstCharacters(source.tape.name, tapeNameLength));
    const auto image = source.tape.withLoader ? tapeImageWithLoader(source.font, name, source.tape.address)
                                              : tapeImage(source.font, name, source.tape.address);
    return image.value_or(std::vector<std::uint8_t>{});
}

// Built on first use, so tables of other files may be made from it.
const std::vector<ExportFormat>& formatTable()
{
    // Order matters here: the first row is the fallback of chosenExportFormat, and the first row
    // of an extension wins in exportFormatOfExtension. A later row that repeats an extension needs
    // its own name, or exportFormatNamed would stop at the earlier one: "bin" finds the raw sets,
    // "c64bin" the Commodore row.
    static const std::vector<ExportFormat> formats{
        {{"Наборы символов (CH8)", "*.ch8"}, ".ch8", rawBytes},
        {{"Наборы символов (BIN)", "*.bin"}, ".bin", rawBytes},
        {{"Исходный текст на ассемблере (ASM)", "*.asm"}, ".asm", assemblerBytes},
        {{"Заголовок на C (H)", "*.h"}, ".h", cHeaderBytes},
        {{"Картинка PNG", "*.png"}, ".png", pictureBytes},
        {{"Шрифт Spectrum (GLY)", "*.gly"}, ".gly", fontFileBytes},
        {{"Шрифт BDF: только редактируемый набор (BDF)", "*.bdf"}, ".bdf", bdfBytes},
        {{"Шрифт консоли Linux: только редактируемый набор (PSF)", "*.psf"}, ".psf", psfBytes},
        {{"Шрифт TrueType из редактируемого набора (TTF)", "*.ttf"}, ".ttf", trueTypeBytes},
        {{"Шрифт FZX моноширинный, по 8 точек: только редактируемый набор (FZX)", "*.fzx"}, ".fzx", fzxFixedBytes},
        {{"Шрифт FZX пропорциональный, ширина по рисунку: только редактируемый набор (FZX)", "*.fzx"},
         ".fzx", fzxProportionalBytes, true, "fzx-proportional"},
        // Both listings are .bas: a typed .bas is the Spectrum's, the CPC's is chosen by its type.
        {{"Бейсик Spectrum, строки DATA: только редактируемый набор (BAS)", "*.bas"}, ".bas", spectrumBasicBytes},
        {{"Бейсик Amstrad CPC, строки SYMBOL: только редактируемый набор (BAS)", "*.bas"}, ".bas", cpcBasicBytes, true,
         "cpc-bas"},
        {{"Знакогенератор Commodore 64: редактируемый набор, без псевдографики, с адресом $3000 (64C)", "*.64c"},
         ".64c", commodoreBytes},
        {{"Знакогенератор Commodore 64: редактируемый набор, без псевдографики, без адреса (BIN)", "*.bin"},
         ".bin", commodoreRawBytes, true, "c64bin"},
        {{"Знакогенератор Atari: редактируемый набор, без псевдографики (FNT)", "*.fnt"}, ".fnt", atariBytes},
        {{"Знакогенератор MSX: редактируемый набор, символы 32..127 из 256 (ALF)", "*.alf"}, ".alf", msxBytes},
        {{"Образ ленты (TAP)", "*.tap"}, ".tap", tapeBytes, false},
    };
    return formats;
}

const FilterTable& readKinds()
{
    static const FilterTable kinds{
        {"Шрифт Spectrum (GLY)", "*.gly"},
        {"Наборы символов (CH8, BIN, CHR)", "*.ch8 *.bin *.chr"},
        {"Ленты (TAP, TZX, PZX, CSW)", "*.tap *.tzx *.pzx *.csw"},
        {"Снимки памяти (SNA, Z80, SZX)", "*.sna *.z80 *.szx"},
        {"Картинки (PNG, BMP, GIF)", "*.png *.bmp *.gif"},
        {"Шрифты BDF и консоли Linux: символы 32..127 до 8 × 8 (BDF, PSF, PSFU)", "*.bdf *.psf *.psfu"},
        {"Шрифты FZX: символы 32..127 до 8 × 8 (FZX)", "*.fzx"},
        {"Знакогенераторы Commodore 64, Atari и MSX: символы 32..127, без псевдографики (64C, BIN, FNT, ALF)",
         "*.64c *.bin *.fnt *.alf"},
    };
    return kinds;
}

}  // namespace

const std::vector<ExportFormat>& exportFormats() { return formatTable(); }

// Dereferenced without a check, so the table must keep a row named "tap"; that name comes from the
// extension ".tap".
const ExportFormat& tapeFormat() { return *exportFormatNamed("tap"); }

const ExportFormat* exportFormatOfExtension(const std::string& path, bool exportDialogOnly)
{
    const auto dot = path.rfind('.');
    if (dot == std::string::npos)
        return nullptr;
    // The dot stays in, as the table's extensions have it. "my.font.BAS" is cut at its last dot,
    // becomes ".bas" and finds the Spectrum listing, the first row of that extension.
    const std::string extension = asciiLowerCase(path.substr(dot));
    for (const ExportFormat& format : formatTable())
        if (format.extension == extension && (format.inExportDialog || !exportDialogOnly))
            return &format;
    return nullptr;
}

const ExportFormat* exportFormatNamed(const std::string& name)
{
    // One leading dot is dropped, so ".BIN" and "bin" are the same name; an empty name or a lone
    // dot gives null.
    const std::string bare = asciiLowerCase(!name.empty() && name.front() == '.' ? name.substr(1) : name);
    if (bare.empty())
        return nullptr;
    for (const ExportFormat& format : formatTable())
        if (format.name() == bare)
            return &format;
    return nullptr;
}

const ExportFormat& chosenExportFormat(const std::string& pattern, const std::string& description)
{
    const ExportFormat* samePattern = nullptr;
    for (const ExportFormat& format : formatTable()) {
        // The pattern must match exactly, as the whole string of the row, and rows outside the
        // Export dialog are passed over.
        if (!format.inExportDialog || format.filter.pattern != pattern)
            continue;
        if (format.filter.description == description)
            return format;
        // Remembers the first row of the pattern but keeps looking, since a later one may match
        // the description too. "*.bas" with the CPC description gives the CPC listing; with an
        // unknown description it gives the Spectrum one.
        if (!samePattern)
            samePattern = &format;
    }
    return samePattern ? *samePattern : formatTable().front();
}

const ExportFormat& exportFormatFor(const std::string& path, const std::string& pattern,
                                    const std::string& description)
{
    const ExportFormat& chosen = chosenExportFormat(pattern, description);
    const ExportFormat* own = exportFormatOfExtension(path, true);
    // Extensions are compared, not rows: with the CPC listing chosen, "a.bas" looks up the
    // Spectrum row, yet the choice must stand. "a.png" switches to PNG, while "a", "a.xyz" and
    // "a.tap" keep the chosen type, the last because the tape row is not in the dialog.
    if (!own || own->extension == chosen.extension)
        return chosen;
    return *own;
}

const FilterTable& importFormats() { return readKinds(); }

FilterTable importFilters()
{
    std::string all;
    // Patterns are joined with single spaces, the separator used within the rows themselves, so a
    // kind added to readKinds joins the combined row without further changes.
    for (const FileFilter& kind : readKinds())
        all += (all.empty() ? "" : " ") + kind.pattern;
    FilterTable filters{{"Все шрифты Spectrum", all}};
    filters.insert(filters.end(), readKinds().begin(), readKinds().end());
    filters.push_back({"Все файлы", "*.*"});
    return filters;
}

}  // namespace rastrel
