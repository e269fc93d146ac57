/*
 * Lists the pictures of a library folder in a two-column grid (name and size) and shows the
 * selected one at a scale chosen on a slider. It can also hand the picture to an external editor
 * started as a detached process. `ReadPictureList` refills `list_` and the grid with the grid's
 * signals blocked, so each caller follows it with `ShowPicture`, which decodes the selected row
 * into `natural_`. `SetScale` redraws `natural_` at the slider's percentage. Starting the editor
 * sets `stale_`, and the next `ShowPicture` after the editor process has ended reads the list
 * again. Delete and rename come from the context menu or their keys, and Enter, Space or a double
 * click emit `wordPicked` for the owner's lookup.
 */
#include "dictionary/ui/PictureLibraryWindow.h"

#include "platform/Text.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vez {

namespace {

// Restores the cursor on every way out of the scope, early returns included.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The default `startEditor`: it returns the detached process's id, or 0 when it could not be
// started.
long long StartDetached(const PictEditorCommand& cmd, const fs::path& workDir) {
    QStringList args;
    for (const std::string& a : cmd.arguments) args << QString::fromStdString(a);
    qint64 pid = 0;
    // A program and its arguments, never a command line for a shell: a picture name can hold any
    // character a file name can.
    if (!QProcess::startDetached(QString::fromStdString(cmd.program), args, QString::fromStdString(workDir.string()),
                                 &pid))
        return 0;
    return pid;
}

// Decodes a picture whose header passed the check; a null image when the decoder refuses it.
QImage DecodeChecked(const fs::path& file) {
    // A failed read gives a null image, the same result as a refused decode.
    const auto bytes = ReadFileBytes(file, kMaxPictureBytes);
    if (!bytes) return {};
    QByteArray data(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The format is fixed to JPEG rather than guessed from the bytes.
    QImageReader reader(&buffer, "jpeg");
    // The size comes from the header, so oversized dimensions are refused before any pixels are
    // decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictSide || size.height() > kMaxPictSide) return {};
    return reader.read();
}

} // namespace

PictureLibraryWindow::PictureLibraryWindow(fs::path home, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), home_(std::move(home)), dialogs_(dialogs) {
    setObjectName(QStringLiteral("frmPict"));
    // A public member, so tests can swap the launcher before any edit.
    startEditor = StartDetached;

    sgPict_ = new QTableWidget(0, 2, this);
    sgPict_->setObjectName(QStringLiteral("sgPict"));
    sgPict_->verticalHeader()->hide();
    sgPict_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgPict_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgPict_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgPict_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Widths are counted in digit widths: 17 for the name and 8 for the size. The fixed total (25
    // digits, 20 pixels and the scroll bar) keeps the grid from growing with the window, so all
    // extra width goes to the picture.
    const int digit = sgPict_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    sgPict_->setColumnWidth(0, 17 * digit);
    sgPict_->setColumnWidth(1, 8 * digit);
    sgPict_->horizontalHeader()->setStretchLastSection(true);
    sgPict_->setFixedWidth(25 * digit + 20 + sgPict_->verticalScrollBar()->sizeHint().width());
    sgPict_->setMinimumHeight(10 * sgPict_->verticalHeader()->defaultSectionSize() +
                              sgPict_->horizontalHeader()->sizeHint().height());
    sgPict_->installEventFilter(this);

    pnlTool1_ = new QWidget(this);
    pnlTool1_->setObjectName(QStringLiteral("pnlTool1"));
    lblSWxH_ = new QLabel(pnlTool1_);
    lblSWxH_->setObjectName(QStringLiteral("lblSWxH"));
    // Wide enough for the damaged-picture text plus one digit, so the toolbar does not shift when
    // that text appears.
    lblSWxH_->setMinimumWidth(lblSWxH_->fontMetrics().horizontalAdvance(U("Картинка повреждена")) + digit);
    trkbSize_ = new QSlider(Qt::Horizontal, pnlTool1_);
    trkbSize_->setObjectName(QStringLiteral("trkbSize"));
    trkbSize_->setRange(kMinPictScale, kMaxPictScale);
    trkbSize_->setPageStep(kPictScaleStep);
    trkbSize_->setValue(100);
    trkbSize_->setMinimumWidth(200);
    lblSize_ = new QLabel(QStringLiteral("100%"), pnlTool1_);
    lblSize_->setObjectName(QStringLiteral("lblSize"));
    lblSize_->setMinimumWidth(5 * digit);
    spdbtnEdit_ = new QToolButton(pnlTool1_);
    spdbtnEdit_->setObjectName(QStringLiteral("spdbtnEdit"));
    spdbtnEdit_->setText(U("Редактировать"));
    spdbtnEdit_->setToolTip(U("Открыть картинку в редакторе"));
    spdbtnEdit_->setFocusPolicy(Qt::NoFocus);
    auto* tools = new QHBoxLayout(pnlTool1_);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addWidget(lblSWxH_);
    tools->addWidget(trkbSize_, 1);
    tools->addWidget(lblSize_);
    tools->addWidget(spdbtnEdit_);

    // The label has no size of its own in the scroll area, because `setWidgetResizable(false)`
    // follows. `SetScale` sizes it to the picture, and the scroll bars appear when the picture is
    // larger than the view.
    imgPict_ = new QLabel;
    imgPict_->setObjectName(QStringLiteral("imgPict"));
    imgPict_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(imgPict_);
    scroll_->setWidgetResizable(false);
    scroll_->setFrameShape(QFrame::NoFrame);

    pmPict_ = new QMenu(this);
    pmPict_->setObjectName(QStringLiteral("pmPict"));
    auto* del = pmPict_->addAction(U("&Удалить"));
    del->setObjectName(QStringLiteral("pmDelPict"));
    del->setShortcut(QKeySequence(Qt::Key_Delete));
    auto* ren = pmPict_->addAction(U("&Переименовать"));
    ren->setObjectName(QStringLiteral("pmRenamePict"));
    ren->setShortcut(QKeySequence(Qt::Key_F6));
    // The widget context limits Delete and F6 to when the grid has the focus.
    for (QAction* a : {del, ren}) {
        a->setShortcutContext(Qt::WidgetShortcut);
        sgPict_->addAction(a);
    }

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(pnlTool1_);
    right->addWidget(scroll_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(sgPict_);
    layout->addLayout(right, 1);

    connect(del, &QAction::triggered, this, &PictureLibraryWindow::DeletePicture);
    connect(ren, &QAction::triggered, this, &PictureLibraryWindow::RenamePicture);
    connect(sgPict_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmPict_->popup(sgPict_->viewport()->mapToGlobal(p)); });
    // This signal also fires when the column changes within the same row; the row check avoids
    // reloading the same picture then.
    connect(sgPict_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous) ShowPicture();
    });
    // A click on the row already selected changes no cell, so only this handler can reread a stale
    // list after the editor has closed.
    connect(sgPict_, &QTableWidget::cellClicked, this, [this] {
        if (stale_) ShowPicture();
    });
    // A double click is treated like Enter in the event filter: it names the row for lookup and
    // keeps the focus here.
    connect(sgPict_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row < 0 || row >= static_cast<int>(list_.entries.size())) return;
        Q_EMIT wordPicked(ToQ(list_.entries[static_cast<std::size_t>(row)].name));
        activateWindow();
        sgPict_->setFocus();
    });
    connect(trkbSize_, &QSlider::valueChanged, this, &PictureLibraryWindow::SetScale);
    connect(spdbtnEdit_, &QToolButton::clicked, this, &PictureLibraryWindow::EditPicture);

    ReadPictureList();
    ShowPicture();
    resize(sgPict_->width() + 480, 420);
}

