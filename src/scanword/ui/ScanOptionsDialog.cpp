/*
 * Builds the scanword builder's operative settings window and keeps its controls in step with
 * three stores. Each control writes its change straight through: the short-word check and limits
 * go to oper_, nonstandard directions and the method go to the program settings through
 * ScanOperSettings' static setters, and the area goes to oper_ and then to the builder. Refresh
 * reads every value back under signal blockers, so showing or re-activating the window never
 * writes anything back. BlockPreview draws how the builder's current grid splits into blocks at
 * the chosen area.
 */
#include "scanword/ui/ScanOptionsDialog.h"

#include "platform/qt/QtText.h"
#include "scanword/ScanBuilder.h"
#include "scanword/ScanDraw.h"
#include "platform/qt/PainterCanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vez {
namespace {


// The preview shows each cell as a few pixels so that the blocks can be told apart on a screen.
constexpr int kPreviewScale = 3;

// Holds only references and computes the blocks anew on every paint, so a call to update() is all
// it needs after the area or the grid size changes.
class BlockPreview : public QWidget {
  public:
    BlockPreview(ScanOperSettings& oper, ScanBuilder& builder, QWidget* parent)
        : QWidget(parent), oper_(oper), builder_(builder) {
        // Room for 40 cells each way at the preview scale plus two pixels, e.g. 40 * 3 + 2 = 122
        // pixels.
        setMinimumSize(40 * kPreviewScale + 2, 40 * kPreviewScale + 2);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        PainterCanvas canvas(p);
        const ScanBlocks blocks = ComputeScanBlocks(builder_.width(), builder_.height(), oper_.area());
        // Block counts scaled to pixels, then centred: a widget 150 pixels wide showing 30 columns
        // (90 pixels) starts drawing at x = 30.
        const int w = blocks.width * kPreviewScale, h = blocks.height * kPreviewScale;
        DrawBlockPreview(canvas, blocks, (width() - w) / 2, (height() - h) / 2, kPreviewScale, 0xFFFFFF, 0);
    }

  private:
    ScanOperSettings& oper_;
    ScanBuilder& builder_;
};

} // namespace

