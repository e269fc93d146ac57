/*
 * Window that drives a SolveSession. The nested Grid paints the puzzle from the session and turns
 * left clicks into Click calls. The answer field fits and checks its text on every user edit and
 * on Enter, while the definition box takes the arrow keys to move the selection and passes typed
 * letters on to the answer field. Open loads a document and creates the session; before that, and
 * after Clear, the handlers return early on the null session. Each answer path ends in
 * TestCompletion, which finishes the puzzle once under the finishing_ guard and closes the window,
 * whose close event clears the session and emits closed.
 */
#include "solve/ui/SolveWindow.h"

#include "compose/ComposeSession.h"
#include "platform/qt/QtText.h"
#include "render/RisDoc.h"
#include "widgets/MessageBoxDialog.h"
#include "widgets/UiColor.h"
#include "widgets/WindowPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace vez {

// The grid image: the puzzle's cells, the revealed letters and the selected word in inverted
// colours.
class SolveWindow::Grid : public QWidget {
  public:
    explicit Grid(SolveWindow& owner) : QWidget(&owner), owner_(owner) { setObjectName("imgSolve"); }

    QFont letterFont;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const Settings& s = owner_.env_.settings;
        const bool cros = owner_.Cros();
        // The background is filled before the session check so that a window without a session
        // still paints.
        p.fillRect(rect(), ToQColor(cros ? s.ColorFormPole : s.ColorFonForm));
        const SolveSession* ss = owner_.session_.get();
        if (!ss) return;
        const QColor line = ToQColor(cros ? s.ColorFormResh : s.ColorLineForm);
        const QColor fill = ToQColor(cros ? s.ColorFormFon : s.ColorFillForm);
        const QColor text = ToQColor(cros ? s.ColorFormChis : s.ColorTextForm);
        const QColor mean = ToQColor(s.ColorMeanForm);
        const int cell = owner_.cell_;
        p.setFont(letterFont);
        const QFontMetrics fm(letterFont);
        // dx and dy centre a digit-wide glyph in the cell, with dy raised by one pixel.
        const int dx = (cell - fm.horizontalAdvance(QLatin1Char('0'))) / 2;
        const int dy = (cell - fm.height()) / 2 - 1;
        const TRisDoc& doc = ss->Doc();
        for (int r = 1; r <= doc.rows; ++r)
            for (int c = 1; c <= doc.cols; ++c) {
                // Each box is one pixel wider and taller than the cell pitch, so neighbouring
                // boxes share a border line, and the inner rectangle leaves that line visible.
                const QRect box((c - 1) * cell, (r - 1) * cell, cell + 1, cell + 1);
                const QRect inside = box.adjusted(1, 1, -1, -1);
                if (ss->IsLetterCell(c, r)) {
                    // The selected word is drawn with the letter and cell colours swapped.
                    const bool lit = ss->InCurrent(c, r);
                    p.fillRect(box, line);
                    p.fillRect(inside, lit ? text : fill);
                    if (ss->IsRevealed(c, r)) {
                        p.setPen(lit ? fill : text);
                        p.drawText(box.left() + dx, box.top() + dy + fm.ascent(),
                                   ToQ(std::string(1, static_cast<char>(ss->Letter(c, r)))));
                    }
                } else if (!cros && doc.cell[c][r] != 0 && doc.cell[c][r] != '-') {
                    // Reached in scanword mode for non-letter cells that are neither 0 nor '-',
                    // which are drawn as definition cells in the meaning colour; crossword mode
                    // leaves such cells as background.
                    p.fillRect(box, line);
                    p.fillRect(inside, mean);
                }
            }
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !owner_.session_) return;
        const int cell = owner_.cell_;
        // Pixels map to 1-based cells: with a 24-pixel cell, x from 0 to 23 is column 1 and x 24
        // is column 2; points past the grid are rejected inside Click.
        const int col = static_cast<int>(e->position().x()) / cell + 1;
        const int row = static_cast<int>(e->position().y()) / cell + 1;
        if (owner_.session_->Click(col, row)) owner_.ShowSelection();
        // Focus moves to the definition box so the arrow keys then move the selection.
        owner_.memSolve_->setFocus();
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::RightButton) owner_.OpenSettings();
    }

  private:
    SolveWindow& owner_;
};

