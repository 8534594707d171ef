#pragma once
// Encoding a stereo track as an Ogg Vorbis file with libvorbisenc.
#include <string>
#include <vector>

// Writes left/right (same length, -1..1) at rate as Ogg Vorbis of the given VBR
// quality. The stream's serial number is fixed by the caller, so the same
// samples always give the same bytes. False, with a message, on failure.
bool WriteOggVorbis(const std::string& path, const std::vector<float>& left,
                    const std::vector<float>& right, int rate, float quality, int serial,
                    std::string* error);

// The largest sample magnitude of an Ogg Vorbis file as decoded; -1 when it
// does not decode.
float DecodedOggPeak(const std::string& path);
