/*
 * Builds the word list window: a tool panel whose buttons open letter and length menus, a
 * three-column grid of entries with a row count below it, and a chart widget that takes the grid's
 * place to show the distribution. Each own list runs a lookup under a wait cursor, then ShowList
 * chooses the row matching the dictionary window's fields and SetRows fills the grid and rows_.
 * Only rows inside rows_ emit rowPicked, so ShowTable, which fills the grid while rows_ is empty,
 * runs a local event loop whose rows pick nothing until listClosed. An event filter on the grid
 * and its viewport routes font and colour keys, wheel scrolling, right-button closing and
 * number-column clicks. PictureShown (chart visible) decides whether Escape, clicks and "/" act on
 * the chart or on the list.
 */
#include "dictionary/ui/WordListWindow.h"

#include "dictionary/DictLookup.h"
#include "dictionary/WordLists.h"
#include "platform/qt/QtText.h"
#include "widgets/UiColor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QEventLoop>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vez {

namespace {

// The override cursor is restored when the object leaves scope, also when the lookup throws.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The distribution picture: the layout of LayoutDistribution painted in the window's colours.
class WordListWindow::Chart : public QWidget {
  public:
    explicit Chart(WordListWindow& owner) : QWidget(&owner), owner_(owner) { setObjectName("imgWord"); }

    // Recomputed on every call from the current stats, kind, width and font metrics; without stats
    // a default-constructed TDictStats is used, kept static so the reference passed stays valid.
    DistributionPicture Layout() const {
        const QFontMetrics fm(font());
        static const TDictStats kNone;
        return LayoutDistribution(owner_.env_.stats ? *owner_.env_.stats : kNone, owner_.distributionKind_, width(),
                                  fm.horizontalAdvance(QLatin1Char('0')), fm.height());
    }

  protected:
    // Paints background, then bars of positive width, then texts, the base line and the sum sign,
    // in that order.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        const DistributionPicture pic = Layout();
        const QFontMetrics fm(font());
        const QColor grey = palette().color(QPalette::Disabled, QPalette::WindowText);
        const QColor text = palette().color(QPalette::WindowText);
        for (const DistBar& b : pic.bars)
            if (b.width > 0) p.fillRect(b.x, b.y, b.width, b.height, owner_.barColour_);
        for (const DistText& t : pic.texts) {
            const QString s = ToQ(t.text);
            // For right-aligned text t.x is the right edge, so the string's advance is subtracted:
            // t.x 100 and an advance of 24 draw from x 76.
            const int x = t.rightAligned ? t.x - fm.horizontalAdvance(s) : t.x;
            p.setPen(t.colour == DistText::Grey ? grey : text);
            // drawText takes the baseline, the layout gives the top of the text, hence the ascent
            // is added.
            p.drawText(x, t.y + fm.ascent(), s);
        }
        p.setPen(grey);
        p.drawLine(pic.lineX1, pic.lineY, pic.lineX2, pic.lineY);
        // The sum sign, 7 × 9 pixels, in dark red.
        p.setPen(QColor(128, 0, 0));
        const int x = pic.sigmaX, y = pic.sigmaY;
        p.drawLine(x, y, x + 6, y);
        p.drawLine(x, y, x + 3, y + 4);
        p.drawLine(x + 3, y + 4, x, y + 8);
        p.drawLine(x, y + 8, x + 6, y + 8);
    }

    // Any click on the chart returns to the list.
    void mousePressEvent(QMouseEvent*) override { owner_.BackToList(); }

  private:
    WordListWindow& owner_;
};