SolveWindow::SolveWindow(SolveEnv env, QWidget* parent) : QWidget(parent, Qt::Window), env_(std::move(env)) {
    setObjectName("frmSolve");
    setWindowTitle(U("Разгадать"));
    imgSolve_ = new Grid(*this);
    lblSolve_ = new QLabel(U("Ввести слово"), this);
    lblSolve_->setObjectName("lblSolve");
    editSolve_ = new QLineEdit(this);
    editSolve_->setObjectName("editSolve");
    // 16 matches FitAnswer's fallback length.
    editSolve_->setMaxLength(16);
    lblMean_ = new QLabel(U("Значение слова"), this);
    lblMean_->setObjectName("lblMean");
    memSolve_ = new QPlainTextEdit(this);
    memSolve_->setObjectName("memSolve");
    memSolve_->setReadOnly(true);
    // Room for three lines of the definition plus a margin.
    memSolve_->setFixedHeight(memSolve_->fontMetrics().height() * 3 + 12);

    auto* status = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("stbrSolve%1").arg(i + 1));
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        status->addWidget(panels_[i], 1);
    }
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(imgSolve_, 0, Qt::AlignLeft | Qt::AlignTop);
    lay->addWidget(lblSolve_);
    lay->addWidget(editSolve_);
    lay->addWidget(lblMean_);
    lay->addWidget(memSolve_);
    lay->addLayout(status);

    // Both fields are filtered so that F3, F9 and Escape work whichever of them has focus.
    editSolve_->installEventFilter(this);
    memSolve_->installEventFilter(this);
    // textEdited fires only on user edits, so the setText below does not re-enter this handler;
    // with no selected word, len is 0 and FitAnswer caps the text at 16.
    connect(editSolve_, &QLineEdit::textEdited, this, [this](const QString&) {
        const SolveSession* s = session_.get();
        const int len = s && s->Current() ? static_cast<int>(s->Letters(*s->Current()).size()) : 0;
        const QString fitted = ToQ(FitAnswer(FromQ(editSolve_->text()), len));
        if (fitted != editSolve_->text()) editSolve_->setText(fitted);
        // Only text equal to the current word produces a result; partial text simply waits.
        if (session_)
            if (auto r = session_->CheckTyped(FromQ(fitted))) AfterSolved(*r);
        TestCompletion();
    });
    connect(editSolve_, &QLineEdit::returnPressed, this, [this] { EnterAnswer(); });
}

SolveWindow::~SolveWindow() = default;

bool SolveWindow::Open(const DocPick& pick, const QString& title) {
    // The name is built as folder, backslash, file, so SolvedCaption later shows what follows the
    // folder.
    const std::string name = pick.folder + "\\" + pick.fileName;
    RisLoadResult r = LoadRisDocFile(pick.path, env_.crosKind(), name, RisPurpose::Solve);
    if (!r.doc) {
        if (r.message) env_.dialogs.ShowMsgBox(*r.message);
        // A failed load still emits closed, so the caller handles success and failure through the
        // same signal.
        Q_EMIT closed();
        return false;
    }
    session_ = std::make_unique<SolveSession>(std::move(*r.doc), Cros());
    finishing_ = false;
    setWindowTitle(title);
    // ApplySettings runs after the session exists because the cell size depends on the grid's
    // dimensions.
    ApplySettings();
    ShowSelection();
    // The total does not change while solving, so panel 3 is set only here.
    panels_[2]->setText(ToQ(session_->Panel3()));
    show();
    PlaceAtCorner(this, ScreenCorner::TopLeft);
    raise();
    activateWindow();
    editSolve_->setFocus();
    return true;
}

QWidget* SolveWindow::gridImage() const { return imgSolve_; }

QPoint SolveWindow::CellOrigin(int col, int row) const { return {(col - 1) * cell_, (row - 1) * cell_}; }

void SolveWindow::ApplySettings() {
    const Settings& s = env_.settings;
    QFont font(ToQ(s.FontFormName), s.FontFormSize);
    font.setBold(s.FontFormStyle.Bold);
    font.setItalic(s.FontFormStyle.Italic);
    for (QWidget* w : {static_cast<QWidget*>(lblSolve_), static_cast<QWidget*>(lblMean_),
                       static_cast<QWidget*>(editSolve_), static_cast<QWidget*>(memSolve_)})
        w->setFont(font);
    QPalette fields = editSolve_->palette();
    fields.setColor(QPalette::Base, ToQColor(s.ColorFormFonText));
    fields.setColor(QPalette::Text, ToQColor(s.ColorFormText));
    editSolve_->setPalette(fields);
    memSolve_->setPalette(fields);
    QPalette labels = lblSolve_->palette();
    labels.setColor(QPalette::WindowText, ToQColor(s.ColorFormLbl));
    lblSolve_->setPalette(labels);
    lblMean_->setPalette(labels);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, ToQColor(s.ColorFormFon));
    setPalette(back);

    // Cell and letter size from the screen: a 43rd of the usable height for grids over 29 cells, a
    // 32nd (with letters 1.3 times larger) for smaller ones.
    QScreen* screen = QGuiApplication::primaryScreen();
    const int frame = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Example: a usable height of 1050 gives 24-pixel cells for a 30-column grid and 32-pixel
    // cells for a 15 by 15 grid.
    const int height = (screen ? screen->geometry().height() : 600) - frame;
    QString fontName = ToQ(s.FontFormName);
    // LetterFontSize receives the target height and a function that returns the line height of a
    // given point size in the chosen font.
    int size = LetterFontSize(height / 43, [&](int pt) {
        QFont f(fontName);
        f.setPointSize(pt);
        return QFontMetrics(f).height();
    });
    const TRisDoc* doc = session_ ? &session_->Doc() : nullptr;
    const bool big = doc && (doc->cols > 29 || doc->rows > 29);
    cell_ = std::max(8, big ? height / 43 : height / 32);
    // Small grids scale the letters by 1.3 in integers, so 10 becomes 13.
    if (!big) size = size * 13 / 10;
    if (size < 8) fontName = QStringLiteral("Small Fonts");
    imgSolve_->letterFont = QFont(fontName, std::max(2, size));
    // The two extra pixels hold the right and bottom border lines of the last boxes.
    if (doc) imgSolve_->setFixedSize(doc->cols * cell_ + 2, doc->rows * cell_ + 2);
    adjustSize();
    imgSolve_->update();
}

