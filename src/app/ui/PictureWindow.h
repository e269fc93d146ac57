// The picture window: one crossword or answers picture at a time, laid out for the window's width,
// moved vertically with the keys, the wheel and the mouse, and written to its picture file in the
// program folder. In print mode it prints the picture and shows only "Данные отправлены на печать."
// until a key or a click closes it.
#pragma once

#include "app/PictureSession.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;

namespace vez {

class PrintService;

class PictureWindow : public QWidget {
    Q_OBJECT
  public:
    PictureWindow(AppState& state, Dialogs& dialogs, PictureSession& session, PrintService& printer,
                  QWidget* parent = nullptr);

    // Shows the window for the request (the window code is already 81 … 84 or 91 … 94). `main` is
    // the main window, whose place the print mode takes.
    void Open(const PictureRequest& req, QWidget* main);
    // Builds the shown picture again (after a width change or the settings).
    void Rebuild();

    const QImage& Image() const { return image_; }
    int Offset() const { return offset_; }
    bool PrintMessageShown() const;
    // The settings window of the mode (F9, right button); the picture is built again afterwards.
    std::function<void()> openSettings;

  Q_SIGNALS:
    void closed();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    class View;
    friend class View;

    void Move(PictureMove move);
    void SetOffset(int offset);
    int LineHeight() const;
    void PrintNow();
    void ChooseVectorFont();
    void FitWidthRatio();

    AppState& state_;
    Dialogs& dialogs_;
    PictureSession& session_;
    PrintService& printer_;
    PictureRequest req_;
    QImage image_;
    int offset_ = 0;
    int builtWidth_ = 0;
    bool fitting_ = false;
    View* imgRis_;
    QLabel* lblPrint_;
};

} // namespace vez
