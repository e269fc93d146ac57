/*
 * Shows PuzzlePicker's folders and documents in two lists and turns clicks, keys and buttons into
 * calls on it, reading its state back after each change. Pick opens the picker, sets the buttons
 * for its mode and runs the dialog modally. TryPick is the only place result_ is set, and it
 * accepts only when the picker returns a document. The filling_ flag marks refills of the lists so
 * that their row signals do not reach the picker. In collecting mode, clicks and Space toggle
 * answers instead of picking, and AnswersListWindow is redrawn after each toggle and kept beside
 * the dialog's frame.
 */
#include "app/ui/PuzzlePickerDialog.h"

#include "platform/qt/QtText.h"

#include <QFontDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vez {

// A Qt::Tool child of the picker, so it floats beside it as a small tool window rather than inside
// its layout.
AnswersListWindow::AnswersListWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frmEdit"));
    setWindowTitle(U("Список ответов"));
    lstAnswer_ = new QListWidget(this);
    lstAnswer_->setObjectName(QStringLiteral("lstAnswer"));
    // The rows only display the list; toggling happens in the picker's document list, so selection
    // here is switched off.
    lstAnswer_->setSelectionMode(QAbstractItemView::NoSelection);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(lstAnswer_);
    resize(200, 300);
}

// Always rebuilds all kMaxAnswers rows, numbered from 1. Rows without an entry keep just the
// number, and entries past kMaxAnswers are not shown. For example, two entries give "1. a", "2.
// b", "3." and so on.
void AnswersListWindow::Show(const AnswersList& list) {
    lstAnswer_->clear();
    for (int i = 0; i < kMaxAnswers; ++i) {
        QString row = QString::number(i + 1) + QLatin1Char('.');
        if (i < static_cast<int>(list.entries.size())) row += QLatin1Char(' ') + ToQ(list.entries[i]);
        lstAnswer_->addItem(row);
    }
}

PuzzlePickerDialog::PuzzlePickerDialog(PuzzlePicker& picker, QWidget* parent)
    : QDialog(parent), picker_(picker) {
    setObjectName(QStringLiteral("frmNum"));
    setMinimumSize(400, 320);
    setMaximumSize(600, 480);

    lblName_ = new QLabel(U("Папка"), this);
    lblNumber_ = new QLabel(U("Файл"), this);
    lstbxName_ = new QListWidget(this);
    lstbxName_->setObjectName(QStringLiteral("lstbxName"));
    lstbxNumber_ = new QListWidget(this);
    lstbxNumber_->setObjectName(QStringLiteral("lstbxNumber"));
    lblName_->setBuddy(lstbxName_);
    lblNumber_->setBuddy(lstbxNumber_);

    btnOk_ = new QPushButton(U("О&К"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnCancel_ = new QPushButton(U("&Отмена"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    btnClear_ = new QPushButton(U("О&чистить"), this);
    btnClear_->setObjectName(QStringLiteral("btnClear"));
    // The Clear button and the print group start hidden; Pick shows them only when the picker's
    // mode asks for them.
    btnClear_->hide();
    btnFont_ = new QPushButton(U("&Шрифт"), this);
    btnFont_->setObjectName(QStringLiteral("btnFont"));
    // No button becomes the default when focused, so Enter reaches TryPick through keyPressEvent
    // and the event filter rather than clicking whichever button has focus.
    for (QPushButton* b : {btnOk_, btnCancel_, btnClear_, btnFont_})
        b->setAutoDefault(false);

    gbPrint_ = new QGroupBox(U("Печать"), this);
    gbPrint_->setObjectName(QStringLiteral("gbPrint"));
    rbtnAlbum_ = new QRadioButton(U("Альбом"), gbPrint_);
    rbtnAlbum_->setObjectName(QStringLiteral("rbtnAlbum"));
    rbtnPortret_ = new QRadioButton(U("Портрет"), gbPrint_);
    rbtnPortret_->setObjectName(QStringLiteral("rbtnPortret"));
    auto* printLayout = new QHBoxLayout(gbPrint_);
    printLayout->addWidget(rbtnAlbum_);
    printLayout->addWidget(rbtnPortret_);
    gbPrint_->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(lblName_);
    left->addWidget(lstbxName_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(lblNumber_);
    right->addWidget(lstbxNumber_, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(gbPrint_);
    buttons->addWidget(btnFont_);
    buttons->addStretch(1);
    buttons->addWidget(btnClear_);
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(lists, 1);
    main->addLayout(buttons);

    frmEdit_ = new AnswersListWindow(this);

    // Clearing and refilling a list emits currentRowChanged, with -1 after clear(); filling_ keeps
    // these transient rows away from the picker. A real folder change selects the folder in the
    // picker and then refills the document list from it.
    connect(lstbxName_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_ || row < 0) return;
        picker_.SelectFolder(row);
        FillDocs();
    });
    connect(lstbxNumber_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_) picker_.SelectDoc(row);
    });
    // In collecting mode a single click toggles the clicked row; in picking mode a double click
    // picks.
    connect(lstbxNumber_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (picker_.Collecting()) ToggleAnswer(lstbxNumber_->row(item));
    });
    connect(lstbxNumber_, &QListWidget::itemDoubleClicked, this, [this] {
        if (!picker_.Collecting()) TryPick();
    });
    connect(btnOk_, &QPushButton::clicked, this, &PuzzlePickerDialog::TryPick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Clearing empties the picker's answers, redraws the answers window and moves back to the
    // first document.
    connect(btnClear_, &QPushButton::clicked, this, [this] {
        picker_.ClearAnswers();
        frmEdit_->Show(picker_.Answers());
        if (lstbxNumber_->count() > 0) lstbxNumber_->setCurrentRow(0);
    });
    // The chosen font applies only to the two lists; it is not stored anywhere.
    connect(btnFont_, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, lstbxNumber_->font(), this);
        if (!ok) return;
        lstbxName_->setFont(f);
        lstbxNumber_->setFont(f);
    });
    connect(rbtnAlbum_, &QRadioButton::clicked, this, [this] { picker_.SetLandscape(true); });
    connect(rbtnPortret_, &QRadioButton::clicked, this, [this] { picker_.SetLandscape(false); });
    // Both lists get the filter so that Enter and Space are handled before the list widgets react
    // to them.
    lstbxNumber_->installEventFilter(this);
    lstbxName_->installEventFilter(this);
    resize(400, 320);
}

