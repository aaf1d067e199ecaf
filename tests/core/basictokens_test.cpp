#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "formats/basictokens.h"

using namespace rastrel;

namespace {

// Bytes written as hex pairs, blanks between them ignored: "f5 31" is F5 31.
std::vector<std::uint8_t> hex(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    std::string digits;
    for (const char c : text)
        if (c != ' ')
            digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string hexText(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    char pair[4];
    for (const std::uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02x ", b);
        text += pair;
    }
    return text;
}

}  // namespace

TEST(SpectrumNumber, SmallIntegersAndFloatingPoint)
{
    struct Case {
        double value;
        const char* bytes;  // empty: the Spectrum cannot hold the number
    };
    const Case cases[] = {
        {0, "00 00 00 00 00"},       {-0.0, "00 00 00 00 00"},    {1, "00 00 01 00 00"},
        {255, "00 00 ff 00 00"},     {256, "00 00 00 01 00"},     {23606, "00 00 36 5c 00"},
        {65535, "00 00 ff ff 00"},   {-1, "00 ff ff ff 00"},      {-65535, "00 ff 01 00 00"},
        {65536, "91 00 00 00 00"},   {-65536, "91 80 00 00 00"},  {65535.5, "90 7f ff 80 00"},
        {0.5, "80 00 00 00 00"},     {-0.5, "80 80 00 00 00"},    {0.75, "80 40 00 00 00"},
        {0.1, "7d 4c cc cc cd"},     {1.5e-3, "77 44 9b a5 e3"},  {3.14159, "82 49 0f cf 81"},
        {1e10, "a2 15 02 f9 00"},    {123456789, "9b 6b 79 a2 a0"}, {1.7e38, "ff 7f c9 9e 3c"},
        {3e-39, "01 02 ab 1e 28"},
        // 1 + 2^-32 lies halfway between two mantissas: the half goes up.
        {1.00000000023283064365386962890625, "81 00 00 00 01"},
        // The mantissa rounds up to 1, so the exponent grows (zmakebas keeps 80 7F FF FF FF).
        {0.99999999999, "81 00 00 00 00"},
        {1e-40, "00 00 00 00 00"},  // below the smallest exponent: 0, as the Spectrum makes it
        {1.8e38, ""},                {INFINITY, ""},              {NAN, ""},
    };
    for (const Case& c : cases) {
        const auto number = spectrumNumber(c.value);
        const std::vector<std::uint8_t> got = number ? std::vector<std::uint8_t>(number->begin(), number->end())
                                                     : std::vector<std::uint8_t>{};
        EXPECT_EQ(hexText(got), hexText(hex(c.bytes))) << c.value;
    }
}

namespace {

// The statements of the single line "10 " + text, without the line's number, length and
// final 0x0D, after checking those.
std::vector<std::uint8_t> statements(const std::string& text)
{
    const TokenisedProgram program = tokeniseProgram("10 " + text);
    EXPECT_EQ(program.error, "") << text;
    const std::vector<std::uint8_t>& b = program.bytes;
    if (b.size() < 5)
        return {};
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 10);
    EXPECT_EQ(b[2] | b[3] << 8, b.size() - 4) << text;
    EXPECT_EQ(b.back(), 0x0D) << text;
    return std::vector<std::uint8_t>(b.begin() + 4, b.end() - 1);
}

}  // namespace

