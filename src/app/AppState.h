// The process-wide state of one run of the program. Start-up creates the one object and every window
// and command gets it by reference; tests build their own.
#pragma once

#include "settings/Config.h"
#include "dictionary/DictCheck.h"
#include "model/DocLibrary.h"
#include "platform/Files.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vez {

// Mode texts as the settings file stores them. Only "Cros" means crossword; every other text takes
// the scanword branch of a command.
inline constexpr const char* kModeCros = "Cros";
inline constexpr const char* kModeScan = "Scan";
inline constexpr const char* kModeJapan = "Japan";

// Window codes: which command or window is in progress. Shared windows read it to learn who opened
// them and what to hand back.
namespace wc {
inline constexpr std::uint8_t Main = 0;
inline constexpr std::uint8_t Compose = 10; // compose window or scanword builder active
inline constexpr std::uint8_t ComposePick = 12;
inline constexpr std::uint8_t Rework = 20;
inline constexpr std::uint8_t ReworkPick = 21;
inline constexpr std::uint8_t Browse = 30;
inline constexpr std::uint8_t Solve = 50;
inline constexpr std::uint8_t SolvePick = 51;
inline constexpr std::uint8_t Dict = 60;
inline constexpr std::uint8_t GridEditor = 70;
inline constexpr std::uint8_t LetticePicturePick = 88; // grid storage open for an empty-grid picture
inline constexpr std::uint8_t PicturePick = 89;
inline constexpr std::uint8_t FirstPicture = 81; // 81 … 84: the four pictures
inline constexpr std::uint8_t LastPicture = 84;
inline constexpr std::uint8_t FirstPrint = 91; // 91 … 94: the same four printed
inline constexpr std::uint8_t LastPrint = 94;
inline constexpr std::uint8_t LetticePrintPick = 98; // grid storage open for an empty-grid print
inline constexpr std::uint8_t PrintPick = 99;
inline constexpr std::uint8_t CollectAnswers = 160; // the settings window collecting answers
} // namespace wc

// The picture status after a picture window's output: empty, "Error" or "Cicl".
inline constexpr const char* kRisError = "Error";

struct AppState {
    fs::path programFolder;
    fs::path IniPath() const { return programFolder / kIniFileName; }

    Settings settings; // the settings in memory; the sound setting already forced off when impossible
    bool soundsPossible = false; // the Sound folder and an audio output exist

    std::string CrosKind = kModeCros;
    bool IsCros() const { return CrosKind == kModeCros; }

    std::uint8_t windowCode = wc::Main;
    std::chrono::system_clock::time_point startTime{}; // when the main window was created
    std::string RisStatus;

    // The main window's picture: 1 a splash picture larger than the window, -1 none (a gradient is
    // drawn instead; the settings window then disables its floating-picture and gradient controls).
    int pictureState = -1;

    bool composeOpen = false;     // the compose window is open (at most one)
    bool scanBuilderOpen = false; // the scanword builder is open

    // The dictionary counters, the result of the last check and whether a check passed in this run.
    DictState dict;

    // Entries removed from the dictionary while a compose window is open, so that the document writer
    // still finds their definitions: the word padded to 16 characters, then its definition.
    std::vector<std::string> DeletedEntries;

    // The documents whose answers are drawn together, and which answers go under the crossword
    // picture now shown: empty (not asked yet), "N" (none), "Yes" (the answers list) or a document
    // FOLDER\file.
    AnswersList answers;
    std::string AnswerChoice;
    // The orientation last chosen for a scanword printout, kept for the run.
    bool scanPrintLandscape = false;
};

} // namespace vez
