// The free asset set's sounds as the build leaves them in the game folder: the
// effect and voice packs with every member the game loads, and the twelve
// music tracks, which must loop without a jump.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/da_archive.h"
#include "tests/kit_test_support.h"

namespace {

std::string DatPath(const std::string& name) { return std::string(VELKARI_GAME_DIR) + "/dat/" + name; }

struct Pcm {
    int channels = 0, rate = 0, bits = 0;
    std::vector<float> samples;  // interleaved, -1..1
    int peakCode = 0;            // largest magnitude of a 16-bit sample
};

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
uint16_t Le16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }

// Walks the RIFF chunks of a WAVE file; true for 16-bit PCM with its samples.
bool ParseWav(const uint8_t* data, long size, Pcm* pcm) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) || std::memcmp(data + 8, "WAVE", 4)) return false;
    bool haveFormat = false;
    for (long at = 12; at + 8 <= size;) {
        uint32_t length = Le32(data + at + 4);
        if (length > (uint64_t)(size - at - 8)) return false;
        const uint8_t* body = data + at + 8;
        if (!std::memcmp(data + at, "fmt ", 4) && length >= 16) {
            if (Le16(body) != 1) return false;
            pcm->channels = Le16(body + 2);
            pcm->rate = (int)Le32(body + 4);
            pcm->bits = Le16(body + 14);
            haveFormat = true;
        } else if (!std::memcmp(data + at, "data", 4) && haveFormat && pcm->bits == 16) {
            for (uint32_t i = 0; i + 1 < length; i += 2) {
                int16_t v = (int16_t)Le16(body + i);
                pcm->samples.push_back(v / 32768.0f);
                pcm->peakCode = std::max(pcm->peakCode, std::abs((int)v));
            }
            return pcm->channels > 0 && !pcm->samples.empty();
        }
        at += 8 + length + (length & 1);
    }
    return false;
}

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += (double)v * v;
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// One channel of an interleaved loop joins its end to its start when the step
// across the seam, and its bend, are no larger than those the signal itself
// takes just before and after it.
bool SeamJoins(const std::vector<float>& s, int channels, int channel) {
    size_t frames = s.size() / channels;
    if (frames < 4096) return false;
    auto at = [&](long i) { return s[(size_t)((i + (long)frames) % (long)frames) * channels + channel]; };
    float step = 0, bend = 0;
    for (long i = -2048; i < 2048; i++) {
        if (i == 0 || i == 1) continue;  // the seam's own steps
        step = std::max(step, std::fabs(at(i) - at(i - 1)));
        bend = std::max(bend, std::fabs(at(i) - 2 * at(i - 1) + at(i - 2)));
    }
    float seamStep = std::fabs(at(0) - at(-1));
    float seamBend = std::max(std::fabs(at(0) - 2 * at(-1) + at(-2)), std::fabs(at(1) - 2 * at(0) + at(-1)));
    return seamStep <= 1.25f * step + 1e-3f && seamBend <= 1.5f * bend + 1e-3f;
}

bool DecodeOgg(const std::string& path, Pcm* pcm) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    vorbis_info* info = ov_info(&vf, -1);
    pcm->channels = info->channels;
    pcm->rate = (int)info->rate;
    for (;;) {
        float** channels = nullptr;
        int section = 0;
        long n = ov_read_float(&vf, &channels, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return false;
        }
        if (n == 0) break;
        for (long i = 0; i < n; i++)
            for (int c = 0; c < pcm->channels; c++) pcm->samples.push_back(channels[c][i]);
    }
    ov_clear(&vf);
    return true;
}

struct PackCase {
    const char* pack;
    const char* member;  // the game's member name pattern
    int first, last;
    double minSeconds, maxSeconds;
};

constexpr PackCase kPacks[] = {
    {"zq02.dat", "se\\se%02d.wav", 1, 28, 0.03, 2.0},
    {"zq01.dat", "vo\\vo%03d.wav", 0, 103, 0.3, 6.0},
};

std::string MemberName(const char* pattern, int k) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, k);
    return name;
}

}  // namespace

