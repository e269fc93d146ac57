/*
 * The Qt side of a puzzle rework: a grid picture, a repeats table, a scanword definition preview
 * and the window that holds them, all reading one Rework core. The three pictures get the core as
 * a const reference and only draw it. The window turns clicks, keys and field edits into core
 * calls (Select, ApplyWord, ApplyDefinition, Suggest, Save and so on), then reloads the list row,
 * the fields, the status panels and the pictures from what the core now holds. The flag filling_
 * marks changes the window makes itself, so that their change signals do not select again or clean
 * up the fields. Open must run before the window is used; closeEvent drops the document and resets
 * every part so the next Open starts empty.
 */
#include "rework/ui/ReworkWindow.h"

#include "platform/Text.h"
#include "platform/qt/PainterCanvas.h"
#include "platform/qt/QtText.h"
#include "render/ScanPicture.h"
#include "widgets/UiColor.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vez {
namespace {

// A cell that belongs to a word: '*' (drawn as a framed white cell with no letter), a code at or
// above 0xE0, or 0xB8; every other code is drawn as background.
bool IsLetterCode(unsigned char c) { return c == '*' || c >= 0xE0 || c == 0xB8; }

// The main Return key and the keypad Enter both count.
bool IsEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

// ---- Grid ----

ReworkGrid::ReworkGrid(const Rework& rework, const Settings& settings, QWidget* parent)
    : QWidget(parent), rework_(rework), settings_(settings) {
    setObjectName(QStringLiteral("imgRemake"));
}

void ReworkGrid::Fit() {
    // The cell side is 640 divided by the larger grid side, kept within 12..32 pixels: a 15 x 15
    // grid gives 42, cut to 32; a 60-wide grid gives 10, raised to 12. The 1 in the max keeps a 0
    // x 0 grid (no document) from dividing by zero.
    const int side = std::max({1, rework_.Cols(), rework_.Rows()});
    cell_ = std::clamp(640 / side, 12, 32);
    // One extra pixel each way keeps the closing right and bottom grid lines inside the widget;
    // with no document the widget is one cell.
    setFixedSize(std::max(1, rework_.Cols()) * cell_ + 1, std::max(1, rework_.Rows()) * cell_ + 1);
    update();
}

void ReworkGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(settings_.ColorRemakePole));
    if (!rework_.IsOpen()) return;
    // The current word's cells are found by a search of this list per cell, and drawn inverted:
    // white letters on the current colour.
    std::vector<std::pair<int, int>> current = rework_.CellsOf(rework_.Current());
    auto isCurrent = [&](int c, int r) { return std::find(current.begin(), current.end(), std::pair(c, r)) != current.end(); };
    QFont letters(ToQ(settings_.FontFormName));
    letters.setPixelSize(std::max(8, cell_ * 3 / 5));
    QFont numbers(letters);
    numbers.setPixelSize(std::max(6, cell_ / 3));
    const QColor line = ToQColor(settings_.ColorRemakeLine), cur = ToQColor(settings_.ColorRemakeCur);
    // Grid cells are numbered from 1, so cell (c, r) starts at pixel ((c - 1) * cell_, (r - 1) *
    // cell_).
    for (int r = 1; r <= rework_.Rows(); ++r)
        for (int c = 1; c <= rework_.Cols(); ++c) {
            const unsigned char code = rework_.Cell(c, r);
            const QRect box((c - 1) * cell_, (r - 1) * cell_, cell_, cell_);
            if (!IsLetterCode(code)) {
                // Black squares and outside cells keep the field colour; a scanword's definition cells
                // are marked.
                if (!rework_.IsCros() && code != '-' && code != ' ') p.fillRect(box, ToQColor(settings_.ColorRemakeFonNum));
                continue;
            }
            const bool inverted = isCurrent(c, r);
            p.fillRect(box, inverted ? cur : QColor(Qt::white));
            p.setPen(line);
            p.drawRect(box);
            // A '*' cell gets only its fill and frame.
            if (code != '*') {
                p.setFont(letters);
                p.setPen(inverted ? QColor(Qt::white) : QColor(Qt::black));
                p.drawText(box, Qt::AlignCenter, ToQ(std::string(1, static_cast<char>(code))));
            }
        }
    if (!rework_.IsCros()) return;
    // Numbers in the first cell of each word, as the puzzle prints them.
    p.setFont(numbers);
    // Slots come in number order, so skipping a repeat of the last number draws each number once,
    // at the start cell of the first slot that has it.
    int last = 0;
    for (const ReworkSlot& s : rework_.Slots()) {
        if (s.number == last) continue;
        last = s.number;
        const QString text = QString::number(s.number);
        // The box is the text width plus 2 wide and sits one pixel inside the cell, clear of the
        // grid line.
        const QRect box((s.col - 1) * cell_ + 1, (s.row - 1) * cell_ + 1, p.fontMetrics().horizontalAdvance(text) + 2,
                        p.fontMetrics().height());
        p.fillRect(box, ToQColor(settings_.ColorRemakeFonNum));
        p.setPen(ToQColor(settings_.ColorRemakeNum));
        p.drawText(box, Qt::AlignCenter, text);
    }
}

