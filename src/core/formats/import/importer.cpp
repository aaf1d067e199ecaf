/*
 * Turns the bytes of a file offered for import into character sets, or into a failure with a
 * Russian message. importSets only folds its two picture callbacks into one PictureReader and
 * hands over to importSetsReadingPictures, which refuses empty input, asks detectFileKind for the
 * kind and passes the bytes to the reader of that kind. Compressed files and charsets that fit
 * more than one machine are recognised but refused with messages of their own, while an unknown
 * kind falls through to the general message at the end.
 */
#include "formats/import/importer.h"

#include "formats/glyfile.h"
#include "formats/import/bdfimport.h"
#include "formats/import/eightbitimport.h"
#include "formats/import/filekind.h"
#include "formats/import/fzximport.h"
#include "formats/import/libspectrumaccess.h"
#include "formats/import/pictureimport.h"
#include "formats/import/psfimport.h"
#include "formats/import/rawimport.h"
#include "formats/import/snapshotimport.h"
#include "formats/import/tapeimport.h"

namespace rastrel {

ImportResult importSets(const std::vector<std::uint8_t>& bytes, const std::string& fileName,
                        const PictureDecoder& decodePicture, const PictureMeasure& measurePicture)
{
    // The callbacks are captured by reference, which holds because the reader is called only
    // before importSetsReadingPictures returns.
    const auto readPicture = [&](const std::vector<std::uint8_t>& picture, const std::function<bool(PictureSize)>& accept,
                                 bool& refused) -> std::optional<PixelImage> {
        // Calling an empty std::function throws, so a missing decoder is turned into a picture
        // that could not be decoded.
        const auto decode = [&](const std::vector<std::uint8_t>& file) -> std::optional<PixelImage> {
            return decodePicture ? decodePicture(file) : std::nullopt;
        };
        // Without a measure the size is unknown before decoding, so accept is not consulted and
        // nothing counts as refused; the size is then checked by readPictureSets on the decoded
        // image.
        if (!measurePicture) {
            refused = false;
            return decode(picture);
        }
        return decodeIfAccepted(picture, accept, refused, measurePicture, decode);
    };
    return importSetsReadingPictures(bytes, fileName, readPicture);
}

ImportResult importSetsReadingPictures(const std::vector<std::uint8_t>& bytes, const std::string& fileName,
                                      const PictureReader& readPicture)
{
    if (bytes.empty())
        return importFailure("Файл пуст.");
    switch (detectFileKind(bytes, fileName)) {
    case FileKind::fontFile: {
        ImportResult result;
        for (const GlyphSet& set : decodeFontFile(bytes))
            result.sets.push_back(packSet(set));
        return result;
    }
    case FileKind::raw:
        return readRawSets(bytes);
    case FileKind::tape:
        return readTapeSets(bytes);
    case FileKind::snapshot:
        return readSnapshotSets(bytes);
    case FileKind::picture: {
        // Filled by the accept callback below, which keeps the reason for a refusal here: a width
        // of 200 is not a multiple of 128 and leaves a message, while 256 × 96 is one set at scale
        // 2 and leaves it empty.
        std::string problem;
        bool refused = false;
        const std::optional<PixelImage> image =
            readPicture ? readPicture(bytes,
                                      [&problem](PictureSize size) {
                                          problem = pictureSizeProblem(size.width, size.height);
                                          return problem.empty();
                                      },
                                      refused)
                        : std::nullopt;
        // Tested before the missing image: a refused picture comes back empty too, and would
        // otherwise be reported as damaged instead of by its size.
        if (refused)
            return importFailure(std::move(problem));
        if (!image)
            return importFailure("Не удалось прочитать картинку: файл повреждён или записан в неизвестном виде.");
        return readPictureSets(*image);
    }
    case FileKind::bdf:
        return readBdfSets(bytes);
    case FileKind::psf:
        return readPsfSets(bytes);
    case FileKind::fzx:
        return readFzxSets(bytes);
    case FileKind::compressed:
        return importFailure(compressedFileMessage);
    case FileKind::commodore64:
        return readEightBitSet(bytes, EightBitMachine::commodore64);
    case FileKind::atari:
        return readEightBitSet(bytes, EightBitMachine::atari);
    case FileKind::msx:
        return readEightBitSet(bytes, EightBitMachine::msx);
    case FileKind::eitherCharset:
        return importFailure(ambiguousCharsetMessage);
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a FileKind is added.
    case FileKind::unknown:
        break;
    }
    return importFailure("Не удалось распознать файл. Подходят наборы символов по 768 байт (.ch8, .bin, "
                         ".chr, в том числе с заголовком +3DOS), ленты (.tap, .tzx, .pzx, .csw), снимки "
                         "(.sna, .z80, .szx), картинки (.png, .bmp, .gif) с наборами по 128 × 48 точек, "
                         "шрифты BDF (.bdf), шрифты консоли Linux (.psf, .psfu), шрифты FZX (.fzx), наборы Commodore 64 "
                         "(.64c, .bin), Atari (.fnt) и MSX (.alf) и шрифты Rastrel (.gly).");
}

}  // namespace rastrel