TEST(TokeniseProgram, KeywordsSpacesStringsAndNumbers)
{
    // Each "[n]" below is 0x0E and the five bytes of the number n.
    struct Case {
        const char* text;
        const char* bytes;
    };
    const Case cases[] = {
        // Spaces go, and split numbers; strings and the text after REM stay byte for byte.
        {"LET a b = 1 2", "f1 61 62 3d 31 0e0000010000 32 0e0000020000"},
        {"PRINT \"a  b\" ; a$ ( 1 )", "f5 22 61 20 20 62 22 3b 61 24 28 31 0e0000010000 29"},
        {"\tPRINT\t1", "f5 31 0e0000010000"},
        {"REM  hello : print 5", "ea 20 68 65 6c 6c 6f 20 3a 20 70 72 69 6e 74 20 35"},
        {"PRINT a: REM", "f5 61 3a ea"},
        {"LET REM=1", "f1 ea 3d 31"},
        {"PRINT \"abc", "f5 22 61 62 63"},
        {"PRINT \"a\"\"<>\";a<>b", "f5 22 61 22 22 3c 3e 22 3b 61 c9 62"},
        // Keywords in any case, with their inner space or without; a wider gap splits them.
        {"go to 1: GOTO 1: Go Sub 1", "ec 31 0e0000010000 3a ec 31 0e0000010000 3a ed 31 0e0000010000"},
        {"GO  TO 1", "47 4f cc 31 0e0000010000"},
        {"OPEN #3: CLOSE#3: OPEN  # 3", "d3 33 0e0000030000 3a d4 33 0e0000030000 3a 4f 50 45 4e 23 33 0e0000030000"},
        {"DEFFN a()=1", "ce 61 28 29 3d 31 0e0000010000"},
        {"RANDOMISE: randomize", "f9 3a f9"},
        // Not a keyword inside a name; one ending in $ may touch the letter after it.
        {"LET total=1: LET printer=2: LET stop=3",
         "f1 74 6f 74 61 6c 3d 31 0e0000010000 3a f1 70 72 69 6e 74 65 72 3d 32 0e0000020000 3a f1 e2 3d 33 0e0000030000"},
        {"PRINT xSIN 1: PRINT sin(1)", "f5 78 53 49 4e 31 0e0000010000 3a f5 b2 28 31 0e0000010000 29"},
        {"PRINT a1to: PRINT usr7: PRINT chr$65", "f5 61 31 cc 3a f5 c0 37 0e0000070000 3a f5 c2 36 35 0e0000410000"},
        {"PRINT inkey$;in;int x", "f5 a6 3b bf 3b ba 78"},
        {"PRINT VAL$ a$", "f5 ae 61 24"},  // zmakebas makes VAL and a "$" of it
        {"PRINT a<=b,a>=b,a< >b", "f5 61 c7 62 2c 61 c8 62 2c 61 3c 3e 62"},
        // Numbers: the text as written, then the hidden form.
        {"PRINT 1e3,.5,00012,-1", "f5 31 65 33 0e0000e80300 2c 2e 35 0e8000000000 2c 30 30 30 31 32 0e00000c0000 2c 2d 31 0e0000010000"},
        {"PRINT 1.: PRINT 1e: PRINT 1e+: PRINT 2..3",
         "f5 31 2e 0e0000010000 3a f5 31 0e0000010000 65 3a f5 31 0e0000010000 65 2b 3a f5 32 2e 0e0000020000 2e 33 0e7f1999999a"},
        {"PRINT 1.5E-3: PRINT .: PRINT 1 e 3", "f5 31 2e 35 45 2d 33 0e77449ba5e3 3a f5 2e 3a f5 31 0e0000010000 65 33 0e0000030000"},
        // A digit inside a name is no number (zmakebas hides a 2 in a12).
        {"LET a12=1: PRINT x.5,a$.5", "f1 61 31 32 3d 31 0e0000010000 3a f5 78 2e 35 0e0000050000 2c 61 24 2e 35 0e8000000000"},
        // BIN: the binary digits are the number.
        {"PRINT BIN 101,BIN 0101.1,BIN", "f5 c4 31 30 31 0e0000050000 2c c4 30 31 30 31 0e0000050000 2e 31 0e7d4ccccccd 2c c4"},
        {"PRINT BIN 1111111111111111", "f5 c4 31 31 31 31 31 31 31 31 31 31 31 31 31 31 31 31 0e0000ffff00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexText(statements(c.text)), hexText(hex(c.bytes))) << c.text;
}

TEST(TokeniseProgram, EveryKeywordHasItsToken)
{
    // In token order 0xA3..0xFF; REM, which keeps the rest of its line, comes last.
    const std::string keywords =
        "SPECTRUM PLAY RND INKEY$ PI FN POINT SCREEN$ ATTR AT TAB VAL$ CODE VAL LEN SIN COS TAN ASN ACS "
        "ATN LN EXP INT SQR SGN ABS PEEK IN USR STR$ CHR$ NOT BIN OR AND <= >= <> LINE THEN TO STEP "
        "DEF FN CAT FORMAT MOVE ERASE OPEN # CLOSE # MERGE VERIFY BEEP CIRCLE INK PAPER FLASH BRIGHT "
        "INVERSE OVER OUT LPRINT LLIST STOP READ DATA RESTORE NEW BORDER CONTINUE DIM FOR GO TO "
        "GO SUB INPUT LOAD LIST LET PAUSE NEXT POKE PRINT PLOT RUN SAVE RANDOMIZE IF CLS DRAW CLEAR "
        "RETURN COPY REM";
    std::vector<std::uint8_t> tokens;
    for (unsigned token = 0xA3; token <= 0xFF; ++token)
        if (token != 0xEA)
            tokens.push_back(static_cast<std::uint8_t>(token));
    tokens.push_back(0xEA);
    EXPECT_EQ(hexText(statements(keywords)), hexText(tokens));
    std::string lower;
    for (const char c : keywords)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(hexText(statements(lower)), hexText(tokens));
}

TEST(TokeniseProgram, LinesAreNumberedAndFramed)
{
    std::string text = "0 PRINT\r\n\n   \n9999 STOP\n10000";  // the last line is refused
    EXPECT_NE(tokeniseProgram(text).error, "");
    text.resize(text.size() - 5);
    EXPECT_EQ(hexText(tokeniseProgram(text).bytes), hexText(hex("0000 0200 f5 0d  270f 0200 e2 0d")));

    // The length is little-endian and counts the final 0x0D.
    const TokenisedProgram remark = tokeniseProgram("300 REM " + std::string(300, 'x'));
    ASSERT_EQ(remark.bytes.size(), 4u + 302);
    EXPECT_EQ(hexText({remark.bytes.begin(), remark.bytes.begin() + 5}), hexText(hex("012c 2e01 ea")));
}

TEST(TokeniseProgram, RefusedTextNamesItsLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"PRINT 1", "line 1: no line number"},
        {"10 PRINT\n\n  \nx", "line 4: no line number"},
        {"10000 PRINT", "line 1: line number beyond 9999"},
        {"20 PRINT\n10 PRINT", "line 2: line number not above the one before"},
        {"10 PRINT\n10 PRINT", "line 2: line number not above the one before"},
        {"10 PRINT 1.8e38", "line 1: number too big"},
        {"10 PRINT 1e999", "line 1: number too big"},
        {"10 PRINT BIN 11111111111111111", "line 1: number too big"},
        {"10 PRINT BIN 102", "line 1: a BIN number has only the digits 0 and 1"},
    };
    for (const Case& c : cases) {
        const TokenisedProgram program = tokeniseProgram(c.text);
        EXPECT_EQ(program.error, c.error) << c.text;
        EXPECT_TRUE(program.bytes.empty()) << c.text;
    }
    EXPECT_EQ(tokeniseProgram("").error, "");
    EXPECT_TRUE(tokeniseProgram("").bytes.empty());
}
