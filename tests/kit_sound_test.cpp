// Headless sound: WAV clips from memory, streamed Ogg Vorbis files that loop
// back to their start, two streams at once, and the volume curve, all read
// from the mixer's output.
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/kit_test_support.h"

namespace {

void Put16(std::vector<unsigned char>* b, int v) {
    b->push_back((unsigned char)(v & 255));
    b->push_back((unsigned char)((v >> 8) & 255));
}
void Put32(std::vector<unsigned char>* b, uint32_t v) {
    Put16(b, (int)(v & 0xffff));
    Put16(b, (int)(v >> 16));
}

// A 16-bit PCM WAV file of the given interleaved samples.
std::vector<unsigned char> MakeWav(int rate, int channels, const std::vector<int16_t>& samples) {
    std::vector<unsigned char> b;
    uint32_t data = (uint32_t)samples.size() * 2;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    Put32(&b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(&b, 16);
    Put16(&b, 1);
    Put16(&b, channels);
    Put32(&b, (uint32_t)rate);
    Put32(&b, (uint32_t)(rate * channels * 2));
    Put16(&b, channels * 2);
    Put16(&b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(&b, data);
    for (int16_t s : samples) Put16(&b, s);
    return b;
}

// Writes a stereo Ogg Vorbis file of `frames` frames of a sine tone.
bool WriteOgg(const std::string& path, int frames, double hz, float amplitude) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, 44100, 0.4f) != 0) return false;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) {
        fwrite(page.header, 1, page.header_len, file);
        fwrite(page.body, 1, page.body_len, file);
    }
    int done = 0;
    bool eos = false;
    while (!eos) {
        int n = frames - done < 1024 ? frames - done : 1024;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int i = 0; i < n; ++i) {
                float v = amplitude * (float)std::sin(2 * M_PI * hz * (done + i) / 44100.0);
                buffer[0][i] = v;
                buffer[1][i] = -v;
            }
            vorbis_analysis_wrote(&dsp, n);
            done += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    fwrite(page.header, 1, page.header_len, file);
                    fwrite(page.body, 1, page.body_len, file);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    fclose(file);
    return true;
}

std::vector<int16_t> Mix(int frames) {
    std::vector<int16_t> out((size_t)frames * 2);
    KitTestMixAudio(out.data(), frames);
    return out;
}

int LastNonZeroFrame(const std::vector<int16_t>& s) {
    for (int i = (int)s.size() / 2 - 1; i >= 0; --i)
        if (s[2 * i] || s[2 * i + 1]) return i;
    return -1;
}

class KitSound : public KitScreenTest {
protected:
    std::string OggPath(const char* name) { return ProcessScratchPath(name); }
};

TEST_F(KitSound, WavFromMemoryPlaysWholeIntoTheMixer) {
    // 44100 Hz stereo: copied sample for sample, every frame kept.
    std::vector<int16_t> samples;
    for (int i = 0; i < 3000; ++i) {
        samples.push_back((int16_t)(1000 + i));
        samples.push_back((int16_t)(-1000 - i));
    }
    std::vector<unsigned char> wav = MakeWav(44100, 2, samples);
    int clip = LoadSoundFromMemory(wav.data(), (int)wav.size());
    ASSERT_GT(clip, 0);
    EXPECT_EQ(IsSoundPlaying(clip), 0);
    ASSERT_EQ(PlaySoundHandle(clip, kPlayBackground, 1), 0);
    EXPECT_EQ(IsSoundPlaying(clip), 1);
    std::vector<int16_t> out = Mix(4000);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], -1000);
    EXPECT_EQ(out[2 * 2999], 3999);
    EXPECT_EQ(out[2 * 2999 + 1], -3999);
    EXPECT_EQ(LastNonZeroFrame(out), 2999);
    EXPECT_EQ(IsSoundPlaying(clip), 0);
    // A mono clip at 22050 Hz comes out twice as long, on both sides.
    std::vector<int16_t> mono(1000, 8000);
    std::vector<unsigned char> wav2 = MakeWav(22050, 1, mono);
    int low = LoadSoundFromMemory(wav2.data(), (int)wav2.size());
    ASSERT_GT(low, 0);
    PlaySoundHandle(low, kPlayBackground, 1);
    out = Mix(3000);
    EXPECT_NEAR(out[2 * 1000], 8000, 200);
    EXPECT_NEAR(out[2 * 1000 + 1], 8000, 200);
    EXPECT_NEAR(LastNonZeroFrame(out), 1999, 4);
    // Looped, it wraps round; stopped, it falls silent; bad data fails.
    PlaySoundHandle(clip, kPlayLoop, 1);
    out = Mix(3500);
    EXPECT_EQ(out[2 * 3000], 1000);
    EXPECT_EQ(out[2 * 3100], 1100);
    EXPECT_EQ(StopSoundHandle(clip), 0);
    out = Mix(100);
    EXPECT_EQ(LastNonZeroFrame(out), -1);
    const char junk[] = "RIFF....WAVEjunk";
    EXPECT_EQ(LoadSoundFromMemory(junk, sizeof junk), -1);
    EXPECT_EQ(IsSoundPlaying(9999), -1);
}

