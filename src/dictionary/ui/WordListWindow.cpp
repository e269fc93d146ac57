#include "dictionary/ui/WordListWindow.h"

#include "dictionary/DictLookup.h"
#include "platform/qt/QtText.h"

#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vez {

WordListWindow::WordListWindow() {
    setObjectName("frmWord");
    setWindowTitle(U("Список слов"));
    sgWord_ = new QTableWidget(0, 3, this);
    sgWord_->setObjectName("sgWord");
    sgWord_->horizontalHeader()->hide();
    sgWord_->verticalHeader()->hide();
    sgWord_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgWord_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgWord_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgWord_->setWordWrap(false);
    sgWord_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    sgWord_->horizontalHeader()->setStretchLastSection(true);
    sgWord_->setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    sgWord_->setColumnWidth(1, fontMetrics().horizontalAdvance(U("'ааааааааааааааааа'")));
    lblAllRow_ = new QLabel(U("Строк - 0"), this);
    lblAllRow_->setObjectName("lblAllRow");
    // The picture library button; shown by the dictionary window when the library is available.
    spdbtnPict_ = new QToolButton(this);
    spdbtnPict_->setObjectName("spdbtnPict");
    spdbtnPict_->setText(U("Картинки"));
    spdbtnPict_->setToolTip(U("Библиотека картинок"));
    spdbtnPict_->setFocusPolicy(Qt::NoFocus);
    spdbtnPict_->hide();
    auto* tools = new QHBoxLayout;
    tools->addWidget(spdbtnPict_);
    tools->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addWidget(sgWord_);
    lay->addWidget(lblAllRow_);
    connect(spdbtnPict_, &QToolButton::clicked, this, &WordListWindow::pictureLibraryRequested);
    connect(sgWord_, &QTableWidget::cellClicked, this, [this](int row, int) { Q_EMIT rowPicked(row); });
    resize(560, 600);
}

void WordListWindow::SetRows(std::vector<TDictEntry> rows, int selected) {
    rows_ = std::move(rows);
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
    Select(selected);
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
    return sel.isEmpty() ? -1 : sel.front().row();
}

void WordListWindow::SetPictureButtonVisible(bool on) { spdbtnPict_->setVisible(on); }

void WordListWindow::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (!e->spontaneous()) Q_EMIT listClosed();
}

void WordListWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace vez
