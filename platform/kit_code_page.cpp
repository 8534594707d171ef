#include "platform/kit_code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

bool Convert(const char* to, const char* from, const char* text, std::string* out, char replacement) {
    out->clear();
    iconv_t converter = iconv_open(to, from);
    if (converter == (iconv_t)-1) {
        // No converter on this system: the bytes as they stand, when allowed.
        if (replacement != 0) out->assign(text);
        return replacement != 0;
    }
    char* in = const_cast<char*>(text);
    size_t inLeft = std::strlen(text);
    bool fine = true;
    char chunk[256];
    while (inLeft > 0) {
        char* next = chunk;
        size_t room = sizeof chunk;
        size_t result = iconv(converter, &in, &inLeft, &next, &room);
        out->append(chunk, (size_t)(next - chunk));
        if (result != (size_t)-1 || errno == E2BIG) continue;
        if (replacement == 0) {
            fine = false;
            break;
        }
        // A byte without a counterpart: the replacement, then go on.
        out->push_back(replacement);
        ++in;
        --inLeft;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(converter);
    return fine;
}

bool IsUtf8Continuation(char c) { return ((unsigned char)c & 0xC0) == 0x80; }

}  // namespace

bool KitCp932ToUtf8(const char* text, std::string* out, char replacement) {
    return Convert("UTF-8", "CP932", text, out, replacement);
}

bool KitUtf8ToCp932(const char* text, std::string* out) {
    if (!Convert("CP932", "UTF-8", text, out, 0)) return false;
    // Some characters share the form of another (the wave dash that of the
    // full-width tilde, the yen sign that of the backslash): read back, such
    // a form gives the other character, so it is no form of the text's own.
    std::string back;
    if (Convert("UTF-8", "CP932", out->c_str(), &back, 0) && back == text) return true;
    size_t same = 0;
    while (same < back.size() && text[same] == back[same]) ++same;
    while (same > 0 && IsUtf8Continuation(text[same])) --same;
    Convert("CP932", "UTF-8", std::string(text, same).c_str(), out, 0);
    return false;
}