WordListWindow::WordListWindow(WordListEnv env) : env_(std::move(env)) {
    setObjectName("frmWord");
    setWindowTitle(U("Список слов"));

    pnlWord_ = new QWidget(this);
    pnlWord_->setObjectName("pnlWord");
    auto* tools = new QHBoxLayout(pnlWord_);
    tools->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, pnlWord_);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        // NoFocus keeps the keyboard focus on the grid when a tool button is clicked.
        b->setFocusPolicy(Qt::NoFocus);
        tools->addWidget(b);
        return b;
    };
    bbtnAlphabet_ = button("bbtnAlphabet", U("А…Я"), U("Слова на букву"));
    bbtnLength_ = button("bbtnLength", U("Длина"), U("Слова длиной"));
    bbtnOmonim_ = button("bbtnOmonim", U("Омонимы"), U("Омонимы слов длиной"));
    tools->addStretch(1);
    // Starts at "0"; RefreshStats at the end of the constructor puts the real total on it.
    bbtnWordSum_ = button("bbtnWordSum", QStringLiteral("0"), U("Распределение слов в Словаре"));
    spdbtnPict_ = new QToolButton(pnlWord_);
    spdbtnPict_->setObjectName("spdbtnPict");
    spdbtnPict_->setText(U("Картинки"));
    spdbtnPict_->setToolTip(U("Библиотека картинок"));
    spdbtnPict_->setFocusPolicy(Qt::NoFocus);
    // Hidden until SetPictureButtonVisible turns it on.
    spdbtnPict_->hide();
    tools->addWidget(spdbtnPict_);
    connect(spdbtnPict_, &QToolButton::clicked, this, &WordListWindow::pictureLibraryRequested);

    pmAlphabet_ = new QMenu(this);
    pmAlphabet_->setObjectName("pmAlphabet");
    int item = 0;
    for (unsigned char c : ListLetters()) {
        QAction* a = pmAlphabet_->addAction(ToQ(std::string(1, static_cast<char>(c))));
        // Object names count from 1 in menu order: pmA1, pmA2 and so on.
        a->setObjectName(QStringLiteral("pmA%1").arg(++item));
        connect(a, &QAction::triggered, this, [this, c] { ListByLetter(c); });
    }
    pmLength_ = new QMenu(this);
    pmLength_->setObjectName("pmLength");
    for (int n = kMinDictLen; n <= kMaxDictLen; ++n) {
        QAction* a = pmLength_->addAction(QString::number(n));
        // Two-digit names: n 5 gives "pmN05".
        a->setObjectName(QStringLiteral("pmN%1").arg(n, 2, 10, QLatin1Char('0')));
        // One menu serves both the Length and the Homonyms button; homonymMode_, set by whichever
        // button opened it, decides which list is built.
        connect(a, &QAction::triggered, this, [this, n] { homonymMode_ ? ListHomonyms(n) : ListByLength(n); });
    }
    // A click first leaves the chart, runs `before`, then pops the menu just under the button's
    // bottom-left corner.
    auto opens = [this](QPushButton* b, QMenu* m, std::function<void()> before) {
        connect(b, &QPushButton::clicked, this, [this, b, m, before] {
            BackToList();
            before();
            m->popup(b->mapToGlobal(QPoint(0, b->height())));
        });
    };
    opens(bbtnAlphabet_, pmAlphabet_, [] {});
    opens(bbtnLength_, pmLength_, [this] { homonymMode_ = false; });
    opens(bbtnOmonim_, pmLength_, [this] { homonymMode_ = true; });
    connect(bbtnWordSum_, &QPushButton::clicked, this, &WordListWindow::ShowDistribution);

    sgWord_ = new QTableWidget(0, 3, this);
    sgWord_->setObjectName("sgWord");
    sgWord_->horizontalHeader()->hide();
    sgWord_->verticalHeader()->hide();
    sgWord_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgWord_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgWord_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgWord_->setWordWrap(false);
    sgWord_->horizontalHeader()->setStretchLastSection(true);
    sgWord_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem); // the scroll bar counts rows
    // Sets row height and column widths for the initial font.
    ApplyGridFont(sgWord_->font());
    lblAllRow_ = new QLabel(U("Строк - 0"), this);
    lblAllRow_->setObjectName("lblAllRow");
    // The chart starts hidden; it shares the layout with the grid at the same stretch, and one of
    // the two is shown at a time.
    imgWord_ = new Chart(*this);
    imgWord_->hide();

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(pnlWord_);
    lay->addWidget(sgWord_, 1);
    lay->addWidget(imgWord_, 1);
    lay->addWidget(lblAllRow_);
    // Rows of a table (ShowTable) are no entries: only rows of a list are picked.
    const auto pick = [this](int row) {
        if (row >= 0 && row < static_cast<int>(rows_.size())) Q_EMIT rowPicked(row);
    };
    // A single click and a double click both pick the row.
    connect(sgWord_, &QTableWidget::cellClicked, this, [pick](int row, int) { pick(row); });
    connect(sgWord_, &QTableWidget::cellDoubleClicked, this, [pick](int row, int) { pick(row); });
    // Keys reach the grid itself, while mouse presses, releases and wheel events arrive at its
    // viewport, so both need the filter.
    sgWord_->installEventFilter(this);
    sgWord_->viewport()->installEventFilter(this);
    RefreshStats();
    resize(560, 600);
}

