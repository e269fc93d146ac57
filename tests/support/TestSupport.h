// Test doubles of the platform interfaces and a temporary program folder.
#pragma once

#include "platform/Busy.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Sounds.h"

#include <deque>
#include <future>
#include <thread>
#include <string>
#include <vector>

namespace vez::test {

// Records every message; answers from a queue of expected messages. A message nobody expected, or
// one that differs from the next expectation, fails the test.
class FakeDialogs : public Dialogs {
public:
    struct Expect {
        MsgBoxRequest req; // position is not compared
        int answer = 0;
        std::string input;
    };
    // Expect the next message (texts in UTF-8 for readability) and answer it.
    void ExpectMsg(const std::string& textUtf8, const std::string& captionUtf8, int buttons, int focus, int icon,
                   int answer, const std::string& inputUtf8 = {});
    // Answer any message with `answer` (for tests that do not check messages).
    void AnswerAll(int answer) { answerAll_ = answer; }
    int ShowMsgBox(const MsgBoxRequest& req, std::string* input = nullptr) override;
    std::vector<MsgBoxRequest> shown;
    bool AllConsumed() const { return expected_.empty(); }

private:
    std::deque<Expect> expected_;
    int answerAll_ = -1;
};

// A message-box double for window tests (Qt Test programs), which check what it recorded
// themselves: a box is answered by the first scripted answer when its text is that answer's text
// (a box that is not the one the script expects, or any box when `strict` and the script is used
// up, sets `unexpected` and gets 0); else by the next queued answer; else by `fallback` (by
// default the box's first button).
class ScriptedDialogs : public Dialogs {
public:
    struct Answer {
        std::string textUtf8;
        int result = 0;
        std::string inputUtf8;
    };
    int ShowMsgBox(const MsgBoxRequest& req, std::string* input = nullptr) override;
    std::deque<Answer> script;
    std::deque<int> answers;
    static constexpr int kFirstButton = -1;
    int fallback = kFirstButton;
    bool strict = false;
    std::vector<MsgBoxRequest> shown;
    std::vector<std::string> texts; // UTF-8, one per box
    bool unexpected = false;
};

class FakeSounds : public Sounds {
public:
    void PlaySoundFile(const std::string& name, PlayMode mode) override { played.push_back({name, mode}); }
    void StopSounds() override { ++stops; }
    void Beep(BeepKind kind) override { beeps.push_back(kind); }
    bool HasOutputDevice() const override { return device; }
    std::vector<std::string> PlayedNames() const {
        std::vector<std::string> names;
        for (const auto& p : played)
            names.push_back(p.first);
        return names;
    }
    std::vector<std::pair<std::string, PlayMode>> played;
    std::vector<BeepKind> beeps;
    int stops = 0;
    bool device = true;
};

class FakeClipboard : public Clipboard {
public:
    void SetText(const std::string& t) override { text = t; }
    std::string text;
};

class FakeBusy : public Busy {
public:
    void BeginBusy() override { ++busyDepth; }
    void EndBusy() override { --busyDepth; }
    void SetProgressMax(int m) override { progressMax = m; }
    void SetProgress(int v) override { progress.push_back(v); }
    int busyDepth = 0;
    int progressMax = 0;
    std::vector<int> progress;
};

// While it lives, every write into a file fails as on a full disk (EFBIG), also for root: the soft
// file-size limit is zero and SIGXFSZ is ignored. Files can still be created, renamed and removed.
class RefuseFileWrites {
public:
    RefuseFileWrites();
    ~RefuseFileWrites();
    RefuseFileWrites(const RefuseFileWrites&) = delete;
    RefuseFileWrites& operator=(const RefuseFileWrites&) = delete;

private:
    unsigned long long oldLimit_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

// Another writer at work: a thread that holds the program folder's lock while this object lives,
// and writers wait for it only `waitMs` (then report "busy").
class OtherWriter {
public:
    explicit OtherWriter(const fs::path& home, int waitMs = 50);
    ~OtherWriter();
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

private:
    std::thread thread_;
    std::promise<void> release_;
};

// Temporary files of rewrites (promt…) left in a folder; empty when every rewrite cleaned up.
std::vector<std::string> TempFilesIn(const fs::path& folder);

// A fresh program folder under the system's temporary folder, removed at the end; sets VEZDAR_HOME.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;
    const fs::path& path() const { return path_; }
    // Writes a file below the folder (content as raw bytes).
    fs::path Write(const fs::path& rel, const std::string& bytes) const;

private:
    fs::path path_;
};

// Failures that also happen for root (CI runs the tests as root, and permissions bind nobody there),
// so no test needs chmod or a skip (a full disk is RefuseFileWrites above):
// a folder that cannot be removed stands at `p`, so a file of that name can be neither created nor
// replaced;
void BlockPath(const fs::path& p);
// `p` becomes a link to /proc/self/mem: it exists, and every read of it fails.
void UnreadableAt(const fs::path& p);

} // namespace vez::test