const PictEntry* PictureLibraryWindow::Selected() const {
    const int row = sgPict_->currentRow();
    if (row < 0 || row >= static_cast<int>(list_.entries.size())) return nullptr;
    return &list_.entries[static_cast<std::size_t>(row)];
}

bool PictureLibraryWindow::EditorRunning() const { return ProcessRunning(editorPid_); }

void PictureLibraryWindow::ReadPictureList() {
    WaitCursor wait;
    scroll_->hide();
    // The current row is remembered before `list_` is replaced, and no row counts as 0.
    const int row = std::max(0, sgPict_->currentRow());
    list_ = vez::ReadPictureList(home_);
    // The list now reflects the folder, so it is no longer stale.
    stale_ = false;
    // With signals blocked, refilling and selecting do not trigger `ShowPicture`; callers run it
    // themselves afterwards.
    const QSignalBlocker block(sgPict_);
    sgPict_->setRowCount(static_cast<int>(list_.entries.size()));
    // The header is reset to its form for a list read fresh from disk (false), undoing
    // `EditPicture`'s header.
    sgPict_->setHorizontalHeaderLabels({U("Картинка"), ToQ(PictSizeHeader(false))});
    for (std::size_t i = 0; i < list_.entries.size(); ++i) {
        const PictEntry& e = list_.entries[i];
        auto* name = new QTableWidgetItem(ToQ(e.name));
        auto* bytes = new QTableWidgetItem(ToQ(PictSizeText(e.bytes)));
        bytes->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Damaged pictures stay listed and selectable, greyed, with the reason in a tooltip.
        if (e.damaged)
            for (auto* it : {name, bytes}) {
                it->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
                it->setToolTip(U("Картинка повреждена: ") + QString::fromStdString(e.reason));
            }
        sgPict_->setItem(static_cast<int>(i), 0, name);
        sgPict_->setItem(static_cast<int>(i), 1, bytes);
    }
    if (!list_.entries.empty())
        sgPict_->setCurrentCell(std::min(row, static_cast<int>(list_.entries.size()) - 1), 0);
    setWindowTitle(ToQ(PictWindowCaption(list_)));
    scroll_->show();
}