QWidget* WordListWindow::picture() const { return imgWord_; }

void WordListWindow::SetRows(std::vector<TDictEntry> rows, int selected) {
    // Leaving the chart here does not restore savedCaption_, unlike BackToList.
    if (PictureShown()) {
        imgWord_->hide();
        sgWord_->show();
        lblAllRow_->show();
    }
    rows_ = std::move(rows);
    // Updates are off while filling so the grid is not repainted for every item.
    sgWord_->setUpdatesEnabled(false);
    sgWord_->clearContents();
    sgWord_->setRowCount(static_cast<int>(rows_.size()));
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const TDictEntry& e = rows_[static_cast<size_t>(i)];
        sgWord_->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        sgWord_->setItem(i, 1, new QTableWidgetItem(ToQ(ShownWord(e))));
        sgWord_->setItem(i, 2, new QTableWidgetItem(ToQ(e.definition)));
    }
    sgWord_->setUpdatesEnabled(true);
    lblAllRow_->setText(U("Строк - ") + QString::number(rows_.size()));
    // A selected value of -1 or beyond the rows clears the selection.
    Select(selected);
}

void WordListWindow::ShowTable(const std::vector<std::array<std::string, 3>>& rows, const QString& caption) {
    BackToList();
    // Empties rows_, so the pick lambda and GridKey reject every row of the table.
    SetRows({}, -1);
    sgWord_->setUpdatesEnabled(false);
    sgWord_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        for (int c = 0; c < 3; ++c)
            sgWord_->setItem(i, c, new QTableWidgetItem(ToQ(rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)])));
    sgWord_->setUpdatesEnabled(true);
    lblAllRow_->setText(U("Строк - ") + QString::number(rows.size()));
    const QString before = windowTitle();
    setWindowTitle(caption);
    pnlWord_->hide();
    const bool wasVisible = isVisible();
    // Qt applies a modality change only when the window is shown again, so a visible window is
    // hidden first.
    if (wasVisible) hide();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Connected after the hide above, so that hide cannot end the loop; listClosed comes from
    // hideEvent, so any non-spontaneous hide or close quits it.
    const auto done = connect(this, &WordListWindow::listClosed, &loop, &QEventLoop::quit);
    show();
    raise();
    activateWindow();
    sgWord_->setFocus();
    // Blocks here until the window is closed or hidden.
    loop.exec();
    disconnect(done);
    setWindowModality(Qt::NonModal);
    pnlWord_->show();
    setWindowTitle(before);
    // The table is dropped; the window is shown again only when it was visible before.
    SetRows({}, -1);
    if (wasVisible) show();
}

void WordListWindow::Select(int row) {
    if (row < 0 || row >= sgWord_->rowCount()) {
        sgWord_->clearSelection();
        return;
    }
    sgWord_->selectRow(row);
    // A row outside the visible part is brought to the middle.
    if (!sgWord_->viewport()->rect().contains(sgWord_->visualItemRect(sgWord_->item(row, 0))))
        sgWord_->scrollToItem(sgWord_->item(row, 0), QAbstractItemView::PositionAtCenter);
}

