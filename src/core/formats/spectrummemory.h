#pragma once

namespace rastrel {

// The memory of a 48K Spectrum as a font loaded from tape meets it.
namespace spectrum {
constexpr unsigned screenStart = 16384;       // below it the ROM, which nothing loads into
constexpr unsigned systemAreaStart = 23296;   // the screen ends here; the printer buffer, then the system variables
constexpr unsigned programStart = 23755;      // BASIC's program, variables and free memory
constexpr unsigned memoryEnd = 65536;
constexpr unsigned ramtopAtStart = 65367;     // RAMTOP after start-up; the UDGs lie above it
// The machine stack lies right below RAMTOP; a font loaded over it breaks the load ("BREAK
// into program" on the emulated Spectrum). Measured with tests/tape/emucheck.py on a fresh
// 48K Spectrum (OpenSE BASIC ROM): a font typed in with LOAD "" CODE loads while it ends at
// 65359 or lower, 8 bytes below RAMTOP + 1. 64 bytes are kept for the stack, room for other
// ROMs and deeper calls, so a font ending above ramtopAtStart - machineStackSpan needs a
// CLEAR below it first.
constexpr unsigned machineStackSpan = 64;
}  // namespace spectrum

}  // namespace rastrel
