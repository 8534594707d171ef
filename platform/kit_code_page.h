// Text between code page 932 (Shift-JIS with the Windows additions), in which
// the game's texts and pack names are written, and UTF-8, which the system
// shows and names its files in. Converted with iconv.
#pragma once

#include <string>

// False when a byte of `text` has no UTF-8 form; then `out` holds what came
// before it. With a non-zero `replacement` such a byte becomes that character
// instead and the conversion goes on (always true).
bool KitCp932ToUtf8(const char* text, std::string* out, char replacement = 0);

// False when `text` is not UTF-8 or holds a character code page 932 cannot
// hold, or holds only under the form of another character (the wave dash,
// the yen sign); then `out` holds what came before it.
bool KitUtf8ToCp932(const char* text, std::string* out);
