/*
 * Scales float samples to 16-bit integers and serialises such integers as a WAVE file.
 * WriteWavFile builds header and data in one memory buffer through the Put helpers, whose call
 * order is the file layout. The disk is touched only once that buffer is complete.
 */
#include "tools/soundgen/wav_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

std::vector<short> ToPcm16(const std::vector<float>& samples) {
    std::vector<short> out(samples.size());
    for (size_t i = 0; i < samples.size(); i++) {
        float v = samples[i] * 32767.0f;
        if (v > 32767.0f) v = 32767.0f;
        // Clipping must precede the cast to short, which can't hold larger values. An input of
        // -1.0 gives -32767; only inputs below -1 reach -32768.
        if (v < -32768.0f) v = -32768.0f;
        out[i] = (short)std::lrint(v);
    }
    return out;
}

namespace {

void PutU32(std::vector<unsigned char>* b, uint32_t v) {
    // Low byte first on any host: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; i++) b->push_back((unsigned char)(v >> (8 * i)));
}

void PutU16(std::vector<unsigned char>* b, uint32_t v) {
    b->push_back((unsigned char)v);
    b->push_back((unsigned char)(v >> 8));
}

void PutTag(std::vector<unsigned char>* b, const char* tag) {
    for (int i = 0; i < 4; i++) b->push_back((unsigned char)tag[i]);
}

}  // namespace

bool WriteWavFile(const std::string& path, const std::vector<short>& samples, int channels,
                  int rate) {
    uint32_t dataBytes = (uint32_t)(samples.size() * 2);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(&bytes, "RIFF");
    // The RIFF size omits its own tag and size field: 44 - 8 = 36.
    PutU32(&bytes, 36 + dataBytes);
    PutTag(&bytes, "WAVE");
    PutTag(&bytes, "fmt ");
    PutU32(&bytes, 16);
    PutU16(&bytes, 1);  // PCM
    PutU16(&bytes, (uint32_t)channels);
    PutU32(&bytes, (uint32_t)rate);
    PutU32(&bytes, (uint32_t)(rate * channels * 2));
    PutU16(&bytes, (uint32_t)(channels * 2));
    PutU16(&bytes, 16);
    PutTag(&bytes, "data");
    PutU32(&bytes, dataBytes);
    for (short s : samples) PutU16(&bytes, (uint16_t)s);

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so the file is closed even after a short write; its flush can also fail.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}
