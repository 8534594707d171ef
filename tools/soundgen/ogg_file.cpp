/*
 * Turns two float channels into an Ogg Vorbis file, and reads such a file back to find its loudest
 * sample. Encoding is a chain: samples go into the analysis buffer, come out as blocks, then
 * packets, then pages, and each stage is drained before more samples go in. One flag carries a
 * failed open or write through the loops, so they stop early and the cleanup still runs.
 */
#include "tools/soundgen/ogg_file.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cmath>

#include <cstdio>

namespace {

bool WritePage(FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, (size_t)page.header_len, f) == (size_t)page.header_len &&
           std::fwrite(page.body, 1, (size_t)page.body_len, f) == (size_t)page.body_len;
}

}  // namespace

bool WriteOggVorbis(const std::string& path, const std::vector<float>& left,
                    const std::vector<float>& right, int rate, float quality, int serial,
                    std::string* error) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, rate, quality) != 0) {
        vorbis_info_clear(&info);
        *error = "the Vorbis encoder refuses its settings";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", path.substr(path.find_last_of('/') + 1).c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    // A failed open does not return here: the encoder's structures already exist, so control falls
    // through to the clears at the end.
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // Vorbis requires its three headers first and in this order: identification, comment,
    // codebooks.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing, unlike pageout, forces out part-filled pages, so the audio begins on a new page.
    ogg_page page;
    while (ok && ogg_stream_flush(&stream, &page) != 0) ok = WritePage(f, page);

    const size_t kChunk = 4096;
    size_t at = 0;
    bool ended = false;
    while (ok && !ended) {
        size_t n = left.size() - at < kChunk ? left.size() - at : kChunk;
        // 10000 samples go in as 4096, 4096 and 1808; the fourth pass finds none left and signals
        // the end.
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, (int)n);
            for (size_t i = 0; i < n; i++) {
                buffer[0][i] = left[at + i];
                buffer[1][i] = right[at + i];
            }
            vorbis_analysis_wrote(&dsp, (int)n);
            at += n;
        }
        // One write may complete no block or several, hence a loop rather than a test.
        while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ok && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = WritePage(f, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (n == 0) ended = true;
    }
    while (ok && ogg_stream_flush(&stream, &page) != 0) ok = WritePage(f, page);
    // Closing writes out what stdio still buffers, so a full disk may show only here.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) *error = "cannot write " + path;

    // Torn down in reverse order of setup; the info goes last because the analysis state points to
    // it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ok;
}

float DecodedOggPeak(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return -1;
    float peak = 0;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        // Negative results include gaps in the data, so a damaged file gives -1 rather than a
        // partial peak.
        if (n < 0) {
            peak = -1;
            break;
        }
        if (n == 0) break;
        for (int c = 0; c < ov_info(&vf, -1)->channels; c++)
            for (long i = 0; i < n; i++) peak = std::fmax(peak, std::fabs(pcm[c][i]));
    }
    ov_clear(&vf);
    return peak;
}
