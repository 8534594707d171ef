#include "flow/entry.h"
#include "flow/flow_calls.h"

// The game reads no command line.
int main() {
    InstallCallTables();
    return WinMain();
}
