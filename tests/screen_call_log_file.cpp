// The text of a screen's call log: its frames, repeats folded and frames
// close to the one before listed by their changes.
#include "tests/screen_call_log.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace CallLog {

namespace {

// Calls taken out of the previous frame at `at` (0-based) and the ones put
// in their place.
struct Change {
    // Indexes the frame before as it stood, so changes earlier in the list do not shift it. The
    // file writes it counted from 1: at 2 is "@3".
    size_t at = 0;
    // May be 0, which makes the change a pure insertion in front of `at`.
    size_t removed = 0;
    std::vector<std::string> added;
};

// The changes that make `to` of `from`, along their longest common run of
// calls; false when the frames are too long to compare this way.
bool Changes(const std::vector<std::string>& from, const std::vector<std::string>& to, std::vector<Change>* out) {
    const size_t n = from.size(), m = to.size();
    // The table below takes one int for each pair of calls, so its size is bounded here: two
    // frames of 2000 calls still pass. On false `out` is left untouched.
    if (n * m > 4000000) return false;
    // The extra last row and column stay 0: with one side used up nothing is common, and the reads
    // at i + 1 and j + 1 stay inside the table.
    std::vector<int> common((n + 1) * (m + 1), 0);   // common[i][j]: of from[i..] and to[j..]
    const auto at = [&](size_t i, size_t j) -> int& { return common[i * (m + 1) + j]; };
    // Filled from the ends backwards, because each cell reads the row below and the column to its
    // right.
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;) {
            at(i, j) = from[i] == to[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    out->clear();
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && from[i] == to[j]) {
            ++i;
            ++j;
            continue;
        }
        Change change;
        change.at = i;
        // One change gathers additions and removals until the two sides match again, so at least
        // one unchanged call lies between two changes and their `at` values rise.
        while ((i < n || j < m) && !(i < n && j < m && from[i] == to[j])) {
            // Goes the way that keeps the longer common run, adding on a tie. From A B C to A X C:
            // at B and X both ways keep 1, so X is added; then adding C would keep 0 and removing
            // B keeps 1, so B goes. The result is at 1, removed 1, added X.
            if (j < m && (i == n || at(i, j + 1) >= at(i + 1, j))) {
                change.added.push_back(to[j++]);
            } else {
                ++i;
                ++change.removed;
            }
        }
        out->push_back(change);
    }
    return true;
}

// "frames a-b same as c", or "frame a same as c" for one.
bool IsFold(const std::string& line, int* a, int* b, int* c) {
    char rest = 0;
    // The closing %c catches trailing text: "frames 5-9 same as 4" fills 3 fields, while one more
    // character makes it 4 and the line is no fold.
    if (std::sscanf(line.c_str(), "frames %d-%d same as %d%c", a, b, c, &rest) == 3) return true;
    if (std::sscanf(line.c_str(), "frame %d same as %d%c", a, c, &rest) != 2) return false;
    *b = *a;
    return true;
}

}  // namespace

