#include "formats/basicloader.h"

#include <utility>

#include "formats/basictokens.h"
#include "formats/tapeblock.h"
#include "formats/tapeimage.h"

namespace rastrel {

namespace {

// Whether CLEAR address-1 leaves the loader, programLength bytes long, room to go on.
//
// The program area of a 48K or 128K Spectrum without Interface 1 channels starts at 23755
// (PROG). When the loader's CLEAR runs, it has just deleted the variables, so above the
// program lie only their end marker (80) and the edit line, which still holds the typed
// command: LOAD "" (room is left for a name of up to 10 characters in it), then 0D 80. The
// calculator stack is empty, so STKEND is at most 23755 + programLength + 16.
//
// The ROM's CLEAR refuses a RAMTOP that is not above STKEND + 50 (report M, "RAMTOP no
// good"), but passing that is not enough: the next statement, LOAD "" CODE, puts its name
// on the calculator stack (5 bytes) and then asks for 34 bytes of workspace for two tape
// headers, which the ROM's room test grants only while STKEND + 34 + 80 stays below the
// machine stack (report 4, "Out of memory"). That stack now starts at the new RAMTOP and
// holds the GO SUB end marker, the error address and the return addresses and registers of
// the calls down to the room test: 20 bytes allow for them. So the new RAMTOP, address-1,
// must be above STKEND + 5 + 34 + 80 + 20. Lower fonts (the screen at 16384, the printer
// buffer and system variables from 23296, the program itself) get no CLEAR.
bool clearLeavesRoom(unsigned address, std::size_t programLength)
{
    constexpr unsigned programArea = 23755;
    constexpr unsigned aboveProgram = 1 + 15;  // variables end marker; LOAD "name" 0D 80
    constexpr unsigned fileName = 5;
    constexpr unsigned headers = 34;
    constexpr unsigned roomSpare = 80;
    constexpr unsigned machineStack = 20;
    const std::size_t stackEnd = programArea + programLength + aboveProgram;
    return address - 1 > stackEnd + fileName + headers + roomSpare + machineStack;
}

struct Loader {
    std::string text;
    bool clears = false;
};

Loader loaderFor(unsigned address)
{
    const std::string load = "LOAD \"\" CODE\n";
    const std::string pokes = "POKE 23606," + std::to_string(address & 0xFF) + ": POKE 23607," +
                              std::to_string(static_cast<int>(address >> 8) - 1) + "\n";
    if (address >= 1) {
        std::string cleared = "10 CLEAR " + std::to_string(address - 1) + "\n20 " + load + "30 " + pokes;
        if (clearLeavesRoom(address, tokeniseProgram(cleared).bytes.size()))
            return {std::move(cleared), true};
    }
    return {"10 " + load + "20 " + pokes, false};
}

}  // namespace

unsigned lowestClearedAddress()
{
    // The room left never shrinks as the address grows: where a value in the program gets
    // one more digit, a byte longer, the address has grown by one with it.
    unsigned refused = 0;
    unsigned cleared = 65535;
    while (cleared - refused > 1) {
        const unsigned middle = (refused + cleared) / 2;
        (loaderFor(middle).clears ? cleared : refused) = middle;
    }
    return cleared;
}

std::optional<std::string> loaderProgramText(double address)
{
    const auto low = lowByte(address);
    const auto high = highByte(address);
    if (!low || !high)
        return std::nullopt;
    return loaderFor(*low + 256u * *high).text;
}

std::optional<std::vector<std::uint8_t>> loaderBlocks(const std::string& name, double address)
{
    const auto text = loaderProgramText(address);
    if (!text)
        return std::nullopt;
    const TokenisedProgram program = tokeniseProgram(*text);  // made here: never refused
    const auto length = static_cast<std::uint16_t>(program.bytes.size());
    std::vector<std::uint8_t> out;
    appendTapeHeader(out, TapeFileType::program, name, length, loaderStartLine, length);
    appendTapeBlock(out, 0xFF, program.bytes);
    return out;
}

std::optional<std::vector<std::uint8_t>> tapeImageWithLoader(const Font& font, const std::string& name,
                                                             double address)
{
    auto out = loaderBlocks(name, address);
    const auto image = tapeImage(font, name, address);
    if (!out || !image)
        return std::nullopt;
    out->insert(out->end(), image->begin(), image->end());
    return out;
}

}  // namespace rastrel