void ReworkGrid::mousePressEvent(QMouseEvent* e) {
    // The right click carries the global position so the menu can pop up under the cursor (the
    // window connects it to pmRemake_).
    if (e->button() == Qt::RightButton) {
        Q_EMIT rightClicked(e->globalPosition().toPoint());
        return;
    }
    const QPoint at = e->position().toPoint();
    // Pixels map to 1-based cells by integer division: with cell_ 32, a click at x = 70 gives
    // column 3.
    Q_EMIT cellClicked(at.x() / cell_ + 1, at.y() / cell_ + 1);
}

// ---- Repeats table ----

RepeatTableView::RepeatTableView(const Settings& settings, QWidget* parent) : QWidget(parent), settings_(settings) {
    setObjectName(QStringLiteral("imgRepeat"));
    hide();
}

void RepeatTableView::Show(const RepeatTable& table) {
    // The table is held by value, so the drawing stays as shown until the next Show.
    table_ = table;
    show();
    raise();
    update();
}

void RepeatTableView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Row 0 and column 0 hold labels, so a document n lands at column n % 10 + 1, row n / 10 + 1:
    // document 37 is column 8, row 4.
    const int side = std::min(width(), height()) / 11;
    p.fillRect(rect(), ToQColor(settings_.ColorRemakePole));
    QFont f(ToQ(settings_.FontFormName));
    f.setPixelSize(std::max(6, side / 2));
    p.setFont(f);
    auto cell = [&](int col, int row) { return QRect(col * side, row * side, side, side); };
    auto label = [&](int col, int row, int value) {
        p.fillRect(cell(col, row), ToQColor(settings_.ColorRemakeFonNum));
        p.setPen(ToQColor(settings_.ColorRemakeNum));
        p.drawText(cell(col, row), Qt::AlignCenter, QString::number(value));
    };
    for (int i = 1; i <= 9; ++i) {
        label(i + 1, 0, i); // units
        label(0, i + 1, i); // tens
    }
    // The cell for units 0 and tens 0, which the loop above leaves unlabelled, gets its 0 here.
    label(1, 1, 0);
    p.fillRect(cell(RepeatTable::Column(table_.currentNumber), RepeatTable::Row(table_.currentNumber)),
               ToQColor(settings_.ColorRemakeCur));
    // Repeats are filled after the current document, so a repeat in the same cell covers it; the
    // lines are drawn last, over all fills.
    for (int n : table_.numbers) p.fillRect(cell(RepeatTable::Column(n), RepeatTable::Row(n)), ToQColor(settings_.ColorRemakeRep));
    p.setPen(ToQColor(settings_.ColorRemakeLine));
    for (int i = 0; i <= 11; ++i) {
        p.drawLine(i * side, 0, i * side, 11 * side);
        p.drawLine(0, i * side, 11 * side, i * side);
    }
}

// ---- Scanword preview ----

DefinitionPreview::DefinitionPreview(const Rework& rework, const Settings& settings, QWidget* parent)
    : QWidget(parent), rework_(rework), settings_(settings) {
    setObjectName(QStringLiteral("frmText"));
    hide();
}

void DefinitionPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const ReworkSlot* s = rework_.Find(rework_.Current());
    // Nothing is drawn without a defined current word, and a zero column count would divide by
    // zero below.
    if (!s || !s->HasDefinition() || rework_.Cols() < 1) return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1280;
    const ScanStyle st = MakeScanStyle(settings_, TRisOutput::roBitmap, 96);
    PainterCanvas canvas(p);
    int x = 4;
    // The definition is drawn four times side by side, 8 pixels apart, in the cell a scanword
    // picture would have at 30, 60, 80 and 100 percent of the screen width.
    for (int percent : {30, 60, 80, 100}) {
        // The cell of a scanword picture that wide, as the picture computes it.
        const int cs = std::max(4, screenWidth * percent / 100 / rework_.Cols());
        const TCellText text = FitCellText(s->def, cs, st.gap, st, canvas);
        const CanvasRect box{x, 4, x + cs, 4 + cs};
        canvas.SetPen({st.line, 1, PenStyle::Solid});
        canvas.SetBrush({st.mean, BrushStyle::Solid});
        canvas.Rectangle(box);
        Font f = text.font;
        f.color = st.textScan;
        canvas.SetFont(f);
        canvas.SetTransparentText(true);
        const int lh = canvas.TextHeight("o");
        // The lines are centred as a block: the free height (cs minus lines times the height of
        // "o") is split above and below.
        int y = box.top + (cs - static_cast<int>(text.lines.size()) * lh) / 2;
        for (const std::string& line : text.lines) {
            // Each line is centred across the box and clipped to the box minus its right and
            // bottom edge.
            canvas.TextRect({box.left, box.top, box.right - 1, box.bottom - 1},
                            box.left + (cs - canvas.TextWidth(line)) / 2, y, line);
            y += lh;
        }
        x += cs + 8;
    }
}

// ---- Window ----

