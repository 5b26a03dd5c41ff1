// Linked into every fuzz target. The address sanitizer keeps freed memory in
// a quarantine (256 MB by default) before it hands it out again, so that a
// use after free is caught; until the quarantine is full, every allocation
// takes fresh pages from the system. A harness that builds views frees well
// under 1 MB per input, so a default-sized quarantine meant its first
// thousand inputs ran on fresh pages, several times slower than the rest (a
// short fuzz run was mostly that). 32 MB still holds what dozens of inputs
// freed: a use after free within an input, or of an earlier input's memory,
// is caught as before. ASAN_OPTIONS, where set, wins.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=32"; }