PuzzlePickerDialog::~PuzzlePickerDialog() = default;

std::optional<DocPick> PuzzlePickerDialog::Pick(const QString& title) {
    setWindowTitle(title);
    // Cleared so that a pick from an earlier call cannot be returned when this one is cancelled.
    result_.reset();
    // The picker is opened first; Collecting, PrintGroupVisible, OrientationEnabled and Landscape
    // are read only after it.
    picker_.Open();
    const bool collecting = picker_.Collecting();
    btnClear_->setVisible(collecting);
    btnCancel_->setVisible(!collecting);
    gbPrint_->setVisible(picker_.PrintGroupVisible());
    rbtnAlbum_->setEnabled(picker_.OrientationEnabled());
    rbtnPortret_->setEnabled(picker_.OrientationEnabled());
    (picker_.Landscape() ? rbtnAlbum_ : rbtnPortret_)->setChecked(true);
    FillFolders();
    lstbxName_->setFocus();
    if (collecting) {
        // The picker is shown first so that the list can be placed beside its frame.
        frmEdit_->Show(picker_.Answers());
        setWindowModality(Qt::ApplicationModal);
        show();
        PlaceAnswersWindow();
        frmEdit_->show();
    }
    // Returns once TryPick accepts or the dialog is rejected; result_ holds the pick only in the
    // first case.
    exec();
    return result_;
}

void PuzzlePickerDialog::FillFolders() {
    filling_ = true;
    lstbxName_->clear();
    for (const auto& f : picker_.Folders())
        lstbxName_->addItem(ToQ(f.name));
    // Setting the row inside the filling_ guard does not call SelectFolder; the picker's own index
    // is only shown.
    lstbxName_->setCurrentRow(picker_.FolderIndex());
    filling_ = false;
    FillDocs();
}

void PuzzlePickerDialog::FillDocs() {
    filling_ = true;
    lstbxNumber_->clear();
    for (const auto& d : picker_.Docs())
        lstbxNumber_->addItem(ToQ(d.name));
    lstbxNumber_->setCurrentRow(picker_.DocIndex());
    filling_ = false;
}

void PuzzlePickerDialog::TryPick() {
    // Passes the list's current row to the picker before asking it. If Pick returns nothing, the
    // dialog stays open.
    if (lstbxNumber_->currentRow() >= 0) picker_.SelectDoc(lstbxNumber_->currentRow());
    result_ = picker_.Pick();
    if (result_) accept();
}

void PuzzlePickerDialog::ToggleAnswer(int row) {
    picker_.ToggleAnswer(row);
    frmEdit_->Show(picker_.Answers());
}

void PuzzlePickerDialog::PlaceAnswersWindow() {
    const QRect me = frameGeometry();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect();
    const int w = frmEdit_->frameGeometry().width();
    // Left of the dialog when the answers window fits there, otherwise right of it. For example,
    // with the dialog's left edge at 100, a window 200 wide and the screen area starting at 0, 100
    // - 200 < 0, so it goes to me.right() + 1.
    const int x = me.left() - w >= area.left() ? me.left() - w : me.right() + 1;
    frmEdit_->move(x, me.top());
}

bool PuzzlePickerDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter in either list picks, whatever the mode.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            TryPick();
            return true;
        }
        // Space in the document list is always consumed: it toggles while collecting, and
        // otherwise picks only when the answers window is hidden. Space in the folder list passes
        // through.
        if (watched == lstbxNumber_ && k->key() == Qt::Key_Space) {
            if (picker_.Collecting())
                ToggleAnswer(lstbxNumber_->currentRow());
            else if (!frmEdit_->isVisible())
                TryPick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PuzzlePickerDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        TryPick();
        return;
    }
    QDialog::keyPressEvent(e); // Esc rejects
}

void PuzzlePickerDialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The folder list takes 153/400 of the dialog's width: 153 pixels at the minimum width of 400,
    // and 229 at the maximum of 600.
    lstbxName_->setFixedWidth(width() * 153 / 400);
    if (frmEdit_->isVisible()) PlaceAnswersWindow();
}

// Every way out (OK, Cancel, Esc, closing) passes through done, so the collecting layout and the
// answers window are always undone here.
void PuzzlePickerDialog::done(int r) {
    btnClear_->hide();
    btnCancel_->show();
    frmEdit_->hide();
    QDialog::done(r);
}

} // namespace vez