TEST_F(KitSound, VolumeFollowsTheDecibelCurve) {
    std::vector<int16_t> samples(2 * 200, 10000);
    std::vector<unsigned char> wav = MakeWav(44100, 2, samples);
    int clip = LoadSoundFromMemory(wav.data(), (int)wav.size());
    struct Case {
        int volume;
        int want;
    } cases[] = {{10000, 10000}, {9000, 3162}, {8000, 1000}, {5000, 31}, {0, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(SetSoundVolume(c.volume, clip), 0);
        PlaySoundHandle(clip, kPlayBackground, 1);
        std::vector<int16_t> out = Mix(100);
        EXPECT_NEAR(out[100], c.want, 2) << "volume " << c.volume;
    }
    EXPECT_EQ(SetSoundVolume(5000, -1), -1);
}

TEST_F(KitSound, OggStreamLoopsBackToItsStart) {
    const int kFrames = 30000;
    std::string path = OggPath("kit_stream_a.ogg");
    ASSERT_TRUE(WriteOgg(path, kFrames, 441.0, 0.5f));
    SetSoundLoadMode(2);
    int music = LoadSoundFile(path.c_str());
    ASSERT_GT(music, 0);
    EXPECT_EQ(LoadSoundFile(OggPath("missing.ogg").c_str()), -1);
    PlaySoundHandle(music, kPlayLoop, 1);
    std::vector<int16_t> out = Mix(3 * kFrames);
    EXPECT_EQ(IsSoundPlaying(music), 1);
    // A tone of half strength, left and right opposite.
    int peak = 0;
    for (int i = 0; i < kFrames; ++i) peak = std::max(peak, (int)out[2 * i]);
    EXPECT_NEAR(peak, 16384, 1500);
    EXPECT_NEAR(out[2 * 50], -out[2 * 50 + 1], 2);
    // Every lap is the same samples: the stream went back to its start.
    int differing = 0;
    for (int i = 0; i < kFrames; ++i) {
        if (out[2 * i] != out[2 * (i + kFrames)]) ++differing;
        if (out[2 * i] != out[2 * (i + 2 * kFrames)]) ++differing;
    }
    EXPECT_EQ(differing, 0);
    // Played once, it ends after one lap; from the start again, it restarts.
    PlaySoundHandle(music, kPlayBackground, 1);
    std::vector<int16_t> once = Mix(kFrames + 5000);
    EXPECT_EQ(IsSoundPlaying(music), 0);
    EXPECT_NEAR(LastNonZeroFrame(once), kFrames - 1, 2);
    EXPECT_EQ(std::memcmp(once.data(), out.data(), 2000 * 4), 0);
    // Stopped and resumed without fromStart, it goes on where it stood.
    PlaySoundHandle(music, kPlayLoop, 1);
    std::vector<int16_t> first = Mix(1000);
    StopSoundHandle(music);
    PlaySoundHandle(music, kPlayLoop, 0);
    std::vector<int16_t> second = Mix(1000);
    EXPECT_EQ(std::memcmp(second.data(), out.data() + 2000, 1000 * 4), 0);
}

TEST_F(KitSound, TwoStreamsAndAClipMixTogether) {
    std::string pathA = OggPath("kit_stream_b.ogg"), pathB = OggPath("kit_stream_c.ogg");
    ASSERT_TRUE(WriteOgg(pathA, 20000, 300.0, 0.2f));
    ASSERT_TRUE(WriteOgg(pathB, 25000, 700.0, 0.2f));
    std::vector<int16_t> samples(2 * 5000, 1000);
    std::vector<unsigned char> wav = MakeWav(44100, 2, samples);
    int clip = LoadSoundFromMemory(wav.data(), (int)wav.size());
    SetSoundLoadMode(2);
    int a = LoadSoundFile(pathA.c_str());
    int b = LoadSoundFile(pathB.c_str());
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    PlaySoundHandle(a, kPlayLoop, 1);
    std::vector<int16_t> onlyA = Mix(4000);
    StopSoundHandle(a);
    PlaySoundHandle(b, kPlayLoop, 1);
    std::vector<int16_t> onlyB = Mix(4000);
    StopSoundHandle(b);
    PlaySoundHandle(a, kPlayLoop, 1);
    PlaySoundHandle(b, kPlayLoop, 1);
    PlaySoundHandle(clip, kPlayBackground, 1);
    std::vector<int16_t> all = Mix(4000);
    int worst = 0;
    for (size_t i = 0; i < all.size(); ++i)
        worst = std::max(worst, std::abs(all[i] - (onlyA[i] + onlyB[i] + 1000)));
    EXPECT_LE(worst, 2);
    EXPECT_EQ(IsSoundPlaying(a), 1);
    EXPECT_EQ(IsSoundPlaying(b), 1);
    // Volumes apply to streams as to clips.
    SetSoundVolume(0, a);
    SetSoundVolume(0, b);
    std::vector<int16_t> quiet = Mix(2000);
    EXPECT_EQ(LastNonZeroFrame(quiet), 999);  // the clip's last 1000 frames only
}

TEST_F(KitSound, LoudSumsStayUnderFullScaleAndTheGainComesBack) {
    // Three loud tones at once for half a second over a quieter one that
    // goes on: the sum is near three times full scale.
    auto tone = [](int frames, double hz, double amplitude) {
        std::vector<int16_t> s;
        for (int i = 0; i < frames; ++i) {
            int16_t v = (int16_t)std::lrint(amplitude * std::sin(2 * M_PI * hz * i / 44100.0));
            s.push_back(v);
            s.push_back(v);
        }
        return MakeWav(44100, 2, s);
    };
    std::vector<unsigned char> loud = tone(22050, 110.0, 30000), quiet = tone(44100, 440.0, 8000);
    for (int i = 0; i < 3; ++i) {
        int h = LoadSoundFromMemory(loud.data(), (int)loud.size());
        ASSERT_GT(h, 0);
        PlaySoundHandle(h, kPlayBackground, 1);
    }
    int under = LoadSoundFromMemory(quiet.data(), (int)quiet.size());
    PlaySoundHandle(under, kPlayBackground, 1);
    std::vector<int16_t> out = Mix(44100);
    int peak = 0;
    double power = 0;
    for (int i = 0; i < 2 * 22050; ++i) {
        peak = std::max(peak, std::abs((int)out[i]));
        if (i >= 2 * 11025) power += (double)out[i] * out[i];
    }
    EXPECT_LT(peak, 32767);
    // Held loud, not pushed down to a whisper: near the knee of the limiter.
    EXPECT_GT(std::sqrt(power / 22050), 18000.0);
    // The gain comes back within tens of milliseconds: 100 ms after the loud
    // tones end the quiet one is within 5 %, from 300 ms on it is untouched.
    auto quietAt = [](int i) { return (int)std::lrint(8000 * std::sin(2 * M_PI * 440.0 * (i / 2) / 44100.0)); };
    int nearMiss = 0, worstLater = 0;
    for (int i = 2 * (22050 + 4410); i < 2 * 44100; ++i) {
        int miss = std::abs(out[i] - quietAt(i));
        if (i < 2 * (22050 + 13230)) nearMiss = std::max(nearMiss, miss);
        else worstLater = std::max(worstLater, miss);
    }
    EXPECT_LE(nearMiss, 400);
    EXPECT_LE(worstLater, 1);
}

}  // namespace
