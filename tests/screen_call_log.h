#pragma once

// A screen's kit calls frame by frame, as the logs in tests/data/screen_calls
// keep them: what it draws (sprites by id, positions, tints, blends, clips,
// colours as #rrggbb, kit-font texts in UTF-8) and the sounds it starts and
// stops, one frame to each FlipScreen; EndFrame's frame-rate figure and its
// pacing are left out. A run of bitmap-font glyphs along one line is one
// call, Glyphs("TEXT",scale,angle,transparent,flip) with the glyphs' places,
// both in reading order; so is a run of one operation whose numbers step
// evenly ("... and n more, each by (...)").
//
// In the file each frame is "frame n" with its calls, one a line; a frame
// that repeats the one before is "frames a-b same as c"; a frame close to
// the one before is "frame n as m, but" with its replaced calls ("k: call")
// or its runs of calls taken out and put in ("@k -removed", then the calls
// put in at call k of frame m).

#include <string>
#include <vector>

namespace CallLog {

struct Frame {
    int number = 0;                  // presented pictures before it
    std::vector<std::string> calls;
};

// Sprites are named by id from the loaded pictures; call once they are loaded.
void LearnSpriteNames();

// The kit's raw log of a screen run, cut into frames; `step` above 1 keeps
// frame 0, every step-th frame and the last one, each kept frame starting
// with the sounds of the frames left out before it.
std::vector<Frame> FramesOf(const std::vector<std::string>& kitLog, int step = 1);

// The file's text: a comment line, the step between recorded frames, then
// the frames, repeats folded.
std::string Format(const std::string& comment, int step, const std::vector<Frame>& frames);
// False with the reason when the text is not a call log.
bool Parse(const std::string& text, std::vector<Frame>* frames, std::string* error);

// Empty when both agree; else the first frame and call that differ, with
// what was expected and what the screen called.
std::string FirstDifference(const std::vector<Frame>& expected, const std::vector<Frame>& actual);

}  // namespace CallLog
