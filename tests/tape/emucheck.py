#!/usr/bin/env python3
"""emucheck.py TAPE ADDR [options]

Proves in a real ZX Spectrum emulator (Fuse, 48K machine, OpenSE BASIC ROM)
that a font tape works:

  LOAD "" CODE : POKE 23606,lo : POKE 23607,hi : PRINT AT 10,0;"HELLO 0123 abc"

where lo/hi = ADDR-256 (CHARS points 256 bytes below the glyph of code 32).
The command line is entered into the ROM's own line editor one key code at a
time (through LAST_K/FLAGS, which the ROM's editor reads exactly as it reads
real key presses), the ROM's syntax checker and interpreter run it, the
ROM's loader loads the tape, and the ROM's PRINT draws the text.  Fuse's
debugger then prints the 6912 bytes of the display file to stdout; the
8x8 cells of the text are compared with the glyph bytes of the tape's data
block (codes 32..127, 8 bytes each, top row first).

Exit 0 and "PASS ..." if every cell matches, exit 1 and "FAIL ..." otherwise
(exit 2, also with "FAIL ...", when the check cannot run: bad ADDR, missing
emulator or ROM).  The emulator gets 4000 frames (80 s), more for tapes longer
than 5000 bytes (0.4 frames a byte, what the ROM takes for a byte of 1 bits).  Besides the screen, the tape itself must be sane: checksums,
a CODE header followed by its data block, header address == ADDR, data length
a multiple of 768.  Without --font a data block that is internally consistent
but holds the glyphs in the wrong slots cannot be told from a good one (the
screen then shows exactly what the tape holds); a non-blank space glyph is
reported as a warning.

With --loader the tape must bring its own BASIC loader, a Program block that
starts by itself and sets CHARS: only

  LOAD ""

is typed.  The ROM loads the program and runs it from its auto-start line
(CLEAR, LOAD "" CODE, the two POKEs, whatever the tape holds); once it has
stopped and the ROM's editor has emptied the edit line again, what it left
is noted (its report, RAMTOP, CHARS) and

  PRINT AT 10,0;"HELLO 0123 abc"

is typed; it has run once the edit line is empty again.  The screen is
compared as above; besides, the tape's program must have stopped with report
0 and left CHARS at ADDR-256, and a Program header with an auto-start line
must come before the CODE header.  A font that ends up below RAMTOP (no
CLEAR, or a CLEAR above it) is reported as a warning: BASIC may write over
it.

With --program the tape is a BASIC program alone that holds the font itself
(in DATA lines, say), puts it at ADDR and sets CHARS: there is no CODE block,
and --font gives the glyphs the screen must show.  It is run as with
--loader: LOAD "" is typed, the program must start by itself, stop with
report 0 and leave CHARS at ADDR-256, and then the PRINT line is typed.
Besides the screen, all 768 bytes at ADDR must then equal --font's, so
every glyph is checked, not only those of the text.

With --printed TEXT (with --loader) the tape's own program prints TEXT at
row 10, column 0 once it has switched the font: nothing is typed after
LOAD "", and the cells of TEXT on the screen are compared as above.

Options:
  --printed TEXT  with --loader: the tape's program prints TEXT itself (see above).
  --loader      the tape loads itself: type only LOAD "" and let its BASIC
                program load the font and set CHARS (see above).
  --program     the tape is a self-starting BASIC program that holds the font
                itself and sets CHARS; no CODE block; needs --font (see above).
  --name NAME   with --loader or --program, type LOAD "NAME" instead: the typed name takes
                room in BASIC's workspace while the program loads.
  --extra N     with --loader or --program, make the PRINT line typed after the program
                N characters longer: PRINT AT 10,0;"HELLO 0123 abc";"xx..x"
                with N - 3 x's (N >= 3), to show that BASIC has room left for
                a line of that length.
  --font FILE   also require the cells to equal the glyphs of FILE, a 768-byte
                .ch8 set (codes 32..127): catches a tape whose data block is
                self-consistent but holds the wrong / shifted glyphs.
  --png FILE    save the emulated screen (display file + attributes) as PNG.
  --traps       use Fuse's instant tape traps instead of the ROM loader.
  --rom FILE    48K ROM image (default /usr/share/spectrum-roms/opense.rom).
  --emulator    fuse-sdl (default when installed, runs headless) or fuse-gtk
                (needs Xvfb).
  -v            print the emulated text row and the expected glyphs as ASCII art.
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

TEXT = 'HELLO 0123 abc'
ROW, COL = 10, 0
ROM = '/usr/share/spectrum-roms/opense.rom'
T_LOAD, T_CODE, T_POKE, T_PRINT, T_AT = 0xEF, 0xAF, 0xF4, 0xF5, 0xAC
ENTER = 0x0D
LAST_K, FLAGS, CHARS, E_LINE = 23560, 23611, 23606, 23641
ERR_NR, PPC, SUBPPC, STKEND, RAMTOP = 23610, 23621, 23623, 23653, 23730
REPORTS = '0123456789ABCDEFGHIJKLMNOPQR'    # the reports' codes, 0 OK .. R Tape loading error
START_FRAME = 150           # OpenSE's editor takes keys from ~frame 20 after reset; 3 s leaves room for other ROMs
LIMIT_FRAMES = 4000         # 80 s of emulated time: far more than loading 768 bytes needs
FRAMES_PER_BYTE = 0.4       # the ROM saves a byte of 1 bits in 8 * 2 * 1710 T-states, 0.39 frames: longer tapes get longer
REPORT_FRAMES = 10          # --loader: frames for the tape program's report to be printed before typing on
WALL_TIMEOUT = 90           # seconds of real time for the whole emulator run
SENT_A, SENT_B = 0x5EED0001, 0x5EED0002


# ---------------------------------------------------------------- tape

def parse_tap(raw):
    """List of (offset, block bytes incl. flag and checksum)."""
    blocks, i = [], 0
    while i < len(raw):
        if i + 2 > len(raw):
            raise ValueError(f'stray byte at end of file (offset {i})')
        n = raw[i] | raw[i + 1] << 8
        b = raw[i + 2:i + 2 + n]
        if len(b) < n:
            raise ValueError(f'block at offset {i} says {n} bytes, only {len(b)} present')
        blocks.append((i, b))
        i += 2 + n
    return blocks


def xor_ok(b):
    v = 0
    for x in b:
        v ^= x
    return v == 0


def find_program(blocks):
    """The first Program header, the one LOAD "" loads: its index, name and auto-start line (32768 on: none)."""
    for k, (off, b) in enumerate(blocks):
        if len(b) == 19 and b[0] == 0 and b[1] == 0:
            return dict(index=k, name=b[2:12].decode('latin-1').rstrip(), line=struct.unpack('<H', b[14:16])[0])
    return None


def find_code(blocks):
    """The block pair LOAD "" CODE would load: first CODE header and the block after it."""
    for k, (off, b) in enumerate(blocks):
        if len(b) == 19 and b[0] == 0 and b[1] == 3:
            name = b[2:12].decode('latin-1').rstrip()
            length, start = struct.unpack('<HH', b[12:16])
            data = blocks[k + 1][1] if k + 1 < len(blocks) else None
            return dict(index=k, header=b, name=name, length=length, start=start, data=data)
    return None


# ---------------------------------------------------------------- screen

def cell(scr, row, col):
    """8 bytes of the character cell at (row, col) of the 24x32 display."""
    out = []
    for line in range(8):
        y = row * 8 + line
        addr = ((y & 0xC0) << 5) | ((y & 7) << 8) | ((y & 0x38) << 2) | col
        out.append(scr[addr])
    return bytes(out)


def read_row(scr, row, fonts):
    """Text of a screen row, each cell looked up in the given fonts ({glyph bytes: char}); '?' if unknown."""
    out = ''
    for col in range(32):
        g = cell(scr, row, col)
        ch = ' ' if not any(g) else next((f[g] for f in fonts if g in f), '?')
        out += ch
    return out.rstrip()


def glyph_map(font768):
    m = {}
    order = sorted(range(96), key=lambda c: (chr(32 + c).isalpha(), -c))
    for c in order:                      # for duplicate glyphs letters win, then the lower code
        g = bytes(font768[c * 8:c * 8 + 8])
        if len(g) == 8 and any(g):
            m[g] = chr(32 + c) if 32 + c < 127 else '~'
    return m


def art(cells):
    rows = []
    for line in range(8):
        rows.append(' '.join(''.join('#' if c[line] >> (7 - x) & 1 else '.' for x in range(8)) for c in cells))
    return '\n'.join(rows)


def write_png(path, scr, scale=2):
    pal = [(0, 0, 0), (0, 0, 0xCD), (0xCD, 0, 0), (0xCD, 0, 0xCD), (0, 0xCD, 0), (0, 0xCD, 0xCD), (0xCD, 0xCD, 0), (0xCD, 0xCD, 0xCD)]
    rows = []
    for y in range(192):
        line = bytearray()
        for x in range(256):
            a = scr[6144 + (y // 8) * 32 + x // 8]
            addr = ((y & 0xC0) << 5) | ((y & 7) << 8) | ((y & 0x38) << 2) | (x // 8)
            on = scr[addr] >> (7 - x % 8) & 1
            r, g, b = pal[a & 7] if on else pal[(a >> 3) & 7]
            if a & 0x40:
                r, g, b = (0xFF if r else 0, 0xFF if g else 0, 0xFF if b else 0)
            line += bytes((r, g, b)) * scale
        rows += [bytes(line)] * scale
    raw = b''.join(b'\0' + r for r in rows)

    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xFFFFFFFF)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 256 * scale, 192 * scale, 8, 2, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


# ---------------------------------------------------------------- emulator

def key_codes(chars_addr):
    lo, hi = chars_addr & 255, chars_addr >> 8
    s = lambda t: [ord(c) for c in t]
    return ([T_LOAD] + s('""') + [T_CODE] + s(':')
            + [T_POKE] + s(f'23606,{lo}:') + [T_POKE] + s(f'23607,{hi}:')
            + [T_PRINT, T_AT] + s(f'{ROW},{COL};"{TEXT}":')
            + [T_POKE] + s(f'23606,{lo}')          # second write to 23606 = "PRINT has finished"
            + [ENTER])


def loader_key_codes(name='', extra=0):
    """--loader: the keys typed before the tape's program runs, and those typed once it has stopped.
    The name typed into LOAD "name" (--name) takes room in BASIC's workspace while the program
    loads.  The second line is kept short (no marker POKE): a font just above the program leaves
    BASIC little room, and the editor must still take and run the line."""
    s = lambda t: [ord(c) for c in t]
    longer = f';"{"x" * (extra - 3)}"' if extra >= 3 else ''
    return [T_LOAD] + s(f'"{name}"') + [ENTER], [T_PRINT, T_AT] + s(f'{ROW},{COL};"{TEXT}"{longer}') + [ENTER]


# what the tape's program left (as debugger variables: not $a..$f, which Fuse reads as hex
# numbers), then the free memory at the end, between STKEND and the machine stack
LOADER_INFO = ('stopped', 'report', 'line', 'stmt', 'ramtop', 'left', 'free')
# --program: the 768 bytes at ADDR once the PRINT line has run
PROGRAM_FONT = tuple(f'font{i}' for i in range(768))


def debugger_script(keys, limit=LIMIT_FRAMES, first=None, memory=None):
    """Fuse debugger commands that type keys and dump the screen.  With first (--loader) only
    keys[:first] are typed at once, the rest once the tape's program has stopped.  With memory
    (--program) the 768 bytes from that address are dumped as well, after what the program left."""
    n = len(keys)
    pick = ' + '.join(f'($k == {i}) * {c}' for i, c in enumerate(keys))
    feed = [f'set {LAST_K} {pick}', f'set {FLAGS} [{FLAGS}] | 32', 'set $k $k + 1', 'continue', 'end']
    word = lambda a: f'[{a}] + 256 * [{a + 1}]'
    empty = f'[{word(E_LINE)}] == {ENTER}'     # the edit line holds only its 0D: the ROM's SET-MIN, after a report
    lines = ['set $k 0', 'set $w 0', 'set $t 0']
    if first is None:
        lines += [
            # 1: feed the next key code whenever the editor has taken the previous one
            f'break time 0 if spectrum:frames >= {START_FRAME} && $k < {n} && ([{FLAGS}] & 32) == 0'
            f' && ([{E_LINE}] | [{E_LINE + 1}]) != 0',
            'commands 1'] + feed + [
            # 2: count writes to CHARS (low byte) once the line has been entered
            f'break write {CHARS} if $k == {n}',
            'commands 2', 'set $w $w + 1', 'set $t spectrum:frames', 'continue', 'end']
        marks, tail = 2, []
    else:
        lines += [
            'set $stopped 0', 'set $since 0', 'set $report 0', 'set $line 0', 'set $stmt 0', 'set $ramtop 0',
            'set $left 0',
            # 1: feed LOAD "" ENTER as above
            f'break time 0 if spectrum:frames >= {START_FRAME} && $k < {first} && ([{FLAGS}] & 32) == 0'
            f' && ([{E_LINE}] | [{E_LINE + 1}]) != 0',
            'commands 1'] + feed + [
            # 2: the tape's program has stopped once the edit line, which holds LOAD "" while
            #    the program runs, is empty again; note what the program left
            f'break time 0 if $stopped == 0 && $k == {first} && {empty}',
            'commands 2', 'set $stopped 1', 'set $since spectrum:frames', f'set $report [{ERR_NR}]',
            f'set $line {word(PPC)}', f'set $stmt [{SUBPPC}]', f'set $ramtop {word(RAMTOP)}', f'set $left {word(CHARS)}',
            'continue', 'end',
            # 3: feed the rest once the report has been printed
            f'break time 0 if $stopped == 1 && spectrum:frames > $since + {REPORT_FRAMES} && $k < {n}'
            f' && ([{FLAGS}] & 32) == 0',
            'commands 3'] + feed + [
            # 4: the PRINT line has run to its end once the edit line is empty again
            f'break time 0 if $w == 0 && $k == {n} && {empty}',
            'commands 4', 'set $w 1', 'set $t spectrum:frames', 'continue', 'end']
        marks = 1
        tail = [f'pr ${v}' for v in LOADER_INFO[:-1]] + [f'pr z80:sp - ({word(STKEND)})']
        if memory is not None:
            tail += [f'pr [{memory + i}]' for i in range(768)]
    b = lines.count('end') + 1
    lines += [
        # 10 frames after the marker write or the emptied edit line (the report is printed
        # by then), or at the time limit, dump the screen and quit
        f'break time 0 if ($w >= {marks} && spectrum:frames > $t + 10) || spectrum:frames > {limit}',
        f'commands {b}', f'pr {SENT_A}', 'pr $k', 'pr $w', 'pr spectrum:frames',
        f'pr [{CHARS}]', f'pr [{CHARS + 1}]', f'pr [{ERR_NR}]'] + tail
    lines += [f'pr [{16384 + i}]' for i in range(6912)]
    lines += [f'pr {SENT_B}', 'exit 3', 'end']
    return '\n'.join(lines)          # no trailing newline: Fuse 1.6 rejects it


class Xvfb:
    def __init__(self):
        r, w = os.pipe()
        self.p = subprocess.Popen(['Xvfb', '-displayfd', str(w), '-screen', '0', '640x480x24', '-nolisten', 'tcp'],
                                  pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        num, deadline = b'', time.time() + 15
        while not num.endswith(b'\n') and time.time() < deadline:
            c = os.read(r, 16)
            if not c:
                break
            num += c
        os.close(r)
        if not num.strip():
            self.close()
            raise RuntimeError('Xvfb did not start')
        self.display = ':' + num.decode().strip()

    def close(self):
        self.p.terminate()
        try:
            self.p.wait(5)
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.p.wait()


def run_fuse(emulator, rom, tape, script, traps, home, extra=()):
    env = dict(os.environ, HOME=home, SDL_AUDIODRIVER='dummy')
    xvfb = None
    if emulator == 'fuse-sdl':
        env['SDL_VIDEODRIVER'] = 'dummy'
    else:
        xvfb = Xvfb()
        env['DISPLAY'] = xvfb.display
    argv = [shutil.which(emulator), '--machine', '48', '--rom-48', rom, '--no-sound', '--speed', '5000',
            '--no-auto-load', '--traps' if traps else '--no-traps', '--detect-loader', '--fastload',
            '--tape', tape, '--debugger-command', script]
    try:
        p = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             env=env, cwd=home)
        try:
            out, err = p.communicate(timeout=WALL_TIMEOUT)
        except subprocess.TimeoutExpired:
            p.kill()
            out, err = p.communicate()
            return None, f'emulator did not finish within {WALL_TIMEOUT} s; stderr: {err.decode(errors="replace")[-300:]}'
    finally:
        if xvfb:
            xvfb.close()
    vals = [int(v, 16) for v in re.findall(rb'^0x([0-9a-f]+)$', out, re.M)]
    try:
        a = vals.index(SENT_A)
        b = vals.index(SENT_B, a)
    except ValueError:
        return None, f'no screen dump from the emulator (rc={p.returncode}); stderr: {err.decode(errors="replace")[-300:]}'
    body = vals[a + 1:b]
    names = ('keys', 'marks', 'frame', 'chars_lo', 'chars_hi', 'err_nr') + tuple(extra)
    if len(body) != len(names) + 6912:
        return None, f'screen dump has {len(body)} values, expected {len(names) + 6912}'
    info = dict(zip(names, body))
    return (info, bytes(body[len(names):])), None


# ---------------------------------------------------------------- main

def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[1], formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('tape')
    ap.add_argument('addr', help='address the glyph of code 32 should be at (CHARS = ADDR-256); decimal or 0x..')
    ap.add_argument('--font', help='768-byte reference set (codes 32..127) the tape must contain')
    ap.add_argument('--png', help='save the emulated screen here')
    ap.add_argument('--traps', action='store_true', help="use Fuse's tape traps instead of the ROM loader")
    ap.add_argument('--loader', action='store_true', help='type only LOAD "": the BASIC program on the tape loads the font '
                    'and sets CHARS')
    ap.add_argument('--program', action='store_true', help='the tape is a self-starting BASIC program that holds the '
                    'font itself and sets CHARS (no CODE block); the glyphs come from --font')
    ap.add_argument('--name', default='', help='with --loader: type LOAD "NAME" instead of LOAD "" (the tape\'s name, '
                    'up to 10 characters; it must match the Program header\'s name)')
    ap.add_argument('--extra', type=int, default=0, help='with --loader: make the PRINT line typed after the program N '
                    'characters longer (N >= 3)')
    ap.add_argument('--printed', help="with --loader: the tape's program prints this text at row 10, column 0; "
                    'nothing is typed after LOAD ""')
    ap.add_argument('--rom', default=ROM)
    ap.add_argument('--emulator', choices=('fuse-sdl', 'fuse-gtk'))
    ap.add_argument('-v', '--verbose', action='store_true')
    a = ap.parse_args()
    global TEXT
    if a.printed:
        if not a.loader:
            print('FAIL --printed needs --loader')
            return 2
        TEXT = a.printed

    t0 = time.time()
    try:
        addr = int(a.addr, 0)
    except ValueError:
        print(f'FAIL bad ADDR {a.addr!r}')
        return 2
    if not 256 <= addr <= 65535:
        print(f'FAIL ADDR {addr} out of range 256..65535')
        return 2
    chars = addr - 256
    emulator = a.emulator or ('fuse-sdl' if shutil.which('fuse-sdl') else 'fuse-gtk')
    if not shutil.which(emulator):
        print(f'FAIL emulator {emulator} not installed (apt-get install fuse-emulator-sdl)')
        return 2
    if not os.path.isfile(a.rom):
        print(f'FAIL ROM {a.rom} not found (apt-get install opense-basic)')
        return 2

    if a.program and not a.font:
        print('FAIL --program needs --font: the tape holds no CODE block to take the glyphs from')
        return 2
    runs_itself = a.loader or a.program
    problems = []
    raw = open(a.tape, 'rb').read()
    try:
        blocks = parse_tap(raw)
    except ValueError as e:
        print(f'FAIL {a.tape}: not a .tap file: {e}')
        return 1
    code = None if a.program else find_code(blocks)
    if code is None and not a.program:
        print(f'FAIL {a.tape}: no CODE header on the tape, LOAD "" CODE would wait forever')
        return 1
    program = find_program(blocks) if runs_itself else None
    if runs_itself:
        if program is None:
            print(f'FAIL {a.tape}: no Program header on the tape, LOAD "" would wait forever')
            return 1
        if a.loader and program['index'] > code['index']:
            problems.append(f'the Program header comes after the CODE header: the program\'s LOAD "" CODE would not find '
                            f'the font')
        if program['line'] >= 32768:
            problems.append('the Program header has no auto-start line: after LOAD "" nothing runs')
    for off, b in blocks:
        if b and not xor_ok(b):
            problems.append(f'block at offset {off} has a bad checksum')
    reference = None
    if a.font:
        ref = open(a.font, 'rb').read()
        if len(ref) != 768:
            print(f'FAIL reference font {a.font} has {len(ref)} bytes, expected 768')
            return 2
    if a.program:
        payload = ref           # the program's own font: the glyphs the screen must show
    else:
        data = code['data']
        if data is None or not data or data[0] != 0xFF:
            print(f'FAIL {a.tape}: CODE header "{code["name"]}" is not followed by a data block (flag 255)')
            return 1
        payload = data[1:-1]
        if len(payload) != code['length']:
            problems.append(f'data block holds {len(payload)} bytes, header says {code["length"]}')
        if len(payload) < 768 or len(payload) % 768:
            problems.append(f'data block holds {len(payload)} bytes, not a whole number of 768-byte sets (codes '
                            f'32..127)')
        if code['start'] != addr:
            problems.append(f'header loads the code at {code["start"]}, but ADDR is {addr}')
    expected = {c: payload[(ord(c) - 32) * 8:(ord(c) - 32) * 8 + 8].ljust(8, b'\0') for c in set(TEXT)}
    if a.font and not a.program:
        reference = {c: ref[(ord(c) - 32) * 8:(ord(c) - 32) * 8 + 8] for c in set(TEXT)}

    limit = max(LIMIT_FRAMES, 2000 + int(len(raw) * FRAMES_PER_BYTE))
    if runs_itself:
        typed, later = loader_key_codes(a.name, a.extra)
        if a.printed:
            later = []
        extra = LOADER_INFO + (PROGRAM_FONT if a.program else ())
        keys, script = typed + later, debugger_script(typed + later, limit, len(typed), addr if a.program else None)
    else:
        keys = key_codes(chars)
        script, extra = debugger_script(keys, limit), ()
    home = tempfile.mkdtemp(prefix='emu-check-')
    try:
        tape_copy = os.path.join(home, 'font.tap')
        shutil.copyfile(a.tape, tape_copy)
        res, err = run_fuse(emulator, os.path.abspath(a.rom), tape_copy, script, a.traps, home, extra)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    secs = time.time() - t0
    if res is None:
        print(f'FAIL {err}')
        return 1
    info, scr = res
    if a.png:
        write_png(a.png, scr)
    got = [cell(scr, ROW, COL + i) for i in range(len(TEXT))]
    rom = open(a.rom, 'rb').read()
    fonts = [glyph_map(payload[:768]), glyph_map(rom[0x3D00:0x4000])]     # tape's set, then the ROM's own
    lower = ' | '.join(t for t in (read_row(scr, r, fonts) for r in range(20, 24)) if t)
    if a.verbose:
        print(f'emulated screen, row {ROW}, columns {COL}..{COL + len(TEXT) - 1}:')
        print(art(got))
        print(f"glyphs from {os.path.basename(a.font) if a.program else 'the tape' + chr(39) + 's data block'}:")
        print(art([expected[c] for c in TEXT]))
    left = ''
    if runs_itself:
        if not info['stopped']:
            problems.append(f'the tape\'s program did not stop within {limit} frames (still loading or waiting for a '
                            f'block?); lower screen reads "{lower}"')
        else:
            # ERR_NR 255 is report 0 (OK), else the report's code - 1; OpenSE BASIC sets bit 7 on
            # some (131 for 4 Out of memory, 154 for R Tape loading error)
            code = 0 if info['report'] == 255 else (info['report'] & 127) + 1
            report = REPORTS[code] if code < len(REPORTS) else '?'
            if info['report'] not in (255, code - 1):
                report += f' (ERR_NR {info["report"]})'
            left = (f'the tape\'s program stopped with report {report}, {info["line"]}:{info["stmt"]}, '
                    f'RAMTOP {info["ramtop"]}, CHARS {info["left"]}')
            if code:
                problems.append(f'{left}: not report 0 (OK)')
            elif info['left'] != chars:
                problems.append(f'{left}: CHARS should be {chars}')
    if info['keys'] != len(keys):
        problems.append(f'only {info["keys"]} of {len(keys)} key codes were taken by the editor')
    if info['marks'] < (1 if runs_itself else 2):
        room = f', {info["free"]} bytes free between STKEND and the machine stack' if runs_itself else ''
        problems.append(f'the command line did not run to its end within {limit} frames; '
                        f'lower screen reads "{lower}" (ERR_NR={info["err_nr"]}{room})')
    elif info['chars_lo'] | info['chars_hi'] << 8 != chars:
        problems.append(f'CHARS is {info["chars_lo"] | info["chars_hi"] << 8}, expected {chars}')
    source = os.path.basename(a.font) if a.program else "the tape's glyphs"
    bad = [i for i, c in enumerate(TEXT) if got[i] != expected[c]]
    if bad:
        i = bad[0]
        problems.append(f'{len(bad)} of {len(TEXT)} cells differ from {source}; first: {TEXT[i]!r} at column {COL + i}: '
                        f'screen {got[i].hex()} {"font" if a.program else "tape"} {expected[TEXT[i]].hex()}; row {ROW} reads "{read_row(scr, ROW, fonts)}"')
    if reference:
        badr = [i for i, c in enumerate(TEXT) if got[i] != reference[c]]
        if badr:
            i = badr[0]
            problems.append(f'{len(badr)} of {len(TEXT)} cells differ from {os.path.basename(a.font)}; first: {TEXT[i]!r}: '
                            f'screen {got[i].hex()} reference {reference[TEXT[i]].hex()}')
    if a.program:
        placed = bytes(info[name] for name in PROGRAM_FONT)
        wrong = [i for i in range(768) if placed[i] != payload[i]]
        if wrong:
            i = wrong[0]
            problems.append(f'{len(wrong)} of the 768 bytes at {addr}..{addr + 767} differ from {source}; first: byte '
                            f'{i % 8} of code {32 + i // 8} at {addr + i}: {placed[i]}, expected {payload[i]}')
    if all(not any(expected[c]) for c in TEXT):
        problems.append('the glyphs of the test text are all blank, so the screen proves nothing')
    where = f'{a.tape} at {addr} (CHARS={chars}: POKE 23606,{chars & 255}: POKE 23607,{chars >> 8})'
    if a.program:
        where += f' as the program "{program["name"]}" ({"LINE " + str(program["line"]) if program["line"] < 32768 else "no LINE"})'
    elif a.loader:
        where += f' with its loader "{program["name"]}" ({"LINE " + str(program["line"]) if program["line"] < 32768 else "no LINE"})'
    if problems:
        if left and not any(p.startswith(left) for p in problems):
            problems.append(left)
        print(f'FAIL {where}: ' + '; '.join(problems))
        return 1
    note = ''
    if any(payload[0:8]):
        note = ' (warning: the glyph of code 32, space, is not blank: is the data block shifted?)'
    if runs_itself and addr <= info['ramtop']:
        note += (f' (warning: the font, {addr}..{addr + len(payload) - 1}, is not all above RAMTOP {info["ramtop"]}: '
                 f'BASIC may write over it{", and it lies in the screen memory" if addr < 23296 else ""})')
    print(f'PASS {where}: "{TEXT}" printed by {os.path.basename(a.rom)} BASIC in {emulator} matches {source} '
          f'pixel for pixel{" and " + os.path.basename(a.font) if reference else ""}'
          f'{f", as do the 768 bytes at {addr}..{addr + 767}" if a.program else ""}; '
          f'{left + "; " if left else ""}lower screen "{lower}"; emulated frame {info["frame"]}, {secs:.1f} s{note}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
