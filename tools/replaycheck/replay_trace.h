#pragma once

// A trace of play, kept beside a replay (FILE.trace beside FILE.rpy), so
// that a later playback names the first pass that departs and what departs.
//
// A trace is a list of lines, in the order play made them:
//   "area N"                       an area starts
//   "P sounds se:11 voice:40 ..."  the sounds requested in pass P, heard or
//                                  not (se, voice, overlap, music), sorted
//   "P state S G h h ... d"        every 60 passes: score, gems, a hash of
//                                  each part of the world (WorldPart order)
//                                  and of the pass's drawing ("-": undrawn)
//   "P end HOW S G h h ..."        after the area's last pass, how it ended
// The file keeps the state lines as they are and, to stay small, every
// area's sounds as one line per sound: the passes it was requested in.

#include <string>
#include <vector>

constexpr int kTracePassStep = 60; // passes 0, 60, 120, ... are drawn and written

// FILE.trace for FILE.rpy; any other name gets ".trace" added.
std::string TracePathFor(const std::string& replayPath);

// Taking a trace, driven by the replay check's playback. From StartTrace
// to StopTrace the sounds requested are noted, sprites are named by their
// ids (no pictures take part, so the trace does not depend on the data
// files) and the kit's call log is the trace's.
struct TraceOptions {
    bool drawMarkedPasses = true; // false: every pass undrawn, no drawing hashed
};
void StartTrace(std::vector<std::string>* lines, const TraceOptions& options);
void StopTrace();
void TraceAreaStart(int area);
// Before a pass of the area loop: a marked pass is drawn with the call log
// on, every other pass left undrawn.
void TraceBeforePass(int pass);
// After the pass's drawing, before its frame ends (the frame rate drawn
// then comes from the clock, not from play).
void TraceDrawnFrame();
void TraceAfterPass(int pass);
// After the area's last pass; `how` as AreaEndName gives it.
void TraceAreaEnd(int passes, const char* how);

// The file's form of a trace and back. Decoding what encoding gave returns
// the trace; a damaged file decodes to what can be read of it.
std::vector<std::string> EncodeTrace(const std::vector<std::string>& lines);
std::vector<std::string> DecodeTrace(const std::vector<std::string>& fileLines);

namespace TraceFile {
constexpr int Read = 1;
constexpr int Missing = 0;
constexpr int NotATrace = -1; // or a trace of another kind (an older format)
} // namespace TraceFile
// The trace in a file, decoded.
int ReadTrace(const std::string& path, std::vector<std::string>* lines);
// Written whole under a temporary name, then moved over the old one.
bool WriteTrace(const std::string& path, const std::vector<std::string>& lines);

// "" when the played lines are the expected ones; otherwise where and what
// departs first, e.g. "area 3, pass 14807: effect pool differs" or
// "area 0, pass 2210: sound effect 11 expected, 10 requested".
std::string FirstDeparture(const std::vector<std::string>& expected,
                           const std::vector<std::string>& played);
