#pragma once

#include <optional>

namespace rastrel {

// The Russian Spectrum fonts keep Cyrillic in place of Latin letters, in the KOI-7 order:
//   0x40..0x5E  Ю А Б Ц Д Е Ф Г Х И Й К Л М Н О П Я Р С Т У Ж В Ь Ы З Ш Э Щ Ч
//   0x60..0x7E  ю а б ц д е ф г х и й к л м н о п я р с т у ж в ь ы з ш э щ ч
// (as the sample font bones.ch8 draws them). 0x5F and 0x7F keep "_" and DEL, so Ъ and ъ
// have no code; Ё and ё print as Е and е. Codes 32..63 are ASCII as they are.
//
// The code 32..127 that `codePoint` prints as in such a font, or none: Latin letters and
// @ [ \ ] ^ ` { | } ~, whose codes hold Cyrillic, Ъ, ъ and everything outside the table.
std::optional<int> koi7Code(char32_t codePoint);

// The letter code `code` (64..126, not 95) stands for, as UTF-8; "" for any other code.
const char* koi7Letter(int code);

}  // namespace rastrel
