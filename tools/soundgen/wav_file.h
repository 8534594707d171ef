#pragma once
// Writing sounds as 16-bit PCM RIFF WAVE files.
#include <string>
#include <vector>

// Turns float samples (-1..1, channels interleaved) into 16-bit PCM; values
// outside the range are clipped.
std::vector<short> ToPcm16(const std::vector<float>& samples);

// Writes a canonical 44-byte-header WAVE file. False when the file cannot be
// written.
bool WriteWavFile(const std::string& path, const std::vector<short>& samples, int channels,
                  int rate);
