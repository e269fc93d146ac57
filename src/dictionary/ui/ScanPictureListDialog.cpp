/*
 * Shows a modal checklist over the caller's vector of `PictScanItem`, held by reference, with one
 * checkable row per item in the vector's order. Each tick change is written straight back into
 * `items_` by `Recount`, so the vector holds the ticks also when the dialog is cancelled. A status
 * bar shows the ticked count and the library's usable total. `Choose` builds the dialog on the
 * stack, runs it, and reports whether OK closed it.
 */
#include "dictionary/ui/ScanPictureListDialog.h"

#include "platform/Text.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vez {

ScanPictureListDialog::ScanPictureListDialog(std::vector<PictScanItem>& items, const PictList& library,
                                             QWidget* parent)
    : QDialog(parent), items_(items) {
    setObjectName(QStringLiteral("frmPictScan"));
    setWindowTitle(ToQ(ru("Картинки сканворда")));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lvPictScan"));
    list_->setSortingEnabled(false); // the items come sorted by caption
    for (const PictScanItem& i : items_) {
        auto* it = new QListWidgetItem(ToQ(i.word), list_);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(i.ticked ? Qt::Checked : Qt::Unchecked);
    }
    ticked_ = new QLabel(this);
    // The total is taken once from the library and does not follow the ticks.
    total_ = new QLabel(ToQ(ru("Всего - ") + std::to_string(library.Usable())), this);
    select_ = new QPushButton(this);
    select_->setObjectName(QStringLiteral("bbSelect"));
    auto* ok = new QPushButton(ToQ(ru("O&K")), this);
    ok->setObjectName(QStringLiteral("bbOk"));
    auto* cancel = new QPushButton(ToQ(ru("&Отмена")), this);
    cancel->setObjectName(QStringLiteral("bbCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(select_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbPict"));
    status->setSizeGripEnabled(false);
    ticked_->setObjectName(QStringLiteral("sbPict0"));
    total_->setObjectName(QStringLiteral("sbPict1"));
    status->addWidget(ticked_, 1);
    status->addWidget(total_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    layout->addWidget(status);
    // This fires for every single check change, so `ToggleAll`'s loop runs `Recount` once per
    // changed row.
    connect(list_, &QListWidget::itemChanged, this, [this] { Recount(); });
    connect(select_, &QPushButton::clicked, this, [this] { ToggleAll(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (list_->count()) list_->setCurrentRow(0);
    list_->setFocus();
    // The initial count and button text are set before the dialog is shown.
    Recount();
}

void ScanPictureListDialog::Recount() {
    int n = 0;
    for (int i = 0; i < list_->count(); ++i) {
        const bool on = list_->item(i)->checkState() == Qt::Checked;
        // Row i maps to item i, because the rows were added in the vector's order and sorting is
        // off.
        items_[static_cast<std::size_t>(i)].ticked = on;
        n += on;
    }
    ticked_->setText(ToQ(ru("Картинок - ") + std::to_string(n)));
    // All ticked: the button clears them all, otherwise it ticks them all.
    select_->setText(ToQ(ru(n == list_->count() ? "Отмен&ить все" : "В&ыделить все")));
}

void ScanPictureListDialog::ToggleAll() {
    int n = 0;
    for (int i = 0; i < list_->count(); ++i) n += list_->item(i)->checkState() == Qt::Checked;
    // With 3 of 5 ticked, all become ticked; with 5 of 5, all are cleared.
    const Qt::CheckState to = n == list_->count() ? Qt::Unchecked : Qt::Checked;
    for (int i = 0; i < list_->count(); ++i) list_->item(i)->setCheckState(to);
    Recount();
}

bool ScanPictureListDialog::Choose(std::vector<PictScanItem>& items, const PictList& library, QWidget* parent) {
    ScanPictureListDialog d(items, library, parent);
    // Only the OK button accepts; Cancel and closing the window reject.
    return d.exec() == QDialog::Accepted;
}

} // namespace vez