ReworkWindow::ReworkWindow(const fs::path& home, const Settings& settings, Dialogs& dialogs, TDictStats& stats,
                           Busy& busy, QWidget* parent)
    : QWidget(parent), settings_(settings), busy_(busy),
      core_({home, dialogs, stats, [&settings] { return settings.OnlyCirillic; }}) {
    setObjectName(QStringLiteral("frmRemake"));
    // Closing only hides the window, so the window and its core are reused by the next Open.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* bar = new QMenuBar(this);
    pmRemake_ = new QMenu(U("&Доработка"), this);
    pmRemake_->setObjectName(QStringLiteral("pmRemake"));
    // Each action gets an object name; Open finds the save action by its name to retitle it.
    auto add = [&](const char* name, const char* text, auto fn) {
        QAction* a = pmRemake_->addAction(U(text), this, fn);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    add("pmFindDict", "&Найти в словаре\tF3", [this] { ShowSuggestions(); });
    add("pmDeleteWord", "&Удалить слово\tDel", [this] { DeleteWord(); });
    add("pmSave", "&Сохранить кроссворд", [this] { SaveDocument(); });
    add("pmAllList", "&Вывести весь список\tCtrl+F3", [this] { ShowWholeList(); });
    add("pmRepeat", "&Повторы слов\tF5", [this] { ShowRepeats(); });
    bar->addMenu(pmRemake_);

    imgRemake_ = new ReworkGrid(core_, settings_, this);
    spbtnRemakeWord_ = new QToolButton(this);
    spbtnRemakeWord_->setObjectName(QStringLiteral("spbtnRemakeWord"));
    spbtnRemakeWord_->setFocusPolicy(Qt::NoFocus);
    spbtnRemakeWord_->setAutoRaise(true);
    editRemake_ = new QLineEdit(this);
    editRemake_->setObjectName(QStringLiteral("editRemake"));
    lblRemakeDetWord_ = new QLabel(this);
    lblRemakeDetWord_->setObjectName(QStringLiteral("lblRemakeDetWord"));
    memRemake_ = new QPlainTextEdit(this);
    memRemake_->setObjectName(QStringLiteral("memRemake"));
    memRemake_->setFixedHeight(70);
    cmbRepeat_ = new QListWidget(this);
    cmbRepeat_->setObjectName(QStringLiteral("cmbRepeat"));
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    cmbRepeat_->setFont(mono);
    lstDict_ = new QListWidget(this);
    lstDict_->setObjectName(QStringLiteral("lstDict"));
    lstDict_->setFont(mono);
    // The suggestion list takes the word list's place only while suggestions are shown
    // (ShowSuggestions, HideSuggestions).
    lstDict_->hide();
    sbtnRepeat_ = new QPushButton(U("Повторы слов  "), this);
    sbtnRepeat_->setObjectName(QStringLiteral("sbtnRepeat"));
    sbtnRepeat_->setFocusPolicy(Qt::NoFocus);
    // A custom context menu policy makes a right click emit customContextMenuRequested, which is
    // connected below to the whole list.
    sbtnRepeat_->setContextMenuPolicy(Qt::CustomContextMenu);
    imgRepeat_ = new RepeatTableView(settings_, this);
    sbtnPreview_ = new QToolButton(this);
    sbtnPreview_->setObjectName(QStringLiteral("sbtnPreview"));
    sbtnPreview_->setFocusPolicy(Qt::NoFocus);
    frmText_ = new DefinitionPreview(core_, settings_, this);
    frmText_->setMinimumHeight(160);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("stbForm"));
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        stbPanels_[i] = new QLabel(status);
        stbPanels_[i]->setObjectName(QStringLiteral("stbForm%1").arg(i));
        // The third panel stretches; it also shows the definition of the highlighted suggestion.
        status->addWidget(stbPanels_[i], i == 2 ? 1 : 0);
    }

    auto* side = new QVBoxLayout;
    side->addWidget(spbtnRemakeWord_, 0, Qt::AlignLeft);
    side->addWidget(editRemake_);
    side->addWidget(lblRemakeDetWord_);
    side->addWidget(memRemake_);
    side->addWidget(sbtnRepeat_);
    side->addWidget(cmbRepeat_, 1);
    side->addWidget(lstDict_, 1);
    auto* gridBox = new QVBoxLayout;
    gridBox->addWidget(imgRemake_);
    gridBox->addWidget(sbtnPreview_, 0, Qt::AlignLeft);
    gridBox->addWidget(frmText_, 1);
    gridBox->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addLayout(gridBox);
    row->addLayout(side, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(bar);
    outer->addLayout(row, 1);
    outer->addWidget(status);

    connect(imgRemake_, &ReworkGrid::cellClicked, this, [this](int c, int r) {
        // A cell with no word gives nullopt and the selection stays.
        if (auto ref = core_.WordAtCell(c, r)) SelectWord(*ref);
    });
    connect(imgRemake_, &ReworkGrid::rightClicked, this, [this](QPoint at) { pmRemake_->popup(at); });
    connect(spbtnRemakeWord_, &QToolButton::clicked, this, [this] {
        core_.SetQuoted(!core_.Quoted());
        UpdateWordLabel();
    });
    // textEdited fires only on the user's edits, not on setText, so the filtered setText here does
    // not call this again; the quote mode is then taken from the current word's stored definition.
    connect(editRemake_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString filtered = ToQ(core_.FilterWordField(FromQ(text)));
        if (filtered != text) editRemake_->setText(filtered);
        core_.QuoteFromCurrent();
        UpdateWordLabel();
    });
    // textChanged also fires on setPlainText, hence the filling_ guard. A field holding only "."
    // or "-" is cleared, since those are the empty-slot and no-definition markers.
    connect(memRemake_, &QPlainTextEdit::textChanged, this, [this] {
        if (filling_) return;
        const std::string t(TrimSpaceControl(FromQ(memRemake_->toPlainText())));
        if (t == "." || t == "-") memRemake_->clear();
        UpdateDefinitionLabel();
    });
    // Clearing, filling and setCurrentRow all emit this signal; filling_ keeps them from
    // selecting.
    connect(cmbRepeat_, &QListWidget::currentRowChanged, this, [this](int r) {
        if (filling_) return;
        if (auto ref = core_.RefOfRow(r)) SelectWord(*ref);
    });
    connect(lstDict_, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0 && r < static_cast<int>(suggestions_.size()))
            stbPanels_[2]->setText(ToQ(suggestions_[static_cast<std::size_t>(r)].definition));
    });
    connect(lstDict_, &QListWidget::itemDoubleClicked, this, [this] { TakeSuggestion(); });
    connect(sbtnRepeat_, &QPushButton::clicked, this, [this] { ShowRepeats(); });
    connect(sbtnPreview_, &QToolButton::clicked, this, [this] { TogglePreview(); });
    // A right click on the button shows the whole list, which lives in the word list window.
    connect(sbtnRepeat_, &QPushButton::customContextMenuRequested, this, [this] { ShowWholeList(); });

    // The filter sees keys before these widgets do, so Enter and the list keys are taken here; the
    // definition field's mouse presses arrive at its viewport.
    for (QWidget* w : {static_cast<QWidget*>(editRemake_), static_cast<QWidget*>(memRemake_),
                       static_cast<QWidget*>(cmbRepeat_), static_cast<QWidget*>(lstDict_)})
        w->installEventFilter(this);
    memRemake_->viewport()->installEventFilter(this);
    resize(900, 640);
}