ScanOptionsDialog::ScanOptionsDialog(Settings& settings, ScanOperSettings& oper, ScanBuilder& builder, QWidget* parent)
    : QWidget(parent, Qt::Tool), settings_(settings), oper_(oper), builder_(builder) {
    setObjectName(QStringLiteral("frmSetOper"));
    setWindowTitle(U("Оперативные настройки"));

    auto* grpShort = new QGroupBox(U(" Кол-во коротких слов "), this);
    auto* shortLay = new QGridLayout(grpShort);
    chbShort_ = new QCheckBox(U("включить проверку"), grpShort);
    chbShort_->setObjectName(QStringLiteral("chbShort"));
    shortLay->addWidget(chbShort_, 0, 0, 1, 2);
    shortLay->addWidget(new QLabel(U("длина"), grpShort), 1, 0);
    shortLay->addWidget(new QLabel(U("не более"), grpShort), 1, 1);
    // Lengths 2, 3 and 4 map to limits_[0..2] and to grid rows 2 to 4, below the checkbox in row 0
    // and the captions in row 1; each field's top comes from MaxLimit for its length.
    for (int n = 2; n <= 4; ++n) {
        auto* field = new QSpinBox(grpShort);
        field->setObjectName(QStringLiteral("editLimit%1").arg(n));
        field->setRange(0, ScanOperSettings::MaxLimit(n));
        limits_[n - 2] = field;
        shortLay->addWidget(new QLabel(QString::number(n), grpShort), n, 0);
        shortLay->addWidget(field, n, 1);
        connect(field, &QSpinBox::valueChanged, this, [this, n](int v) { oper_.SetLimit(n, v); });
    }
    // The limit fields can be edited only while the check is on.
    connect(chbShort_, &QCheckBox::toggled, this, [this](bool on) {
        oper_.SetShortCheck(on);
        for (QSpinBox* f : limits_) f->setEnabled(on);
    });

    auto* grpPermit = new QGroupBox(U(" Нестандартные направления "), this);
    auto* permitLay = new QVBoxLayout(grpPermit);
    chbPermit_ = new QCheckBox(U("разрешить"), grpPermit);
    chbPermit_->setObjectName(QStringLiteral("chbPermit"));
    permitLay->addWidget(chbPermit_);
    connect(chbPermit_, &QCheckBox::toggled, this,
            [this](bool on) { ScanOperSettings::SetPermitArrows(settings_, on); });

    // The generation method is a setting of the program, like the nonstandard directions.
    auto* grpMethod = new QGroupBox(U(" Способ составления "), this);
    auto* methodLay = new QVBoxLayout(grpMethod);
    cmbMethod_ = new QComboBox(grpMethod);
    cmbMethod_->setObjectName(QStringLiteral("cmbMethod"));
    cmbMethod_->addItem(U("по блокам, случайный"));
    cmbMethod_->addItem(U("умный, с исправлением"));
    methodLay->addWidget(cmbMethod_);
    connect(cmbMethod_, &QComboBox::currentIndexChanged, this,
            [this](int i) { ScanOperSettings::SetMethod(settings_, i); });

    auto* grpArea = new QGroupBox(U(" Область составления "), this);
    auto* areaLay = new QHBoxLayout(grpArea);
    tbArea_ = new QSlider(Qt::Vertical, grpArea);
    tbArea_->setObjectName(QStringLiteral("tbArea"));
    tbArea_->setRange(ScanOperSettings::kMinArea, ScanOperSettings::kMaxArea);
    tbArea_->setTickPosition(QSlider::TicksBothSides);
    tbArea_->setPageStep(1);
    imgBlocks_ = new BlockPreview(oper_, builder_, grpArea);
    // The slider alone shows no number: the value stands beside it.
    lblArea_ = new QLabel(grpArea);
    lblArea_->setObjectName(QStringLiteral("lblArea"));
    lblArea_->setMinimumWidth(lblArea_->fontMetrics().horizontalAdvance(QStringLiteral("00")));
    areaLay->addWidget(tbArea_);
    areaLay->addWidget(lblArea_);
    areaLay->addWidget(imgBlocks_);
    // The label follows the slider at once; when SetArea returns false nothing else happens.
    // Otherwise the preview repaints and the builder is told before the hook runs, so the caller
    // redraws a layout that has already been cleared.
    connect(tbArea_, &QSlider::valueChanged, this, [this](int q) {
        lblArea_->setNum(q);
        if (!oper_.SetArea(q)) return;
        imgBlocks_->update();
        builder_.AreaChanged();
        if (onAreaChanged_) onAreaChanged_();
    });

    lstbxLen_ = new QListWidget(this);
    lstbxLen_->setObjectName(QStringLiteral("lstbxLen"));

    auto* left = new QVBoxLayout;
    left->addWidget(grpShort);
    left->addWidget(grpPermit);
    left->addWidget(grpMethod);
    left->addWidget(grpArea);
    auto* lay = new QHBoxLayout(this);
    lay->addLayout(left);
    lay->addWidget(lstbxLen_);
    Refresh();
}

void ScanOptionsDialog::Refresh() {
    // Without the blockers, setting the values would fire the handlers above, write the shown
    // values back and, for the slider, clear the builder's layout. Because the checkbox's toggled
    // handler is blocked, the limit fields' enabled state is set here directly.
    const QSignalBlocker b0(chbShort_), b1(chbPermit_), b2(tbArea_), b3(cmbMethod_);
    cmbMethod_->setCurrentIndex(ScanOperSettings::method(settings_));
    chbShort_->setChecked(oper_.shortCheck());
    for (int n = 2; n <= 4; ++n) {
        const QSignalBlocker b(limits_[n - 2]);
        limits_[n - 2]->setValue(oper_.limit(n));
        limits_[n - 2]->setEnabled(oper_.limitsEnabled());
    }
    chbPermit_->setChecked(ScanOperSettings::PermitArrows(settings_));
    tbArea_->setValue(oper_.area());
    lblArea_->setNum(oper_.area());
    lstbxLen_->clear();
    // The list is rebuilt from scratch each time, so it comes out empty after ClearLengths.
    for (const std::string& row : oper_.LengthRows()) lstbxLen_->addItem(ToQ(row));
    imgBlocks_->update();
}

void ScanOptionsDialog::showEvent(QShowEvent* e) {
    // A list from an earlier layout would describe a grid no longer shown.
    if (builder_.state() != ScanBuilder::kIdle) oper_.ClearLengths();
    Refresh();
    QWidget::showEvent(e);
}

void ScanOptionsDialog::changeEvent(QEvent* e) {
    // Re-reads the stores whenever this window becomes the active one, so changes made elsewhere
    // while it was in the background show up.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Refresh();
    QWidget::changeEvent(e);
}

// Escape and F1 are consumed here and never reach the base class; every other key is passed on.
void ScanOptionsDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (e->key() == Qt::Key_F1) {
        if (onHelp_) onHelp_();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace vez