int WordListWindow::Selected() const {
    const auto sel = sgWord_->selectionModel()->selectedRows();
    // With single selection at most one row is selected; none gives -1.
    return sel.isEmpty() ? -1 : sel.front().row();
}

void WordListWindow::ShowList(std::vector<TDictEntry> rows, const std::string& caption) {
    // Without a fields function, an empty word and definition are passed to SelectRow.
    const auto [word, definition] = env_.fields ? env_.fields() : std::pair<std::string, std::string>{};
    const int row = SelectRow(rows, word, definition, -1);
    SetRows(std::move(rows), row);
    setWindowTitle(ToQ(caption));
    show();
    sgWord_->setFocus();
}

void WordListWindow::ListByLetter(unsigned char letter) {
    LookupResult r;
    {
        // The cursor lives only in this block, so it is back to normal before any message box
        // appears.
        WaitCursor wait;
        r = vez::ListByLetter(env_.home, static_cast<char>(letter));
    }
    if (r.status == LookupStatus::MissingFile) {
        if (env_.dialogs) env_.dialogs->ShowMsgBox(MissingListDictMessage(r.file));
        return;
    }
    // A read error leaves the list as it was, without a message.
    if (r.status == LookupStatus::ReadError) return;
    ShowList(std::move(r.entries), LetterListCaption(static_cast<char>(letter)));
}

void WordListWindow::ListByLength(int n) {
    LookupResult r;
    {
        WaitCursor wait;
        r = vez::ListByLength(env_.home, n);
    }
    if (r.status == LookupStatus::MissingFile) {
        if (env_.dialogs) env_.dialogs->ShowMsgBox(MissingListDictMessage(n));
        return;
    }
    // BadInput for the length is also ignored silently.
    if (r.status == LookupStatus::ReadError || r.status == LookupStatus::BadInput) return;
    ShowList(std::move(r.entries), LengthListCaption(n));
}

void WordListWindow::ListHomonyms(int n) {
    LookupResult r;
    {
        WaitCursor wait;
        r = vez::ListHomonyms(env_.home, n);
    }
    if (r.status == LookupStatus::MissingFile) {
        // Homonyms report the missing file with MissingDictMessage and a warning icon, not
        // MissingListDictMessage.
        if (env_.dialogs) env_.dialogs->ShowMsgBox(MissingDictMessage(n, kIconWarn));
        return;
    }
    if (r.status == LookupStatus::ReadError || r.status == LookupStatus::BadInput) return;
    ShowList(std::move(r.entries), HomonymListCaption(n));
}

bool WordListWindow::PictureShown() const { return !imgWord_->isHidden(); }

void WordListWindow::ShowDistribution() {
    // Each call flips the sign, so clicks alternate the two kinds: +1 at start becomes -1 on the
    // first click and +1 on the second.
    distributionKind_ = -distributionKind_;
    lblAllRow_->hide();
    if (!PictureShown()) {
        sgWord_->hide();
        imgWord_->show();
        // The list's caption is saved only when coming from the list, so a second click does not
        // save the chart's caption over it.
        savedCaption_ = windowTitle();
    }
    const DistributionPicture pic = imgWord_->Layout();
    setWindowTitle(ToQ(pic.caption));
    FitToChart();
    imgWord_->update();
}

void WordListWindow::FitToChart() {
    const DistributionPicture pic = imgWord_->Layout();
    const QMargins m = layout()->contentsMargins();
    // Width is kept; height is margins plus panel plus spacing plus chart: margins 2 and 2, panel
    // 30, spacing 6, chart 400 give 440.
    resize(width(), m.top() + pnlWord_->sizeHint().height() + layout()->spacing() + pic.height + m.bottom());
    // The window moves up when its bottom would pass the bottom of the work area.
    if (QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        const int bottom = frameGeometry().bottom();
        // Moves up by the overflow but never above the work area: bottom 1100, area bottom 1040, y
        // 700 gives y 640.
        if (bottom > area.bottom()) move(x(), std::max(area.top(), y() - (bottom - area.bottom())));
    }
}