ReworkWindow::~ReworkWindow() = default;

void ReworkWindow::Open(const std::string& kind, const DocPick& pick, const QString& title) {
    setWindowTitle(title);
    // The save item names a crossword or a scanword by the document kind.
    for (QAction* a : pmRemake_->actions())
        if (a->objectName() == QLatin1String("pmSave"))
            a->setText(U(kind == "Cros" ? "&Сохранить кроссворд" : "&Сохранить сканворд"));
    bool sized = false;
    // The progress callback sets the maximum once, on its first call, and processes events so the
    // busy indicator repaints while the index is built.
    const bool ok = core_.Open(kind, pick, [&](int done, int total) {
        if (!sized) busy_.SetProgressMax(total);
        sized = true;
        busy_.SetProgress(done);
        busy_.ProcessEvents();
    });
    // A maximum of 0 ends the progress display; the grid, list and buttons below are refreshed
    // whether or not the open succeeded.
    busy_.SetProgressMax(0);
    imgRemake_->Fit();
    FillList();
    sbtnRepeat_->setVisible(ok && core_.HasRepeatsButton());
    frmText_->hide();
    sbtnPreview_->setVisible(ok && !core_.IsCros());
    UpdatePreview();
    if (ok) SelectWord(core_.Current());
    UpdateStatus();
    show();
    raise();
    activateWindow();
    // The list takes focus, so the first keys go to ListKey.
    cmbRepeat_->setFocus();
}

void ReworkWindow::FillList() {
    // clear and addItem emit currentRowChanged; filling_ keeps that from selecting.
    filling_ = true;
    cmbRepeat_->clear();
    for (const std::string& r : core_.ListRows()) cmbRepeat_->addItem(ToQ(r));
    filling_ = false;
}

void ReworkWindow::UpdateRow(WordRef ref) {
    // A word with no row gives a negative index, and the row is then left alone; only the one
    // row's text is replaced.
    const int row = core_.ListRowOf(ref);
    if (row < 0 || row >= cmbRepeat_->count()) return;
    cmbRepeat_->item(row)->setText(ToQ(core_.ListRows()[static_cast<std::size_t>(row)]));
}

void ReworkWindow::UpdateStatus() {
    const auto panels = core_.IsOpen() ? core_.StatusPanels() : std::array<std::string, 3>{};
    for (int i = 0; i < 3; ++i) stbPanels_[i]->setText(ToQ(panels[static_cast<std::size_t>(i)]));
}

void ReworkWindow::UpdateWordLabel() {
    // The caption counts the characters in the word field, in quote form when quote mode is on.
    const QString n = QString::number(editRemake_->text().size());
    spbtnRemakeWord_->setText(core_.Quoted() ? U("\"Слово\"   ") + n : U("Слово   ") + n);
}

void ReworkWindow::UpdateDefinitionLabel() {
    lblRemakeDetWord_->setText(U("Значение слова   ") + QString::number(memRemake_->toPlainText().size()));
}

void ReworkWindow::SelectWord(WordRef ref) {
    // When the core refuses the selection, the fields and pictures keep the previous word.
    if (!core_.Select(ref)) return;
    filling_ = true;
    const ReworkSlot* s = core_.Find(ref);
    // The field cannot take more letters than the slot holds; 16 is the limit when no slot is
    // found.
    editRemake_->setMaxLength(s ? s->len : 16);
    editRemake_->setText(ToQ(core_.WordFieldText()));
    memRemake_->setPlainText(ToQ(core_.DefinitionFieldText()));
    cmbRepeat_->setCurrentRow(core_.ListRowOf(ref));
    filling_ = false;
    UpdateWordLabel();
    UpdateDefinitionLabel();
    UpdateStatus();
    // The repeats table belongs to the word it was opened for, so a new selection hides it.
    imgRepeat_->hide();
    imgRemake_->update();
    frmText_->update();
}

void ReworkWindow::EnterWord() {
    const ReworkOutcome r = core_.ApplyWord(FromQ(editRemake_->text()), true);
    // A refusal leaves the field as typed so it can be corrected; otherwise the row and fields are
    // reloaded, and an applied word moves the focus to its definition.
    if (r == ReworkOutcome::Refused) return;
    UpdateRow(core_.Current());
    SelectWord(core_.Current());
    if (r == ReworkOutcome::Changed) memRemake_->setFocus();
}