void PictureLibraryWindow::ShowPicture() {
    // The editor has gone since a picture was handed to it: the file may have changed.
    if (stale_ && !EditorRunning()) ReadPictureList();
    // Everything is cleared first, so each early return leaves an empty picture area.
    natural_ = QImage();
    imgPict_->clear();
    imgPict_->resize(0, 0);
    lblSWxH_->clear();
    const PictEntry* e = Selected();
    if (!e) return;
    // The picture of a name is always <name>.jpg, whichever file gave the row.
    const fs::path file = list_.folder / NameToPath(e->name + ".jpg");
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        MsgBoxRequest msg = MissingPictureMessage(e->name);
        // The message box is placed at the top-left corner of the picture area.
        const QPoint at = scroll_->mapToGlobal(QPoint(0, 0));
        msg.left = at.x();
        msg.top = at.y();
        dialogs_.ShowMsgBox(msg);
        return;
    }
    // The header check comes first; only pictures that pass it are decoded.
    const PictEntry shown = InspectPicture(file);
    if (!shown.damaged) natural_ = DecodeChecked(file);
    if (natural_.isNull()) {
        lblSWxH_->setText(U("Картинка повреждена"));
        return;
    }
    // The slider is reset to 100 without its signal, so `SetScale` runs exactly once, directly.
    const QSignalBlocker block(trkbSize_);
    trkbSize_->setValue(100);
    SetScale(100);
}