void SolveWindow::ShowSelection() {
    if (!session_) return;
    const auto w = session_->Current();
    memSolve_->setPlainText(w ? ToQ(session_->Definition(*w)) : QString());
    // Every selection change empties the answer field, since a partial answer belongs to the
    // previous word.
    editSolve_->clear();
    panels_[0]->setText(ToQ(session_->Panel1()));
    panels_[1]->setText(ToQ(session_->Panel2()));
    imgSolve_->update();
}

void SolveWindow::EnterAnswer() {
    if (!session_) return;
    const std::string typed = FromQ(editSolve_->text());
    const AnswerResult r = session_->Check(typed);
    // Only a wrong answer shows a message and clears the field; AlreadySolved and Solved both
    // refresh through AfterSolved.
    if (r == AnswerResult::Wrong) {
        env_.dialogs.ShowMsgBox(WrongAnswerMessage(typed));
        editSolve_->clear();
    } else {
        AfterSolved(r);
    }
    TestCompletion();
}

void SolveWindow::AfterSolved(AnswerResult r) {
    panels_[1]->setText(ToQ(session_->Panel2()));
    imgSolve_->update();
    // Focus moves to the definition box after a solve so the arrow keys can reach the next word.
    if (r == AnswerResult::Solved) {
        memSolve_->clear();
        memSolve_->setFocus();
    }
}

void SolveWindow::HintWord() {
    if (!session_ || !session_->Current()) return;
    // Read before calling Hint, because Hint marks the word solved.
    const bool wasSolved = session_->IsSolved(*session_->Current());
    // setText does not fire textEdited, so the hinted letters are not checked a second time as
    // typed text.
    editSolve_->setText(ToQ(session_->Hint()));
    if (!wasSolved) AfterSolved(AnswerResult::Solved);
    TestCompletion();
}

void SolveWindow::TestCompletion() {
    if (!session_ || finishing_ || !session_->Complete()) return;
    // Set before finishing so that any further call while the rating dialog is open returns early.
    finishing_ = true;
    // repaint draws immediately, so the last revealed letters are on screen before the sound and
    // the dialog run.
    imgSolve_->repaint();
    FinishSolve(*session_, env_.player.SoundsOn(), env_.sounds, env_.dialogs);
    // Closing runs closeEvent, which clears the session and emits closed.
    close();
}

void SolveWindow::OpenSettings() {
    // With no handler set, settings are neither opened nor reapplied.
    if (!openSettings) return;
    openSettings();
    ApplySettings();
}

bool SolveWindow::eventFilter(QObject* o, QEvent* e) {
    // Only key presses that arrive while a session exists are handled here.
    if (e->type() != QEvent::KeyPress || !session_) return QWidget::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
    case Qt::Key_F3: HintWord(); return true;
    case Qt::Key_F9: OpenSettings(); return true;
    case Qt::Key_Escape: close(); return true;
    default: break;
    }
    // Arrow keys and typed letters are handled only on the definition box, so the answer field
    // keeps them for its caret.
    if (o != memSolve_) return QWidget::eventFilter(o, e);
    const bool moved = [&] {
        switch (k->key()) {
        case Qt::Key_Left: return session_->Move(true, -1);
        case Qt::Key_Right: return session_->Move(true, +1);
        case Qt::Key_Up: return session_->Move(false, -1);
        case Qt::Key_Down: return session_->Move(false, +1);
        default: return false;
        }
    }();
    if (moved) ShowSelection();
    // Arrow keys are consumed even when nothing moved, so the box does not scroll with them.
    if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)
        return true;
    // A letter typed on the definition goes into the answer at its caret.
    const QString t = k->text();
    if (t.size() == 1 && t[0].isLetter()) {
        editSolve_->insert(t);
        // Emitted by hand so the new text is fitted and checked as if it had been typed in the
        // field.
        Q_EMIT editSolve_->textEdited(editSolve_->text());
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void SolveWindow::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_F9: OpenSettings(); return;
    case Qt::Key_F3: HintWord(); return;
    default: QWidget::keyPressEvent(e);
    }
}

void SolveWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) OpenSettings();
}

void SolveWindow::closeEvent(QCloseEvent* e) {
    // Cleared before closed is emitted, so a receiver sees no session, and Clear resets finishing_
    // so the next Open can finish again.
    Clear();
    e->accept();
    Q_EMIT closed();
}

void SolveWindow::Clear() {
    session_.reset();
    finishing_ = false;
    for (QLabel* p : panels_) p->clear();
    editSolve_->clear();
    memSolve_->clear();
    imgSolve_->update();
}

} // namespace vez
