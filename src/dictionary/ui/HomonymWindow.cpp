/*
 * Shows one list in two modes that share the `waiting_` flag. In grouping mode the start button
 * runs `RunRegroup`, and each progress line it reports is appended to the list. In waiting mode,
 * entered through `ShowWaiting`, the start panel is hidden and the list holds words. A double
 * click emits `wordPicked`, Delete removes the word from disk and from the list, and a right click
 * closes the window. Every close passes through `closeEvent`, which puts the window back into
 * grouping mode, so `ShowWaiting` must be called again each time the waiting list is wanted.
 */
#include "dictionary/ui/HomonymWindow.h"

#include "dictionary/DictLookup.h"
#include "dictionary/DictRegroup.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vez {

HomonymWindow::HomonymWindow(fs::path home, Dialogs& dialogs) : home_(std::move(home)), dialogs_(dialogs) {
    setObjectName("frmSortDict");
    setWindowTitle(U("Группировка омонимов"));
    lstDict_ = new QListWidget(this);
    lstDict_->setObjectName("lstDict");
    lstDict_->installEventFilter(this);
    pnlStart_ = new QWidget(this);
    lblDict_ = new QLabel(U("Ход перезаписи"), pnlStart_);
    lblDict_->setObjectName("lblDict");
    sbtnDict_ = new QPushButton(U("На&чать"), pnlStart_);
    sbtnDict_->setObjectName("sbtnDict");
    auto* pl = new QHBoxLayout(pnlStart_);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(lblDict_);
    pl->addStretch();
    pl->addWidget(sbtnDict_);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(pnlStart_);
    lay->addWidget(lstDict_);
    connect(sbtnDict_, &QPushButton::clicked, this, &HomonymWindow::Start);
    connect(lstDict_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        // Only in waiting mode: in grouping mode the rows are progress text, not words.
        if (waiting_) Q_EMIT wordPicked(it->text().trimmed());
    });
    resize(320, 420);
}

void HomonymWindow::ShowGrouping() {
    waiting_ = false;
    lstDict_->clear();
    setWindowTitle(U("Группировка омонимов"));
    pnlStart_->show();
}

void HomonymWindow::ShowWaiting(const std::vector<std::string>& words, const std::string& select) {
    waiting_ = true;
    lstDict_->clear();
    setWindowTitle(U("Слова без значений"));
    pnlStart_->hide();
    // The last row equal to `select` wins, and no match leaves row 0: for words {a, b, a} with
    // select "a", `chosen` ends at 2.
    int chosen = 0;
    for (const auto& w : words) {
        if (w == select) chosen = lstDict_->count();
        lstDict_->addItem(ToQ(w));
    }
    // An empty list is left with no current row.
    if (lstDict_->count() > 0) lstDict_->setCurrentRow(chosen);
    // A minimized window is restored before `raise`, which alone would not bring it back.
    if (isMinimized()) showNormal();
    show();
    raise();
}

void HomonymWindow::Start() {
    // Start is public and can be reached apart from the hidden button, so the rewrite is refused
    // while the waiting list is shown.
    if (waiting_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lstDict_->clear();
    // Excluding user input from `processEvents` repaints the list without letting a second click
    // start a nested rewrite.
    const RegroupResult r = RunRegroup(home_, dialogs_, [this](const std::string& line) {
        lstDict_->addItem(ToQ(line));
        lstDict_->scrollToBottom();
        // The window stays responsive between files.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QApplication::restoreOverrideCursor();
    // An unfinished rewrite leaves the window open with its progress lines.
    if (!r.completed) return;
    // With no `afterRegroup` set, the window closes at once.
    if (afterRegroup && !afterRegroup(r.distinct)) return;
    close();
}

void HomonymWindow::DeleteWaiting() {
    const int row = lstDict_->currentRow();
    if (row < 0) return;
    const std::string word = FromQ(lstDict_->item(row)->text());
    // When the word cannot be removed from the file, the list stays as it is.
    if (!RemoveWaitingWord(home_, word)) return;
    // Every row with the same text goes, walking backwards so the indices still to visit stay
    // valid.
    for (int i = lstDict_->count() - 1; i >= 0; --i)
        if (FromQ(lstDict_->item(i)->text()) == word) delete lstDict_->takeItem(i);
    if (lstDict_->count() == 0) {
        close();
        return;
    }
    // The row above the deleted one is chosen, clamped: rows {x, y, x} with row 2 deleted leave
    // {y}, and min(1, 0) = 0 selects it.
    lstDict_->setCurrentRow(std::max(0, std::min(row - 1, lstDict_->count() - 1)));
}

bool HomonymWindow::eventFilter(QObject* o, QEvent* e) {
    if (o == lstDict_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (waiting_ && k->key() == Qt::Key_Delete) {
            DeleteWaiting();
            return true;
        }
    }
    if (o == lstDict_ && e->type() == QEvent::ContextMenu && waiting_) {
        close();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void HomonymWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Ctrl+Tab is taken here and passed to the owner as `switchFocus`, not used to move focus
    // inside this window.
    if (e->key() == Qt::Key_Tab && (e->modifiers() & Qt::ControlModifier)) {
        Q_EMIT switchFocus();
        return;
    }
    QWidget::keyPressEvent(e);
}

void HomonymWindow::closeEvent(QCloseEvent* e) {
    // Closing empties the list and brings back the grouping panel for the next opening.
    ShowGrouping();
    QWidget::closeEvent(e);
}

} // namespace vez
