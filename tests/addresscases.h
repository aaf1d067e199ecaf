#pragma once

// Addresses as the user types them into the tape parameters dialog, with what the box, the
// address kept, the CLEAR line and the two POKE lines show afterwards. Each is typed a key at
// a time, so no shorter beginning of it may already be replaced by "0".

namespace rastrel::testing {

struct AddressCase {
    const char* typed;
    const char* box;  // the text left in the box
    unsigned address;  // the address kept: its low byte rounded as the tape writer rounds it
    const char* poke1;
    const char* poke2;
    const char* clear;  // the CLEAR line, empty where CLEAR would leave BASIC too little room
};

inline const AddressCase addressCases[] = {
    {"23296", "23296", 23296, "POKE 23606, 0", "POKE 23607, 90", ""},
    {"24027", "24027", 24027, "POKE 23606, 219", "POKE 23607, 92", ""},  // CLEAR would leave too little room
    {"24028", "24028", 24028, "POKE 23606, 220", "POKE 23607, 92", "CLEAR 24027"},
    {"65535", "65535", 65535, "POKE 23606, 255", "POKE 23607, 254", "CLEAR 65534"},
    {"65536", "0", 0, "POKE 23606, 0", "POKE 23607,-1", ""},
    {"255", "255", 255, "POKE 23606, 255", "POKE 23607,-1", ""},
    {"256", "256", 256, "POKE 23606, 0", "POKE 23607, 0", ""},
    {"-5", "0", 0, "POKE 23606, 0", "POKE 23607,-1", ""},
    {"511.5", "0", 0, "POKE 23606, 0", "POKE 23607,-1", ""},
    {"511.4", "511.4", 511, "POKE 23606, 255", "POKE 23607, 0", ""},
    {"32768.5", "32768.5", 32768, "POKE 23606, 0", "POKE 23607, 127", "CLEAR 32767"},
    {"1e3", "1e3", 1000, "POKE 23606, 232", "POKE 23607, 2", ""},
    {"6 0000", "6 0000", 60000, "POKE 23606, 96", "POKE 23607, 233", "CLEAR 59999"},
    {"60000abc", "60000abc", 60000, "POKE 23606, 96", "POKE 23607, 233", "CLEAR 59999"},
    {"1,5", "1,5", 1, "POKE 23606, 1", "POKE 23607,-1", ""},
    {"&HEA60", "&HEA60", 60000, "POKE 23606, 96", "POKE 23607, 233", "CLEAR 59999"},
    {"&O165140", "&O165140", 60000, "POKE 23606, 96", "POKE 23607, 233", "CLEAR 59999"},
    {"", "", 0, "POKE 23606, 0", "POKE 23607,-1", ""},
    {"abc", "abc", 0, "POKE 23606, 0", "POKE 23607,-1", ""},
};

}  // namespace rastrel::testing