void ReworkWindow::EnterDefinition() {
    std::string field = FromQ(memRemake_->toPlainText());
    // The core writes into field what the definition field must show afterwards.
    const ReworkOutcome r = core_.ApplyDefinition(FromQ(editRemake_->text()), field);
    UpdateRow(core_.Current());
    // A deleted word reloads everything through SelectWord.
    if (r == ReworkOutcome::Deleted) {
        SelectWord(core_.Current());
        return;
    }
    filling_ = true;
    memRemake_->setPlainText(ToQ(field));
    filling_ = false;
    UpdateDefinitionLabel();
    UpdateStatus();
    imgRemake_->update();
    frmText_->update();
    // After a refusal the word field keeps what was typed; otherwise it shows the core's word and
    // the focus returns to the list.
    if (r != ReworkOutcome::Refused) {
        editRemake_->setText(ToQ(core_.WordFieldText()));
        cmbRepeat_->setFocus();
    }
}

void ReworkWindow::DeleteWord() {
    if (!core_.IsOpen()) return;
    core_.DeleteCurrent();
    UpdateRow(core_.Current());
    SelectWord(core_.Current());
}

void ReworkWindow::ShowSuggestions() {
    // While suggestions are shown a second F3 does nothing; an empty result ends here, the core
    // having shown its message.
    if (!core_.IsOpen() || lstDict_->isVisible()) return;
    suggestions_ = core_.Suggest();
    if (suggestions_.empty()) return;
    lstDict_->clear();
    for (const Suggestion& s : suggestions_) lstDict_->addItem(ToQ(s.text));
    cmbRepeat_->hide();
    lstDict_->show();
    // Selecting the first row shows its definition in the third panel.
    lstDict_->setCurrentRow(0);
    lstDict_->setFocus();
}

void ReworkWindow::TakeSuggestion() {
    const int r = lstDict_->currentRow();
    if (r < 0 || r >= static_cast<int>(suggestions_.size())) return;
    // When the core does not take the suggestion, the list stays open.
    if (!core_.TakeSuggestion(suggestions_[static_cast<std::size_t>(r)])) return;
    HideSuggestions();
    UpdateRow(core_.Current());
    SelectWord(core_.Current());
}

void ReworkWindow::HideSuggestions() {
    lstDict_->hide();
    lstDict_->clear();
    suggestions_.clear();
    cmbRepeat_->show();
    cmbRepeat_->setFocus();
    // Restores the third panel, which the highlighted suggestion overwrote.
    UpdateStatus();
}

void ReworkWindow::ShowRepeats() {
    if (!core_.IsOpen() || lstDict_->isVisible()) return;
    const auto table = core_.CurrentRepeatTable();
    if (!table) return;
    // Over the word list, square.
    const QRect at = cmbRepeat_->geometry();
    // The side is cut to a multiple of 11 so each cell is whole pixels, never under 110: a 300 x
    // 400 list gives 297.
    const int side = std::max(110, std::min(at.width(), at.height()) / 11 * 11);
    imgRepeat_->setGeometry(at.x(), at.y(), side, side);
    imgRepeat_->Show(*table);
}

void ReworkWindow::ClearDocument() {
    if (!core_.IsOpen() || lstDict_->isVisible()) return;
    if (!core_.Clear()) return;
    // The whole list is rebuilt, since a clear can change every row.
    FillList();
    SelectWord(core_.Current());
}

void ReworkWindow::SaveDocument() {
    switch (core_.Save()) {
    case ReworkSave::Saved:
        // A save closes without the close question, through closeAsked_; after No, closeEvent
        // still asks its question; Cancelled and Failed keep the window open.
        closeAsked_ = true;
        close();
        break;
    case ReworkSave::Declined:
        close();
        break;
    default:
        break;
    }
}

void ReworkWindow::TogglePreview() {
    frmText_->setVisible(!frmText_->isVisible());
    UpdatePreview();
}

void ReworkWindow::UpdatePreview() {
    const bool open = frmText_->isVisible();
    sbtnPreview_->setText(open ? QStringLiteral("x") : U("Просмотр"));
    sbtnPreview_->setToolTip(open ? U("Закрыть окно просмотра") : U("Открыть окно просмотра"));
    frmText_->update();
}