class SoundAssets : public KitScreenTest {};

TEST_F(SoundAssets, EveryEffectAndVoiceIsInItsPackAndLoads) {
    for (const auto& c : kPacks) {
        SCOPED_TRACE(c.pack);
        DaArchive archive;
        ASSERT_EQ(archive.OpenInMemory(DatPath(c.pack).c_str()), 0);
        for (int k = c.first; k <= c.last; k++) {
            std::string name = MemberName(c.member, k);
            SCOPED_TRACE(name);
            long offset = -1, size = -1;
            ASSERT_TRUE(archive.FindMember(name.c_str(), &offset, &size));
            // The game's look-ups ignore the case of ASCII letters.
            std::string upper = name;
            for (char& ch : upper) ch = (char)std::toupper((unsigned char)ch);
            long upperOffset = -1, upperSize = -1;
            ASSERT_TRUE(archive.FindMember(upper.c_str(), &upperOffset, &upperSize));
            EXPECT_EQ(upperOffset, offset);

            const uint8_t* bytes = archive.GetImage() + offset;
            Pcm pcm;
            ASSERT_TRUE(ParseWav(bytes, size, &pcm));
            EXPECT_EQ(pcm.channels, 1);
            EXPECT_EQ(pcm.rate, 44100);
            double seconds = (double)pcm.samples.size() / pcm.rate;
            EXPECT_GE(seconds, c.minSeconds);
            EXPECT_LE(seconds, c.maxSeconds);
            EXPECT_LT(pcm.peakCode, 32767) << "clipped";
            EXPECT_GT(Peak(pcm.samples), 0.25f) << "too quiet";
            EXPECT_GT(Rms(pcm.samples), 0.02) << "nearly silent";
            // The kit's own loader takes it as the game hands it over.
            int handle = LoadSoundFromMemory(bytes, (int)size);
            EXPECT_GT(handle, 0);
        }
    }
}

TEST(SoundAssetsMusic, EveryTrackDecodesFitsItsLengthAndLevelAndLoopsWithoutAJump) {
    // Every track peaks at -6 dBFS or below, so the effects and voices have
    // room over it, and they all sit within a dB of the same loudness.
    const float kPeakLimit = 0.50119f;  // -6 dBFS
    double quietest = 100, loudest = -100;
    for (int t = 0; t < 12; t++) {
        std::string name = MemberName("zqbgm%02d.ogg", t);
        SCOPED_TRACE(name);
        Pcm pcm;
        ASSERT_TRUE(DecodeOgg(DatPath(name), &pcm));
        ASSERT_EQ(pcm.channels, 2);
        ASSERT_EQ(pcm.rate, 44100);
        double seconds = (double)pcm.samples.size() / 2 / pcm.rate;
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 180.0);
        EXPECT_LE(Peak(pcm.samples), kPeakLimit);
        EXPECT_GT(Rms(pcm.samples), 0.08) << "too quiet";
        double db = 20 * std::log10(Rms(pcm.samples));
        quietest = std::min(quietest, db);
        loudest = std::max(loudest, db);
        EXPECT_TRUE(SeamJoins(pcm.samples, 2, 0));
        EXPECT_TRUE(SeamJoins(pcm.samples, 2, 1));
    }
    EXPECT_LE(loudest - quietest, 1.0) << "RMS from " << quietest << " to " << loudest << " dBFS";
}

TEST(SoundAssetsMusic, SeamTestTellsAJoinFromAJump) {
    // A whole number of sine cycles joins; the same tone cut mid-cycle jumps.
    const double kTwoPi = 6.283185307179586;
    auto tone = [&](size_t frames, double cycles) {
        std::vector<float> s(frames);
        for (size_t i = 0; i < frames; i++) s[i] = 0.5f * (float)std::sin(kTwoPi * cycles * i / frames);
        return s;
    };
    EXPECT_TRUE(SeamJoins(tone(44100, 440), 1, 0));
    EXPECT_FALSE(SeamJoins(tone(44100, 440.25), 1, 0));
}
