// One program folder, several writers: the program and vezdar-cli (or two copies of either) may work
// on the same folder at once. Every read-modify-write of its files (dictionary merges and edits,
// choosing a document number and saving, storage and settings saves) runs while this process holds
// the folder's lock, an advisory lock (flock) on the file Vezd.lock in the program folder.
//
// The kernel drops the lock with the last descriptor of the process, so a writer that was killed
// never blocks anyone. Taking the lock again on the thread that holds it only counts (an operation
// may call another that locks too); another thread of the same process waits like another process.
#pragma once

#include "platform/Dialogs.h"
#include "platform/Files.h"

#include <chrono>
#include <string>

namespace vez {

inline constexpr const char* kLockFileName = "Vezd.lock";

// How long a writer waits for another one before it reports "busy": a few seconds, or
// $VEZDAR_LOCK_WAIT_MS when set (tests).
std::chrono::milliseconds ProgramFolderLockWait();

class ProgramFolderLock {
  public:
    explicit ProgramFolderLock(const fs::path& home) : ProgramFolderLock(home, ProgramFolderLockWait()) {}
    ProgramFolderLock(const fs::path& home, std::chrono::milliseconds wait);
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    // False: another writer kept the folder for the whole wait; nothing may be written.
    bool Held() const { return held_; }
    explicit operator bool() const { return held_; }

  private:
    std::string key_;
    bool held_ = false;
};

// The message a writer shows when the folder stays busy (Windows-1251).
MsgBoxRequest BusyMessage();
inline void ShowBusy(Dialogs& dialogs) { dialogs.ShowMsgBox(BusyMessage()); }

} // namespace vez
