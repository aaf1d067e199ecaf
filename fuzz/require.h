#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property of the program: the fuzzer keeps the input that broke it.
inline void require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}