void WordListWindow::BackToList() {
    // Nothing to do when the list is already shown.
    if (!PictureShown()) return;
    imgWord_->hide();
    setWindowTitle(savedCaption_);
    sgWord_->show();
    lblAllRow_->show();
    sgWord_->setFocus();
}

void WordListWindow::RefreshStats() {
    // Element 1 of the stats is shown, or 0 without stats.
    bbtnWordSum_->setText(QString::number(env_.stats ? (*env_.stats)[1] : 0));
    if (PictureShown()) imgWord_->update();
}

void WordListWindow::ApplyGridFont(const QFont& f) {
    sgWord_->setFont(f);
    const QFontMetrics fm(f);
    // Rows are 1.3 font heights: height 20 gives 26 pixels.
    sgWord_->verticalHeader()->setDefaultSectionSize(fm.height() * 13 / 10);
    const int digit = fm.horizontalAdvance(QLatin1Char('0'));
    // Number column 9 digits wide, word column 25; the definition column stretches.
    sgWord_->setColumnWidth(0, 9 * digit);
    sgWord_->setColumnWidth(1, 25 * digit);
}

bool WordListWindow::GridKey(QKeyEvent* k) {
    const QString t = k->text();
    // Picks only rows of rows_, so a table row is consumed without effect.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space) {
        if (Selected() >= 0 && Selected() < static_cast<int>(rows_.size())) Q_EMIT rowPicked(Selected());
        return true;
    }
    if (t.size() == 1 && t[0] >= QLatin1Char('1') && t[0] <= QLatin1Char('9')) {
        // Digits 1 to 9 set the step used by "+" and "-"; no size changes yet.
        fontStep_ = t[0].digitValue();
        return true;
    }
    if (t == QLatin1String("+") || t == QLatin1String("-")) {
        // The settings colours are applied on each "+" or "-"; without settings the palette stays.
        if (env_.settings) {
            QPalette pal = sgWord_->palette();
            pal.setColor(QPalette::Base, ToQColor(env_.settings->ColorFormFonText));
            pal.setColor(QPalette::Text, ToQColor(env_.settings->ColorFormText));
            sgWord_->setPalette(pal);
        }
        QFont f = sgWord_->font();
        int size = NextListFontSize(f.pointSize(), fontStep_, t == QLatin1String("+"));
        f.setPointSize(size);
        // A row may not grow beyond 120 pixels: then the font goes down by the step once more.
        if (QFontMetrics(f).height() * 13 / 10 > 120) f.setPointSize(std::max(6, size - fontStep_));
        ApplyGridFont(f);
        return true;
    }
    // Back to the application palette and font at 9 points.
    if (t == QLatin1String("*")) {
        sgWord_->setPalette(QApplication::palette());
        QFont f = QApplication::font();
        f.setPointSize(9);
        ApplyGridFont(f);
        return true;
    }
    if (t == QLatin1String("/")) {
        const auto chosen = chooseFont ? chooseFont(sgWord_->font()) : [&]() -> std::optional<QFont> {
            bool ok = false;
            const QFont f = QFontDialog::getFont(&ok, sgWord_->font(), this);
            return ok ? std::optional<QFont>(f) : std::nullopt;
        }();
        // A cancelled dialog or hook keeps the font.
        if (chosen) ApplyGridFont(*chosen);
        return true;
    }
    // Other keys go on to the grid for its usual navigation.
    return false;
}