void PictureLibraryWindow::SetScale(int percent) {
    lblSize_->setText(QString::number(percent) + QLatin1Char('%'));
    // Called from the slider and directly; the slider is moved only when it differs, with its
    // signal blocked so this does not recurse.
    if (trkbSize_->value() != percent) {
        const QSignalBlocker block(trkbSize_);
        trkbSize_->setValue(percent);
    }
    // With no picture, only the percentage label changes.
    if (natural_.isNull()) return;
    const PictSize s = ScaledPictSize({natural_.width(), natural_.height()}, percent);
    lblSWxH_->setText(ToQ(PictSizeLabel(s)));
    // At 100 the loaded image is used as it is. Otherwise each side is at least 1 pixel, since
    // scaling to zero would give a null image.
    const QImage img = percent == 100 ? natural_
                                      : natural_.scaled(std::max(1, s.width), std::max(1, s.height),
                                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    imgPict_->setPixmap(QPixmap::fromImage(img));
    imgPict_->resize(s.width, s.height);
}

void PictureLibraryWindow::EditPicture() {
    const PictEntry* e = Selected();
    if (!e) return;
    // Only one editor is tracked, through `editorPid_`, so a second edit waits until that process
    // ends.
    if (EditorRunning()) {
        dialogs_.ShowMsgBox(EditorBusyMessage());
        return;
    }
    const PictEditorCommand cmd =
        MakePictEditorCommand(editorSetting ? editorSetting() : std::string(), list_.folder / NameToPath(e->name + ".jpg"));
    if (FindProgram(cmd.program).empty()) {
        dialogs_.ShowMsgBox(EditorMissingMessage(cmd.program));
        return;
    }
    // With no launcher set, the pid is 0, reported as a failed start.
    const long long pid = startEditor ? startEditor(cmd, list_.folder) : 0;
    if (pid <= 0) {
        dialogs_.ShowMsgBox(EditorFailedMessage(cmd.program));
        return;
    }
    // From here the list counts as stale, and the size column's header shows its other form
    // (`PictSizeHeader(true)`) until the next read.
    editorPid_ = pid;
    stale_ = true;
    sgPict_->setHorizontalHeaderItem(1, new QTableWidgetItem(ToQ(PictSizeHeader(true))));
}

void PictureLibraryWindow::DeletePicture() {
    const PictEntry* e = Selected();
    if (!e) return;
    // Only a completed delete rereads the list; any other outcome leaves the view unchanged.
    if (AskDeletePicture(home_, list_, e->name, dialogs_) != PictOutcome::Done) return;
    ReadPictureList();
    ShowPicture();
}

void PictureLibraryWindow::RenamePicture() {
    const PictEntry* e = Selected();
    if (!e) return;
    // Receives the new name, used below to find the renamed row.
    std::string taken;
    if (AskRenamePicture(home_, list_, e->name, dialogs_, &taken) != PictOutcome::Done) return;
    ReadPictureList();
    // The renamed picture stays selected under its new name.
    for (std::size_t i = 0; i < list_.entries.size(); ++i)
        if (list_.entries[i].name == taken) {
            const QSignalBlocker block(sgPict_);
            sgPict_->setCurrentCell(static_cast<int>(i), 0);
            break;
        }
    ShowPicture();
}

bool PictureLibraryWindow::eventFilter(QObject* o, QEvent* e) {
    if (o == sgPict_ && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // The menu's keys, also when its shortcuts are not dispatched (the window not yet active).
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            DeletePicture();
            return true;
        }
        if (k->key() == Qt::Key_F6 && k->modifiers() == Qt::NoModifier) {
            RenamePicture();
            return true;
        }
        // Enter and Space are consumed even with nothing selected, so the grid never acts on them
        // itself.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space) {
            if (const PictEntry* s = Selected()) {
                Q_EMIT wordPicked(ToQ(s->name));
                // The lookup runs in the dictionary window; the library keeps the focus.
                activateWindow();
                sgPict_->setFocus();
            }
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void PictureLibraryWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void PictureLibraryWindow::closeEvent(QCloseEvent* e) {
    // An editor still open keeps running (closing it could drop the user's unsaved drawing); the
    // list is read again, as the picture may already have been saved.
    if (EditorRunning()) ReadPictureList();
    QWidget::closeEvent(e);
    Q_EMIT closed();
}

} // namespace vez
