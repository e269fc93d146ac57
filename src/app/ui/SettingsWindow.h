// The crossword settings window (frmSet) and the scanword settings window (frmSetScan): the keys of
// the settings file a user sets, on pages by what they affect. Opened modally by "Параметры" and F9.
#pragma once

#include "app/ui/SettingsPages.h"

class QLabel;

namespace vez {

// Window codes of the crossword settings pages (help opens at the page shown).
namespace wc {
inline constexpr std::uint8_t SetGeneral = 110;
inline constexpr std::uint8_t SetPicture = 120;
inline constexpr std::uint8_t SetPrint = 130;
inline constexpr std::uint8_t SetHeader = 140;
inline constexpr std::uint8_t SetWindows = 150;
inline constexpr std::uint8_t SetAnswers = 160; // the same code the picker reads as "collecting answers"
} // namespace wc

class SettingsWindow : public SettingsPages {
    Q_OBJECT
  public:
    SettingsWindow(AppState& state, Dialogs& dialogs, QWidget* parent = nullptr);
    // The picker collecting the answers list (window code 160); the program sets it.
    void SetAnswersPicker(std::function<void()> pick) { pickAnswers_ = std::move(pick); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AskHutch(bool print);
    void AskTextAfter();
    void ShowState();

    QLabel* lblHutchRis_ = nullptr;
    QLabel* lblHutchPrint_ = nullptr;
    QLabel* hutchRisValue_ = nullptr;
    QLabel* hutchPrintValue_ = nullptr;
    QLabel* textAfterValue_ = nullptr;
    QLabel* answersCount_ = nullptr;
    std::function<void()> pickAnswers_;
};

class ScanSettingsWindow : public SettingsPages {
    Q_OBJECT
  public:
    ScanSettingsWindow(AppState& state, Dialogs& dialogs, QWidget* parent = nullptr);
};

} // namespace vez