bool WordListWindow::eventFilter(QObject* o, QEvent* e) {
    if (o == sgWord_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Escape and Ctrl+Tab are taken before the grid can use them and handled as the window's
        // keys.
        if (k->key() == Qt::Key_Escape || (k->key() == Qt::Key_Tab && k->modifiers() & Qt::ControlModifier)) {
            keyPressEvent(k); // the window's own keys
            return true;
        }
        if (GridKey(k)) return true;
    }
    if (o == sgWord_->viewport() && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        // A right-button release anywhere in the list closes the window.
        close();
        return true;
    }
    if (o == sgWord_->viewport() && e->type() == QEvent::Wheel) {
        // 120 pixels of rows per notch, whole rows; the scroll bar keeps the last page full.
        const int rowHeight = std::max(1, sgWord_->verticalHeader()->defaultSectionSize());
        const int notches = static_cast<QWheelEvent*>(e)->angleDelta().y() / 120;
        QScrollBar* bar = sgWord_->verticalScrollBar();
        // Whole notches only, so a delta under 120 scrolls nothing; row height 26 gives 120/26 = 4
        // rows per notch, one notch up subtracts 4 from the row-counted bar.
        bar->setValue(bar->value() - notches * std::max(1, 120 / rowHeight));
        return true;
    }
    if (o == sgWord_->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        const int row = Selected();
        const int y = static_cast<int>(m->position().y());
        const bool numberColumn = m->button() == Qt::LeftButton && sgWord_->columnAt(static_cast<int>(m->position().x())) == 0;
        if (numberColumn && row >= 0 && !sgWord_->viewport()->rect().intersects(sgWord_->visualItemRect(sgWord_->item(row, 0)))) {
            // The selected row is out of view: the click brings it under the pointer instead of
            // selecting another row.
            const int rowHeight = sgWord_->verticalHeader()->defaultSectionSize();
            // Row 50, y 78 and row height 25 set the top row to 50 − 78/26 = 47, putting row 50
            // fourth in view, under the pointer.
            sgWord_->verticalScrollBar()->setValue(row - y / (rowHeight + 1));
            return true;
        }
    }
    // Every other event, and clicks that do not match, take the normal path.
    return QWidget::eventFilter(o, e);
}

void WordListWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Escape on the chart returns to the list; only on the list does it close the window.
        if (PictureShown())
            BackToList();
        else
            close();
        return;
    }
    if (e->key() == Qt::Key_Tab && (e->modifiers() & Qt::ControlModifier)) {
        Q_EMIT switchFocus();
        return;
    }
    if (PictureShown() && e->text() == QLatin1String("/")) {
        const auto chosen = chooseColour ? chooseColour(barColour_) : [&]() -> std::optional<QColor> {
            const QColor c = QColorDialog::getColor(barColour_, this);
            return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
        }();
        // A cancelled choice keeps the bar colour.
        if (chosen) {
            barColour_ = *chosen;
            imgWord_->update();
        }
        return;
    }
    QWidget::keyPressEvent(e);
}

void WordListWindow::mousePressEvent(QMouseEvent* e) {
    // A click on the window outside the grid leaves the chart.
    BackToList();
    QWidget::mousePressEvent(e);
}

void WordListWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The chart's layout depends on its width, so it is repainted after a resize.
    if (PictureShown()) imgWord_->update();
}

void WordListWindow::SetPictureButtonVisible(bool on) { spdbtnPict_->setVisible(on); }

void WordListWindow::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Spontaneous hides from the window system do not emit listClosed.
    if (!e->spontaneous()) Q_EMIT listClosed();
}

void WordListWindow::closeEvent(QCloseEvent* e) {
    // The window is emptied before the close goes on, then closed tells the owner.
    Reset();
    QWidget::closeEvent(e);
    Q_EMIT closed();
}

// Unlike BackToList, also empties the rows and sets the default title rather than the saved one.
void WordListWindow::Reset() {
    imgWord_->hide();
    sgWord_->show();
    lblAllRow_->show();
    SetRows({}, -1);
    setWindowTitle(U("Список слов"));
}

} // namespace vez