// Writes each run of equal frames once, in the shortest of three forms: replaced calls, runs taken
// out and put in, or the whole frame. For Parse to give the same frames back, `step` must be at
// least 1 and be the spacing the frames were recorded at, and `comment` must fit on one line,
// since only its start gets the "#".
std::string Format(const std::string& comment, int step, const std::vector<Frame>& frames) {
    std::string text = "# " + comment + "\nstep " + std::to_string(step) + "\n";
    size_t i = 0;
    while (i < frames.size()) {
        const Frame& frame = frames[i];
        // A frame close to the one before lists only what changes: the calls
        // replaced ("k: call"), or runs of calls taken out and put in.
        std::vector<Change> changes;
        // One more than the full listing costs, so this form loses when there is no frame before
        // or the comparison was refused.
        size_t changeLines = frame.calls.size() + 1;
        if (i > 0 && Changes(frames[i - 1].calls, frame.calls, &changes)) {
            changeLines = 0;
            // Each change costs its "@" line plus a line for each call put in; removed calls cost
            // nothing more.
            for (const Change& change : changes) changeLines += 1 + change.added.size();
        }
        // Compared place by place, which only makes sense at equal length. One call inserted at
        // the front would shift all the others, and that case is left to the runs above.
        std::vector<size_t> replaced;
        const bool sameLength = i > 0 && frames[i - 1].calls.size() == frame.calls.size();
        for (size_t k = 0; sameLength && k < frame.calls.size(); ++k) {
            if (frame.calls[k] != frames[i - 1].calls[k]) replaced.push_back(k);
        }
        const std::string changed =
            i > 0 ? "frame " + std::to_string(frame.number) + " as " + std::to_string(frames[i - 1].number) + ", but\n"
                  : "";
        // A tie goes to the replaced calls. One call changed among ten takes 1 line here against 2
        // as a run, and 10 in full.
        if (sameLength && replaced.size() <= changeLines && replaced.size() < frame.calls.size()) {
            text += changed;
            for (size_t k : replaced) text += std::to_string(k + 1) + ": " + frame.calls[k] + "\n";
        } else if (i > 0 && changeLines < frame.calls.size()) {
            text += changed;
            for (const Change& change : changes) {
                text += "@" + std::to_string(change.at + 1) + " -" + std::to_string(change.removed) + "\n";
                for (const std::string& call : change.added) text += call + "\n";
            }
        } else {
            text += "frame " + std::to_string(frame.number) + "\n";
            for (const std::string& call : frame.calls) text += call + "\n";
        }
        // Equal frames are swallowed here, so the frame at the next i always differs from the one
        // before it.
        size_t j = i + 1;
        while (j < frames.size() && frames[j].calls == frame.calls) ++j;
        // Only the ends of a longer run are written; Parse fills in the numbers between them from
        // the step.
        if (j == i + 2) text += "frame " + std::to_string(frames[i + 1].number);
        if (j > i + 2) text += "frames " + std::to_string(frames[i + 1].number) + "-" + std::to_string(frames[j - 1].number);
        if (j > i + 1) text += " same as " + std::to_string(frame.number) + "\n";
        i = j;
    }
    return text;
}

// Reads line by line, keeping a frame listed by its changes open until the next header or the end
// of the text, when finish() builds it. On failure `frames` keeps what was read so far.
bool Parse(const std::string& text, std::vector<Frame>* frames, std::string* error) {
    frames->clear();
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    int step = 1;
    bool changing = false;          // the last frame is listed by its changes
    std::vector<Change> changes;
    int changedLine = 0;            // its line
    std::string changedHeader;
    const auto fail = [&](const char* what) {
        *error = "line " + std::to_string(lineNumber) + ": " + what + ": " + line;
        return false;
    };
    // Such a mistake shows only once the whole list is read, when `line` has moved on, so the
    // remembered header is reported instead.
    const auto failChanges = [&]() {
        *error = "line " + std::to_string(changedLine) + ": changes beyond the frame before: " + changedHeader;
        return false;
    };
    // The changed frame made of the one before it.
    const auto finish = [&]() {
        if (!changing) return true;
        changing = false;
        // A changed frame is pushed only behind an existing one and finished before another push,
        // so it is the last and its base is next to last.
        const std::vector<std::string>& from = (*frames)[frames->size() - 2].calls;
        std::vector<std::string> to;
        size_t kept = 0;
        for (const Change& change : changes) {
            // Changes must come in order, must not overlap and must stay within the frame before;
            // the copying below relies on it.
            if (change.at < kept || change.at + change.removed > from.size()) return false;
            to.insert(to.end(), from.begin() + kept, from.begin() + change.at);
            to.insert(to.end(), change.added.begin(), change.added.end());
            kept = change.at + change.removed;
        }
        to.insert(to.end(), from.begin() + kept, from.end());
        frames->back().calls = to;
        changes.clear();
        return true;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        int a = 0, b = 0, c = 0, used = 0;
        char rest = 0;
        const bool header = line.rfind("frame", 0) == 0 || line.rfind("step", 0) == 0;
        // Must come before the header is handled, since a fold or another changed frame reads the
        // calls of the last frame.
        if (header && !finish()) return failChanges();
        if (std::sscanf(line.c_str(), "step %d%c", &a, &rest) == 1) {
            // A step of 0 would keep the fold loop below from ever advancing.
            if (!frames->empty() || a < 1) return fail("a step after the first frame or below 1");
            step = a;
        } else if (IsFold(line, &a, &b, &c)) {
            if (frames->empty() || frames->back().number != c || a <= c || b < a) {
                return fail("a fold that does not follow the frame it repeats");
            }
            // The recorded frames from a to b: every step-th, and b.
            const Frame repeated = frames->back();
            // With step 5, "frames 5-17 same as 0" gives 5, 10 and 15 here, then 17 from the line
            // after, as the last recorded frame need not fall on a step.
            for (int n = a; n < b; n += step) frames->push_back(Frame{n, repeated.calls});
            frames->push_back(Frame{b, repeated.calls});
        } else if (std::sscanf(line.c_str(), "frame %d as %d, but%c", &a, &b, &rest) == 2) {
            if (frames->empty() || frames->back().number != b) return fail("changes of a frame that is not the last");
            frames->push_back(Frame{a, {}});
            changing = true;
            changedLine = lineNumber;
            changedHeader = line;
        } else if (std::sscanf(line.c_str(), "frame %d%c", &a, &rest) == 1) {
            frames->push_back(Frame{a, {}});
        } else if (frames->empty()) {
            return fail("a call before the first frame");
        } else if (changing && line[0] == '@') {
            if (std::sscanf(line.c_str(), "@%d -%d%c", &a, &b, &rest) != 2 || a < 1 || b < 0) {
                return fail("not a change of calls");
            }
            changes.push_back(Change{(size_t)a - 1, (size_t)b, {}});
        } else if (changing && std::sscanf(line.c_str(), "%d: %n", &a, &used) == 1 && used > 0) {
            if (a < 1 || (!changes.empty() && changes.back().at >= (size_t)a - 1)) return fail("not a replaced call");
            // Stored as one call removed and one added, so finish() treats both forms alike.
            changes.push_back(Change{(size_t)a - 1, 1, {line.substr(used)}});
        } else if (changing) {
            if (changes.empty()) return fail("a call before the first change");
            changes.back().added.push_back(line);
        } else {
            frames->back().calls.push_back(line);
        }
    }
    if (!finish()) return failChanges();
    return true;
}

