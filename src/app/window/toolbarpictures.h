#pragma once

// The six toolbar pictures, 24 x 24, in the colours of the classic 16-colour
// palette on a light grey ground. One character per pixel:
//   .  light grey   #  black   w  white   x  grey
//   n  navy         y  yellow  o  olive   r  red

namespace rastrel::pictures {

#define RASTREL_PICTURE_COLOURS \
    ". c #C0C0C0", "# c #000000", "w c #FFFFFF", "x c #808080", "n c #000080", "y c #FFFF00", "o c #808000", \
        "r c #FF0000"

// New: a blank page with its top right corner folded down.
static const char* const newpicture[] = {
    "24 24 8 1",
    RASTREL_PICTURE_COLOURS,
    "........................",
    "........................",
    "....###########.........",
    "....#wwwwwwwww##........",
    "....#wwwwwwwww#w#.......",
    "....#wwwwwwwww#ww#......",
    "....#wwwwwwwww#www#.....",
    "....#wwwwwwwww######....",
    "....#wwwwwwwwwwwwww#x...",
    "....#wwwwwwwwwwwwww#x...",
    "....#wwwwwwwwwwwwww#x...",
    "....#wwwwwwwwwwwwww#x...",
    "....#wwwwwwwwwwwwww#x...",
    "....#wwwwwwwwwwwwww#x...",
    "....#wwwwwwwwwwwwww#x...",
    "....#wwwwwwwwwwwwww#x...",
    "....#wwwwwwwwwwwwww#x...",
    "....#wwwwwwwwwwwwww#x...",
    "....#wwwwwwwwwwwwww#x...",
    "....#wwwwwwwwwwwwww#x...",
    "....#wwwwwwwwwwwwww#x...",
    "....################x...",
    ".....xxxxxxxxxxxxxxxx...",
    "........................",
};

// Open: a folder whose front flap falls open, showing its dark inside.
static const char* const openpicture[] = {
    "24 24 8 1",
    RASTREL_PICTURE_COLOURS,
    "........................",
    "........................",
    "........................",
    "........................",
    "...####.................",
    "..#yyyy#................",
    ".#yyyyyy#######.........",
    ".#oooooooooooo#.........",
    ".#oooooooooooo#.........",
    ".#oooooooooooo#.........",
    ".#oooooooooooo#.........",
    ".#ooo##################.",
    ".#ooo#yyyyyyyyyyyyyyyy#.",
    ".#ooo#yyyyyyyyyyyyyyyy#.",
    ".#oo#yyyyyyyyyyyyyyyy#..",
    ".#oo#yyyyyyyyyyyyyyyy#..",
    ".#o#yyyyyyyyyyyyyyyy#...",
    ".#o#yyyyyyyyyyyyyyyy#...",
    ".##yyyyyyyyyyyyyyyy#....",
    ".##yyyyyyyyyyyyyyyy#....",
    ".##################.....",
    "........................",
    "........................",
    "........................",
};

// Save: a floppy disk with a white label and its metal shutter.
static const char* const savepicture[] = {
    "24 24 8 1",
    RASTREL_PICTURE_COLOURS,
    "........................",
    "........................",
    "........................",
    "...#################....",
    "...#nnwwwwwwwwwwwwnn#...",
    "...#nnwwwwwwwwwwwwnn#...",
    "...#nnwwxxxxxxxxwwnn#...",
    "...#nnwwwwwwwwwwwwnn#...",
    "...#nnwwxxxxxxxxwwnn#...",
    "...#nnwwwwwwwwwwwwnn#...",
    "...#nnwwwwwwwwwwwwnn#...",
    "...#nnwwwwwwwwwwwwnn#...",
    "...#nnnnnnnnnnnnnnnn#...",
    "...#nnnnnnnnnnnnnnnn#...",
    "...#nn............nn#...",
    "...#nn.......nnn..nn#...",
    "...#nn.......nnn..nn#...",
    "...#nn.......nnn..nn#...",
    "...#nn.......nnn..nn#...",
    "...#nn.......nnn..nn#...",
    "...##################...",
    "........................",
    "........................",
    "........................",
};

// Cut: scissors, blades up, crossing at the pivot above the two handles.
static const char* const cutpicture[] = {
    "24 24 8 1",
    RASTREL_PICTURE_COLOURS,
    "........................",
    ".....#............#.....",
    "......##........##......",
    "......##........##......",
    ".......##......##.......",
    "........##....##........",
    "........##....##........",
    ".........##..##.........",
    "..........####..........",
    "..........####..........",
    "..........####..........",
    "...........##...........",
    "..........####..........",
    ".........##..##.........",
    ".....#####....#####.....",
    "....######....######....",
    "...##....##..##....##...",
    "...##....##..##....##...",
    "...##....##..##....##...",
    "...##....##..##....##...",
    "....######....######....",
    ".....####......####.....",
    "........................",
    "........................",
};

// Copy: two written pages, the second lying over the first.
static const char* const copypicture[] = {
    "24 24 8 1",
    RASTREL_PICTURE_COLOURS,
    "........................",
    "..#########.............",
    "..#wwwwwww##............",
    "..#wwwwwww#w#...........",
    "..#wwwwwww####..........",
    "..#wwwwwwwwww#..........",
    "..#wnnnnnnnww#..........",
    "..#wwwwww##########.....",
    "..#wnnnnn#wwwwwwww##....",
    "..#wwwwww#wwwwwwww#w#...",
    "..#wnnnnw#wwwwwwww####..",
    "..#wwwwww#wwwwwwwwwww#..",
    "..#wnnnnn#wnnnnnnnnnw#..",
    "..#wwwwww#wwwwwwwwwww#..",
    "..#wwwwww#wnnnnnnnnnw#..",
    "..########wwwwwwwwwww#..",
    ".........#wnnnnnnnnnw#..",
    ".........#wwwwwwwwwww#..",
    ".........#wnnnnnnnnnw#..",
    ".........#wwwwwwwwwww#..",
    ".........#wnnnnnnwwww#..",
    ".........#wwwwwwwwwww#..",
    ".........#############..",
    "........................",
};

// Paste: a clipboard with its clip, and a written page laid on it.
static const char* const pastepicture[] = {
    "24 24 8 1",
    RASTREL_PICTURE_COLOURS,
    "........................",
    ".......#####............",
    "......#xxxxx#...........",
    "..####xxxxxxx####.......",
    "..#oo#xxxxxxx#oo#.......",
    "..#oo#########oo#.......",
    "..#ooooooooooooo#.......",
    "..#ooooooooooooo#.......",
    "..#oooooo#############..",
    "..#oooooo#wwwwwwwwwww#..",
    "..#oooooo#wnnnnnnnnnw#..",
    "..#oooooo#wwwwwwwwwww#..",
    "..#oooooo#wnnnnnnnnnw#..",
    "..#oooooo#wwwwwwwwwww#..",
    "..#oooooo#wnnnnnnnnnw#..",
    "..#oooooo#wwwwwwwwwww#..",
    "..#oooooo#wnnnnnnnnnw#..",
    "..#oooooo#wwwwwwwwwww#..",
    "..#oooooo#wnnnnnnwwww#..",
    "..#oooooo#wwwwwwwwwww#..",
    "..#oooooo#wwwwwwwwwww#..",
    "..########wwwwwwwwwww#..",
    ".........#############..",
    "........................",
};

#undef RASTREL_PICTURE_COLOURS

}  // namespace rastrel::pictures
