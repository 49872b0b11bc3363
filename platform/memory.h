// How the process keeps its memory, set once at a program's start.
#pragma once

namespace platform {

// Called before the program starts any thread. A program runs a few threads briefly (the icons
// and the fonts' search at its start, the sound's mixing), and the C library would give each the
// first time it allocates a heap of its own, which then keeps half a megabyte resident for the
// little they leave behind: they share the one heap instead. Nothing where the library does not
// make heaps per thread.
void shareOneHeap();

}  // namespace platform
