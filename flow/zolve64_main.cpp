#include "flow/entry.h"

// The game reads no command line.
int main() { return WinMain(); }
