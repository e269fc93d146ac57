/*
 * Implements the test doubles and fixtures of TestSupport.h. Several of them change settings of
 * the whole process (the soft file-size limit, the SIGXFSZ handler, the VEZDAR_HOME and
 * VEZDAR_LOCK_WAIT_MS variables) in the constructor and put them back in the destructor, so each
 * object must live inside one test. Both dialog doubles record every box in `shown` before they
 * decide on an answer, so a test can inspect a box even when it was answered by the fallback.
 */
#include "support/TestSupport.h"

#include "platform/MsgBoxLayout.h"
#include "platform/FolderLock.h"
#include "platform/Names.h"
#include "platform/Text.h"

#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vez::test {

RefuseFileWrites::RefuseFileWrites() {
    // SIGXFSZ is ignored before the limit drops; otherwise the first write over the limit would
    // kill the test process instead of failing with EFBIG.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    oldLimit_ = lim.rlim_cur;
    // Only the soft limit is lowered and the hard limit stays, so the destructor can raise the
    // soft limit back even without privileges.
    lim.rlim_cur = 0;
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ADD_FAILURE() << "cannot limit file sizes";
}

RefuseFileWrites::~RefuseFileWrites() {
    rlimit lim{};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = static_cast<rlim_t>(oldLimit_);
    ::setrlimit(RLIMIT_FSIZE, &lim);
    std::signal(SIGXFSZ, oldHandler_);
}

OtherWriter::OtherWriter(const fs::path& home, int waitMs) {
    ::setenv("VEZDAR_LOCK_WAIT_MS", std::to_string(waitMs).c_str(), 1);
    std::promise<void> locked;
    auto lockedNow = locked.get_future();
    // `locked` is captured by reference. This holds because the constructor blocks on its future
    // until the thread has called set_value. `released` owns the future of `release_`, which keeps
    // the thread parked until the destructor.
    thread_ = std::thread([home, &locked, released = release_.get_future()] {
        ProgramFolderLock lock(home, std::chrono::seconds(5));
        EXPECT_TRUE(lock) << "the other writer could not lock the folder";
        locked.set_value();
        released.wait();
    });
    // Returns only after the lock attempt, so a test's first write surely meets the folder already
    // locked.
    lockedNow.wait();
}

OtherWriter::~OtherWriter() {
    // Release must come before join: the thread waits on this promise, so joining first would
    // never return.
    release_.set_value();
    thread_.join();
    ::unsetenv("VEZDAR_LOCK_WAIT_MS");
}

std::vector<std::string> TempFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : ListDir(folder))
        if (e.name.rfind("promt", 0) == 0) names.push_back(e.name);
    return names;
}

void FakeDialogs::ExpectMsg(const std::string& text, const std::string& caption, int buttons, int focus, int icon,
                            int answer, const std::string& input) {
    // Typed text reaches the program as the message box reads its input line.
    expected_.push_back(
        {{ru(text), ru(caption), buttons, focus, icon}, answer, Utf8ToCp1251(input, kNotStorable)});
}

// Position is not compared. When no expectation is queued, a box passes only if AnswerAll set a
// non-negative answer; otherwise the test fails and the box gets 0.
int FakeDialogs::ShowMsgBox(const MsgBoxRequest& req, std::string* input) {
    shown.push_back(req);
    if (expected_.empty()) {
        if (answerAll_ >= 0) return answerAll_;
        ADD_FAILURE() << "unexpected message: [" << Cp1251ToUtf8(req.caption) << "] " << Cp1251ToUtf8(req.text);
        return 0;
    }
    Expect e = expected_.front();
    expected_.pop_front();
    EXPECT_EQ(Cp1251ToUtf8(req.text), Cp1251ToUtf8(e.req.text));
    EXPECT_EQ(Cp1251ToUtf8(req.caption), Cp1251ToUtf8(e.req.caption));
    EXPECT_EQ(req.buttons, e.req.buttons) << Cp1251ToUtf8(req.text);
    EXPECT_EQ(req.focus, e.req.focus) << Cp1251ToUtf8(req.text);
    EXPECT_EQ(req.icon, e.req.icon) << Cp1251ToUtf8(req.text);
    if (input) *input = e.input;
    return e.answer;
}

// The head of the script is taken only on an exact text match. A box that does not match leaves
// the script untouched and returns 0. The answer queue and `fallback` apply only once the script
// is empty and `strict` is off.
int ScriptedDialogs::ShowMsgBox(const MsgBoxRequest& req, std::string* input) {
    shown.push_back(req);
    texts.push_back(Cp1251ToUtf8(req.text));
    if (!script.empty() && script.front().textUtf8 == texts.back()) {
        const Answer a = script.front();
        script.pop_front();
        if (input) *input = ru(a.inputUtf8);
        return a.result;
    }
    if (!script.empty() || strict) {
        unexpected = true;
        return 0;
    }
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    return fallback == kFirstButton ? MsgBoxButtons(req.buttons).front().code : fallback;
}

TempHome::TempHome() {
    // The process id plus a counter keeps folders apart across parallel test processes and within
    // one run; remove_all clears anything left by an earlier process with the same id.
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("vezdar-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
    ::setenv("VEZDAR_HOME", path_.c_str(), 1);
}

TempHome::~TempHome() {
    // Every call here takes an error_code, so the destructor never throws even if a fixture is
    // half removed.
    std::error_code ec;
    // Restore write bits so that read-only fixtures can be removed.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Never through a link: UnreadableAt points at a file of the system.
        std::error_code linkEc;
        if (!it->is_symlink(linkEc)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // The iterator does not visit the root folder itself, so its write bit is added separately.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
    ::unsetenv("VEZDAR_HOME");
}

void BlockPath(const fs::path& p) {
    // The folder is made non-empty, so a plain, non-recursive remove of `p` fails as well.
    fs::create_directories(p / "keep");
}

void UnreadableAt(const fs::path& p) {
    fs::create_directories(p.parent_path());
    // create_symlink fails when the name already exists, so whatever stood at `p` is removed
    // first.
    fs::remove(p);
    fs::create_symlink("/proc/self/mem", p);
}

fs::path TempHome::Write(const fs::path& rel, const std::string& bytes) const {
    fs::path p = path_ / rel;
    fs::create_directories(p.parent_path());
    // Binary mode writes the bytes unchanged, so CR LF and Windows-1251 text reach disk as the
    // test gave them.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
}

} // namespace vez::test