// Walks both lists in step and stops at the first mismatch. Frame numbers are checked before
// calls, so calls are compared only between frames of the same number, and as exact text.
std::string FirstDifference(const std::vector<Frame>& expected, const std::vector<Frame>& actual) {
    const auto calls = [](size_t n) { return std::to_string(n) + (n == 1 ? " call" : " calls"); };
    for (size_t i = 0; i < expected.size() || i < actual.size(); ++i) {
        if (i >= actual.size()) {
            // An empty run has no last frame to name and is reported as ended after frame -1.
            return "the screen ended after frame " + (i ? std::to_string(actual[i - 1].number) : std::string("-1")) +
                   "; expected frame " + std::to_string(expected[i].number) + " too";
        }
        if (i >= expected.size()) {
            return "frame " + std::to_string(actual[i].number) + " is one frame more than expected (" +
                   calls(actual[i].calls.size()) + ", the first: " +
                   (actual[i].calls.empty() ? std::string("none") : actual[i].calls[0]) + ")";
        }
        const Frame& e = expected[i];
        const Frame& a = actual[i];
        if (e.number != a.number) {
            return "expected frame " + std::to_string(e.number) + " next, the screen's is frame " +
                   std::to_string(a.number);
        }
        const std::string where = "frame " + std::to_string(e.number) + ", call ";
        for (size_t k = 0; k < e.calls.size() || k < a.calls.size(); ++k) {
            // Counted from 1, like the call positions in the file.
            const std::string at = where + std::to_string(k + 1) + ": ";
            if (k >= a.calls.size()) {
                return at + "expected " + e.calls[k] + " but the frame ended (" + calls(a.calls.size()) +
                       " instead of " + std::to_string(e.calls.size()) + ")";
            }
            if (k >= e.calls.size()) {
                return at + "expected the frame to end (" + calls(e.calls.size()) + ") but the screen called " +
                       a.calls[k];
            }
            if (e.calls[k] != a.calls[k]) {
                return at + "expected " + e.calls[k] + "\n    but the screen called " + a.calls[k];
            }
        }
    }
    return "";
}

}  // namespace CallLog
