/*
 * Turns the text of a BASIC program into the bytes the Spectrum keeps it in. tokeniseProgram cuts
 * the text into lines, checks their numbers and hands the rest of each to tokeniseStatements,
 * which walks it from left to right, replacing keywords by tokens and following numbers with the
 * five-byte value from spectrumNumber. A reason for refusal comes back as a text, empty on
 * success, and tokeniseProgram puts the number of the text line before it. One refused line
 * refuses the whole program.
 */
#include "formats/basictokens.h"

#include <charconv>
#include <cmath>

namespace rastrel {

std::optional<std::array<std::uint8_t, 5>> spectrumNumber(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Whole numbers up to 65535 either way take the short form: 0, a sign byte, the low and high
    // byte, 0. 60000 gives 00 00 60 EA 00, and -1, kept as 65536 - 1, gives 00 FF FF FF 00.
    if (value == std::floor(value) && std::fabs(value) <= 65535) {
        const long whole = std::lround(value);
        const unsigned word = static_cast<unsigned>(whole < 0 ? 65536 + whole : whole);
        return std::array<std::uint8_t, 5>{0, static_cast<std::uint8_t>(whole < 0 ? 0xFF : 0x00),
                                           static_cast<std::uint8_t>(word & 0xFF),
                                           static_cast<std::uint8_t>(word >> 8), 0};
    }
    // Everything else becomes an exponent byte and a 32-bit mantissa. 0.1 is 0.8 times 2 to the
    // power -3, so the exponent byte is 125 and the mantissa CCCCCCCD, stored as 7D 4C CC CC CD.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // 0.5 <= fraction < 1
    // Exact: the fraction has 53 bits, and adding the half stays below 2^52.
    double mantissa = std::floor(std::ldexp(fraction, 32) + 0.5);
    if (mantissa == 4294967296.0) {  // rounded up to 1: the next power of two
        mantissa = 2147483648.0;
        ++exponent;
    }
    // The exponent has one byte, so values from 2 to the power 127 on are refused.
    if (exponent + 128 > 255)
        return std::nullopt;
    // An exponent byte of 0 marks the short form, so a value too small for exponent byte 1 becomes
    // plain zero.
    if (exponent + 128 < 1)
        return std::array<std::uint8_t, 5>{};
    const auto bits = static_cast<std::uint32_t>(mantissa);
    // The fraction is at least 0.5, so the top bit of the mantissa is known to be 1 and its place
    // can carry the sign.
    return std::array<std::uint8_t, 5>{static_cast<std::uint8_t>(exponent + 128),
                                       static_cast<std::uint8_t>((bits >> 24 & 0x7F) | (value < 0 ? 0x80 : 0)),
                                       static_cast<std::uint8_t>(bits >> 16 & 0xFF),
                                       static_cast<std::uint8_t>(bits >> 8 & 0xFF),
                                       static_cast<std::uint8_t>(bits & 0xFF)};
}

namespace {

constexpr std::uint8_t numberMarker = 0x0E;
constexpr std::uint8_t lineEnd = 0x0D;
constexpr std::uint8_t remToken = 0xEA;
constexpr std::uint8_t binToken = 0xC4;
constexpr unsigned lastLineNumber = 9999;

struct Keyword {
    std::string_view text;
    std::uint8_t token;
};

// The Spectrum's keywords with their token bytes, 0xA3..0xFF, and one spelling more.
constexpr Keyword keywords[] = {
    {"SPECTRUM", 0xA3}, {"PLAY", 0xA4},     {"RND", 0xA5},     {"INKEY$", 0xA6},    {"PI", 0xA7},
    {"FN", 0xA8},       {"POINT", 0xA9},    {"SCREEN$", 0xAA}, {"ATTR", 0xAB},      {"AT", 0xAC},
    {"TAB", 0xAD},      {"VAL$", 0xAE},     {"CODE", 0xAF},    {"VAL", 0xB0},       {"LEN", 0xB1},
    {"SIN", 0xB2},      {"COS", 0xB3},      {"TAN", 0xB4},     {"ASN", 0xB5},       {"ACS", 0xB6},
    {"ATN", 0xB7},      {"LN", 0xB8},       {"EXP", 0xB9},     {"INT", 0xBA},       {"SQR", 0xBB},
    {"SGN", 0xBC},      {"ABS", 0xBD},      {"PEEK", 0xBE},    {"IN", 0xBF},        {"USR", 0xC0},
    {"STR$", 0xC1},     {"CHR$", 0xC2},     {"NOT", 0xC3},     {"BIN", 0xC4},       {"OR", 0xC5},
    {"AND", 0xC6},      {"<=", 0xC7},       {">=", 0xC8},      {"<>", 0xC9},        {"LINE", 0xCA},
    {"THEN", 0xCB},     {"TO", 0xCC},       {"STEP", 0xCD},    {"DEF FN", 0xCE},    {"CAT", 0xCF},
    {"FORMAT", 0xD0},   {"MOVE", 0xD1},     {"ERASE", 0xD2},   {"OPEN #", 0xD3},    {"CLOSE #", 0xD4},
    {"MERGE", 0xD5},    {"VERIFY", 0xD6},   {"BEEP", 0xD7},    {"CIRCLE", 0xD8},    {"INK", 0xD9},
    {"PAPER", 0xDA},    {"FLASH", 0xDB},    {"BRIGHT", 0xDC},  {"INVERSE", 0xDD},   {"OVER", 0xDE},
    {"OUT", 0xDF},      {"LPRINT", 0xE0},   {"LLIST", 0xE1},   {"STOP", 0xE2},      {"READ", 0xE3},
    {"DATA", 0xE4},     {"RESTORE", 0xE5},  {"NEW", 0xE6},     {"BORDER", 0xE7},    {"CONTINUE", 0xE8},
    {"DIM", 0xE9},      {"REM", 0xEA},      {"FOR", 0xEB},     {"GO TO", 0xEC},     {"GO SUB", 0xED},
    {"INPUT", 0xEE},    {"LOAD", 0xEF},     {"LIST", 0xF0},    {"LET", 0xF1},       {"PAUSE", 0xF2},
    {"NEXT", 0xF3},     {"POKE", 0xF4},     {"PRINT", 0xF5},   {"PLOT", 0xF6},      {"RUN", 0xF7},
    {"SAVE", 0xF8},     {"RANDOMIZE", 0xF9}, {"IF", 0xFA},     {"CLS", 0xFB},       {"DRAW", 0xFC},
    {"CLEAR", 0xFD},    {"RETURN", 0xFE},   {"COPY", 0xFF},    {"RANDOMISE", 0xF9},
};

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The length of the text that spells keyword at from, or 0. The keyword's own space
// matches one space or none.
std::size_t spelledLength(std::string_view line, std::size_t from, std::string_view keyword)
{
    std::size_t at = from;
    for (const char k : keyword) {
        if (k == ' ') {
            // "GOTO" and "GO TO" both spell GO TO; a second space in between is no match.
            if (at < line.size() && line[at] == ' ')
                ++at;
            continue;
        }
        if (at >= line.size() || upper(line[at]) != k)
            return 0;
        ++at;
    }
    // A keyword that ends in a letter must not run on into another: "TOTAL" does not begin with
    // TO. After "$" or "#" a letter may follow at once.
    if (isLetter(keyword.back()) && at < line.size() && isLetter(line[at]))
        return 0;
    return at - from;
}

struct Match {
    std::uint8_t token = 0;
    std::size_t length = 0;
};

// Tries the whole table and keeps the longest spelling, so the order of the entries does not
// matter: "VAL$" fits both VAL and VAL$, and the longer one wins. Length 0 means that no keyword
// starts here.
Match keywordAt(std::string_view line, std::size_t from)
{
    Match best;
    // Inside a word no keyword of letters can start, so the "to" in "auto" stays text; "<=" and
    // its like may follow a letter directly, as in "a<=b".
    const bool afterLetter = from > 0 && isLetter(line[from - 1]);
    for (const Keyword& k : keywords) {
        if (afterLetter && isLetter(k.text.front()))
            continue;
        const std::size_t length = spelledLength(line, from, k.text);
        if (length > best.length)
            best = {k.token, length};
    }
    return best;
}

// The length of the decimal number at from: digits with at most one ".", at least one
// digit, then an exponent only when digits follow it. 0 when there is none.
std::size_t numberLength(std::string_view line, std::size_t from)
{
    std::size_t at = from;
    std::size_t digits = 0;
    while (at < line.size() && isDigit(line[at]))
        ++at, ++digits;
    if (at < line.size() && line[at] == '.')
        for (++at; at < line.size() && isDigit(line[at]); ++at)
            ++digits;
    if (digits == 0)
        return 0;
    // "1e3" is taken whole, but "1e" ends after the 1, and the "e" is left to be read as a letter.
    if (at < line.size() && (line[at] == 'e' || line[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < line.size() && (line[exponent] == '+' || line[exponent] == '-'))
            ++exponent;
        if (exponent < line.size() && isDigit(line[exponent])) {
            while (exponent < line.size() && isDigit(line[exponent]))
                ++exponent;
            at = exponent;
        }
    }
    return at - from;
}

// The marker and five bytes go after the digits: the digits are what a listing shows, the bytes
// are what BASIC calculates with.
void appendNumber(std::vector<std::uint8_t>& out, const std::array<std::uint8_t, 5>& number)
{
    out.push_back(numberMarker);
    out.insert(out.end(), number.begin(), number.end());
}

void appendText(std::vector<std::uint8_t>& out, std::string_view text)
{
    out.insert(out.end(), text.begin(), text.end());
}

// The statements of one line after its number, or the reason they were refused.
std::string tokeniseStatements(std::string_view line, std::vector<std::uint8_t>& out)
{
    bool inName = false;  // a digit here continues a name such as a1
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (isBlank(c)) {
            // Blanks outside strings and REM are dropped, yet they end a name: in "a 1" the 1 is a
            // number with its five bytes, in "a1" it is not.
            inName = false;
            ++at;
            continue;
        }
        if (c == '"') {
            // Strings are copied with their quotes and no keyword is sought in them. A doubled
            // quote ends one string and starts the next at once, which copies the same characters;
            // an unclosed string runs to the end of the line.
            const std::size_t close = line.find('"', at + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close + 1;
            appendText(out, line.substr(at, end - at));
            inName = false;
            at = end;
            continue;
        }
        if (const Match keyword = keywordAt(line, at); keyword.length > 0) {
            out.push_back(keyword.token);
            at += keyword.length;
            inName = false;
            // The rest of a REM line is a remark, colons and keywords included, so it is copied as
            // it stands after one separating space and the line is done.
            if (keyword.token == remToken) {
                if (at < line.size() && line[at] == ' ')
                    ++at;
                appendText(out, line.substr(at));
                return {};
            }
            if (keyword.token == binToken) {
                while (at < line.size() && isBlank(line[at]))
                    ++at;
                const std::size_t from = at;
                unsigned value = 0;
                for (; at < line.size() && (line[at] == '0' || line[at] == '1'); ++at) {
                    // Testing after each digit keeps value far from overflowing, however many
                    // digits come. "BIN 101" puts out the token, the text 101 and the value 5.
                    value = value * 2 + static_cast<unsigned>(line[at] - '0');
                    if (value > 65535)
                        return "number too big";
                }
                if (at < line.size() && isDigit(line[at]))
                    return "a BIN number has only the digits 0 and 1";
                // BIN without digits stays a bare token with no number after it.
                if (at > from) {
                    appendText(out, line.substr(from, at - from));
                    // At most 65535 gets here, which spectrumNumber puts in its short form, so
                    // there is a result to take.
                    appendNumber(out, *spectrumNumber(value));
                }
            }
            continue;
        }
        // No sign is read here: a minus goes out as a character of its own further down, so the
        // value is zero or more.
        if ((isDigit(c) || c == '.') && !inName) {
            if (const std::size_t length = numberLength(line, at); length > 0) {
                const std::string_view text = line.substr(at, length);
                double value = 0;
                const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
                const auto number = read.ec == std::errc{} ? spectrumNumber(value) : std::nullopt;
                if (!number)
                    return "number too big";
                appendText(out, text);
                appendNumber(out, *number);
                at += length;
                continue;
            }
        }
        // What is left, such as names, operators, colons or a lone ".", is copied unchanged, the
        // case of letters included.
        out.push_back(static_cast<std::uint8_t>(c));
        // Digits keep a name going once a letter has begun it, so "a12" gets no number bytes.
        inName = isLetter(c) || (inName && isDigit(c));
        ++at;
    }
    return {};
}

}  // namespace

TokenisedProgram tokeniseProgram(std::string_view text)
{
    TokenisedProgram program;
    // Below every line number, so that a first line numbered 0 passes the test for rising numbers.
    long previous = -1;
    std::size_t textLine = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        std::string_view line = text.substr(start, newline == std::string_view::npos ? text.npos : newline - start);
        start = newline == std::string_view::npos ? text.size() : newline + 1;
        // Blank lines count too, so the number in an error is the line's place in the text, not
        // its BASIC line number.
        ++textLine;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        std::size_t at = 0;
        while (at < line.size() && isBlank(line[at]))
            ++at;
        if (at == line.size())
            continue;
        const auto fail = [&](const std::string& why) {
            // The lines already done are thrown away, so a refused program has an error and no
            // bytes.
            program.bytes.clear();
            program.error = "line " + std::to_string(textLine) + ": " + why;
            return program;
        };
        unsigned number = 0;
        const std::size_t digitsFrom = at;
        for (; at < line.size() && isDigit(line[at]); ++at) {
            number = number * 10 + static_cast<unsigned>(line[at] - '0');
            // Tested at each digit, so a long row of digits is refused before number can overflow.
            if (number > lastLineNumber)
                return fail("line number beyond " + std::to_string(lastLineNumber));
        }
        if (at == digitsFrom)
            return fail("no line number");
        if (static_cast<long>(number) <= previous)
            return fail("line number not above the one before");
        previous = number;

        std::vector<std::uint8_t> statements;
        if (const std::string why = tokeniseStatements(line.substr(at), statements); !why.empty())
            return fail(why);
        // The end byte is added before the length is taken, because the length field counts it.
        statements.push_back(lineEnd);
        if (statements.size() > 0xFFFF)
            return fail("line too long");
        // The line number goes high byte first, the length low byte first: "10 CLS" becomes 00 0A
        // 02 00 FB 0D.
        program.bytes.push_back(static_cast<std::uint8_t>(number >> 8));
        program.bytes.push_back(static_cast<std::uint8_t>(number & 0xFF));
        program.bytes.push_back(static_cast<std::uint8_t>(statements.size() & 0xFF));
        program.bytes.push_back(static_cast<std::uint8_t>(statements.size() >> 8 & 0xFF));
        program.bytes.insert(program.bytes.end(), statements.begin(), statements.end());
    }
    return program;
}

}  // namespace rastrel