void ReworkWindow::OpenSettings() {
    // The settings hook is optional and gets the kind; the grid repaints because its colours and
    // font come from the settings at paint time.
    if (settingsHook_) settingsHook_(core_.IsCros());
    imgRemake_->update();
}

bool ReworkWindow::ListKey(QKeyEvent* k) {
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the word list saves the document.
        SaveDocument();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Left and right step through across words, up and down through down words, wrapping; no
        // word in that direction leaves the selection.
        if (auto ref = core_.Step(ReworkDir::Across, k->key() == Qt::Key_Right ? 1 : -1)) SelectWord(*ref);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (auto ref = core_.Step(ReworkDir::Down, k->key() == Qt::Key_Down ? 1 : -1)) SelectWord(*ref);
        return true;
    case Qt::Key_Delete:
        DeleteWord();
        return true;
    default:
        break;
    }
    // A Russian letter typed in the list starts the word field.
    const QString t = k->text();
    if (t.size() == 1 && t[0].script() == QChar::Script_Cyrillic && !(k->modifiers() & Qt::ControlModifier)) {
        editRemake_->setFocus();
        // The letter is appended to the current field text and filtered, as typing into the field
        // would be.
        editRemake_->setText(ToQ(core_.FilterWordField(FromQ(editRemake_->text() + t))));
        return true;
    }
    return false;
}

bool ReworkWindow::WordKey(QKeyEvent* k) {
    if (IsEnter(k)) {
        EnterWord();
        return true;
    }
    // A double or single quote toggles the quote mode instead of going into the field.
    if (k->text() == QLatin1String("\"") || k->text() == QLatin1String("'")) {
        core_.SetQuoted(!core_.Quoted());
        UpdateWordLabel();
        return true;
    }
    return false;
}

bool ReworkWindow::eventFilter(QObject* o, QEvent* e) {
    // A click into the word or definition field hides the repeats table.
    if (e->type() == QEvent::MouseButtonPress && (o == editRemake_ || o == memRemake_->viewport())) imgRepeat_->hide();
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == editRemake_) return WordKey(k);
    // Shift+Enter falls through to the field, which inserts a line break.
    if (o == memRemake_ && IsEnter(k) && !(k->modifiers() & Qt::ShiftModifier)) {
        EnterDefinition();
        return true;
    }
    if (o == cmbRepeat_) return ListKey(k);
    if (o == lstDict_) {
        if (IsEnter(k) || k->key() == Qt::Key_Space) {
            TakeSuggestion();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            HideSuggestions();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void ReworkWindow::ShowWholeList() {
    // Nothing happens without a document or without the hook.
    if (!core_.IsOpen() || !wholeListHook_) return;
    wholeListHook_(core_.WholeListRows(), ToQ(core_.DocName()));
}

void ReworkWindow::keyPressEvent(QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_F3:
        if (ctrl)
            ShowWholeList();
        else
            ShowSuggestions();
        return;
    case Qt::Key_F5:
        ShowRepeats();
        return;
    // Only Ctrl+F8 clears; a plain F8 is swallowed.
    case Qt::Key_F8:
        if (ctrl) ClearDocument();
        return;
    case Qt::Key_F9:
        OpenSettings();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

// A right click on an empty area of the window opens the settings, as F9 does.
void ReworkWindow::mousePressEvent(QMouseEvent* e) {
    // Right clicks on the grid are taken by the grid for its menu and do not reach here.
    if (e->button() == Qt::RightButton) {
        OpenSettings();
        return;
    }
    QWidget::mousePressEvent(e);
}

void ReworkWindow::closeEvent(QCloseEvent* e) {
    // closeAsked_ is set only by a successful save; it is reset below so the next close asks
    // again.
    if (!closeAsked_ && !core_.ConfirmClose()) {
        e->ignore();
        return;
    }
    closeAsked_ = false;
    core_.CloseDocument();
    lstDict_->hide();
    lstDict_->clear();
    suggestions_.clear();
    cmbRepeat_->show();
    cmbRepeat_->clear();
    imgRepeat_->hide();
    frmText_->hide();
    UpdatePreview();
    // The field clears run under filling_ so their signals do not clean up or select.
    filling_ = true;
    editRemake_->clear();
    memRemake_->clear();
    filling_ = false;
    QWidget::closeEvent(e);
    // closed is emitted only after every part has been reset.
    Q_EMIT closed();
}

} // namespace vez
