#include "browse/ui/DocumentBrowserWindow.h"

#include "browse/ui/HeaderTemplatesDialog.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "widgets/UiColor.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vez {

DocPreview::DocPreview(const Settings& settings, QWidget* parent) : QWidget(parent), settings_(settings) {
    setObjectName(QStringLiteral("imgViewCros"));
    setMinimumSize(260, 260);
}

void DocPreview::Show(const DocHeaderInfo* doc, bool scan) {
    shown_ = doc != nullptr;
    if (doc) doc_ = *doc;
    scan_ = scan;
    update();
}

void DocPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(settings_.ColorViewPole));
    if (!shown_ || doc_.width < 1 || doc_.height < 1) return;
    // The grid fits the panel, whatever its size.
    const int cell = std::max(4, std::min((width() - 2) / doc_.width, (height() - 2) / doc_.height));
    QFont f(ToQ(settings_.FontFormName));
    f.setPixelSize(std::max(6, cell * 2 / 3));
    p.setFont(f);
    const QColor fon = ToQColor(settings_.ColorViewFon), line = ToQColor(settings_.ColorViewLine),
                 simbol = ToQColor(settings_.ColorViewSimbol), mean = ToQColor(settings_.ColorMeanView);
    for (int y = 0; y < doc_.height; ++y)
        for (int x = 0; x < doc_.width; ++x) {
            const unsigned char c = static_cast<unsigned char>(doc_.rows[y][x]);
            const QRect r(x * cell, y * cell, cell + 1, cell + 1);
            if (c > '9' || c == '*') {
                p.fillRect(r, fon);
                p.setPen(simbol);
                if (c != '*') p.drawText(r, Qt::AlignCenter, ToQ(std::string(1, static_cast<char>(c))));
                p.setPen(line);
                p.drawRect(r.adjusted(0, 0, -1, -1));
            } else if (scan_ && c != '-') {
                p.fillRect(r, mean);
                p.setPen(line);
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
        }
}

DocumentBrowserWindow::DocumentBrowserWindow(const fs::path& home, const Settings& settings, Dialogs& dialogs,
                                             HeaderTemplates& templates, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), dialogs_(dialogs), core_(home, dialogs) {
    setObjectName(QStringLiteral("frmView"));
    frmHeader_ = new HeaderTemplatesDialog(templates, this);

    lblDir_ = new QLabel(this);
    lblDir_->setObjectName(QStringLiteral("lblDir"));
    cmbDir_ = new QComboBox(this);
    cmbDir_->setObjectName(QStringLiteral("cmbDir"));
    cmbDir_->setEditable(false); // a typed text never names a folder
    lblDir_->setBuddy(cmbDir_);

    sgrView_ = new QTableWidget(10, 10, this);
    sgrView_->setObjectName(QStringLiteral("sgrView"));
    QStringList heads;
    for (int i = 0; i < 10; ++i)
        heads << QStringLiteral(" %1").arg(i);
    sgrView_->setHorizontalHeaderLabels(heads);
    sgrView_->setVerticalHeaderLabels(heads);
    sgrView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgrView_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgrView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgrView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgrView_->horizontalHeader()->setDefaultSectionSize(26);
    sgrView_->verticalHeader()->setDefaultSectionSize(20);
    sgrView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgrView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            sgrView_->setItem(r, c, item);
        }
    sgrView_->setFixedSize(sgrView_->verticalHeader()->sizeHint().width() + 10 * 26 + 4,
                           sgrView_->horizontalHeader()->sizeHint().height() + 10 * 20 + 4);
    sgrView_->installEventFilter(this);
    sgrView_->viewport()->installEventFilter(this);

    auto* lblCell = new QLabel(U("Ячейка : "), this);
    lblNumView_ = new QLabel(QStringLiteral("01"), this);
    lblNumView_->setObjectName(QStringLiteral("lblNumView"));

    lblViewCS_ = new QLabel(this);
    lblViewCS_->setObjectName(QStringLiteral("lblViewCS"));
    lblViewAnswer_ = new QLabel(this);
    lblViewAnswer_->setObjectName(QStringLiteral("lblViewAnswer"));
    editViewCS_ = new QLineEdit(this);
    editViewCS_->setObjectName(QStringLiteral("editViewCS"));
    editViewAnswer_ = new QLineEdit(this);
    editViewAnswer_->setObjectName(QStringLiteral("editViewAnswer"));
    for (QLineEdit* e : {editViewCS_, editViewAnswer_}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, [this] { WriteTitles(); });
    }
    // The pop-up menus of the two title labels.
    auto labelMenu = [this](QLabel* label, QLineEdit* field, const char* change, const char* header) {
        auto* menu = new QMenu(label);
        QAction* a = menu->addAction(U("&Изменить"), this, [this] { WriteTitles(); });
        a->setObjectName(QString::fromLatin1(change));
        QAction* h = menu->addAction(U("&Шаблоны"), this, [this, field] { AppendTemplate(field); });
        h->setObjectName(QString::fromLatin1(header));
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(label, &QLabel::customContextMenuRequested, menu,
                [label, menu](const QPoint& pos) { menu->popup(label->mapToGlobal(pos)); });
    };
    labelMenu(lblViewCS_, editViewCS_, "pmChangeCros", "pmHeaderCros");
    labelMenu(lblViewAnswer_, editViewAnswer_, "pmChangeAnswer", "pmHeaderAnswer");

    bbDelFile_ = new QPushButton(U("Удалить &файл"), this);
    bbDelFile_->setObjectName(QStringLiteral("bbDelFile"));
    bbDelFolder_ = new QPushButton(U("Удалить &папку"), this);
    bbDelFolder_->setObjectName(QStringLiteral("bbDelFolder"));
    bbRenameFolder_ = new QPushButton(U("Пере&именовать"), this);
    bbRenameFolder_->setObjectName(QStringLiteral("bbRenameFolder"));
    for (QPushButton* b : {bbDelFile_, bbDelFolder_, bbRenameFolder_})
        b->setAutoDefault(false);

    imgViewCros_ = new DocPreview(settings_, this);
    imgViewCros_->installEventFilter(this);

    stbForm_ = new QStatusBar(this);
    stbForm_->setObjectName(QStringLiteral("stbForm"));
    stbForm_->setSizeGripEnabled(false);
    panelSize_ = new QLabel(this);
    panelCount_ = new QLabel(this);
    panelName_ = new QLabel(this);
    const QFontMetrics fm(font());
    panelSize_->setMinimumWidth(fm.horizontalAdvance(U("Размер решетки 0000 x 0000")) + 8);
    panelCount_->setMinimumWidth(fm.horizontalAdvance(U("Слов 0000 : 0000")) + 8);
    stbForm_->addWidget(panelSize_);
    stbForm_->addWidget(panelCount_);
    stbForm_->addWidget(panelName_, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(lblDir_);
    left->addWidget(cmbDir_);
    left->addWidget(sgrView_);
    auto* cellRow = new QHBoxLayout;
    cellRow->addWidget(lblCell);
    cellRow->addWidget(lblNumView_);
    cellRow->addStretch(1);
    left->addLayout(cellRow);
    left->addWidget(lblViewCS_);
    left->addWidget(editViewCS_);
    left->addWidget(lblViewAnswer_);
    left->addWidget(editViewAnswer_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbDelFile_);
    buttons->addWidget(bbDelFolder_);
    buttons->addWidget(bbRenameFolder_);
    left->addLayout(buttons);
    left->addStretch(1);
    auto* leftPanel = new QWidget(this);
    leftPanel->setObjectName(QStringLiteral("pnlLeft"));
    leftPanel->setLayout(left);
    leftPanel->installEventFilter(this);
    auto* top = new QHBoxLayout;
    top->addWidget(leftPanel);
    top->addWidget(imgViewCros_, 1);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(4, 4, 4, 0);
    all->addLayout(top, 1);
    all->addWidget(stbForm_);
    resize(760, 560);

    connect(cmbDir_, &QComboBox::activated, this, [this](int index) {
        core_.SelectFolder(index);
        ShowGrid();
        ShowCurrent();
    });
    connect(sgrView_, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (row >= 0 && col >= 0) lblNumView_->setText(QStringLiteral("%1%2").arg(row).arg(col));
    });
    connect(sgrView_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        core_.SetCell(CellAt(row, col));
        ShowCurrent();
    });
    connect(bbDelFile_, &QPushButton::clicked, this, [this] {
        if (core_.DeleteCurrent(texts_)) {
            ShowGrid();
            ShowCurrent();
        }
        sgrView_->setFocus();
    });
    connect(bbDelFolder_, &QPushButton::clicked, this, [this] {
        core_.DeleteFolder();
        Opening();
        sgrView_->setFocus();
    });
    connect(bbRenameFolder_, &QPushButton::clicked, this, [this] {
        if (core_.RenameFolder()) Opening();
        sgrView_->setFocus();
    });
}

DocumentBrowserWindow::~DocumentBrowserWindow() = default;

void DocumentBrowserWindow::Open(const std::string& kind, const QString& title) {
    setWindowTitle(title);
    core_.Open(kind);
    Opening();
    show();
    raise();
    activateWindow();
    cmbDir_->setFocus();
}

void DocumentBrowserWindow::Opening() {
    texts_ = BrowserTextsFor(core_.Kind(), settings_);
    const QString lbl = QStringLiteral("color: %1").arg(ToQColor(settings_.ColorFormLbl).name());
    for (QLabel* l : {lblDir_, lblViewCS_, lblViewAnswer_})
        l->setStyleSheet(lbl);
    const QString field =
        QStringLiteral("background: %1; color: %2")
            .arg(ToQColor(settings_.ColorFormFonText).name(), ToQColor(settings_.ColorFormText).name());
    cmbDir_->setStyleSheet(QStringLiteral("QComboBox { %1 }").arg(field));
    editViewCS_->setStyleSheet(field);
    editViewAnswer_->setStyleSheet(field);
    sgrView_->setStyleSheet(
        QStringLiteral("QTableWidget { background: %1; color: %2 }")
            .arg(ToQColor(settings_.ColorViewGridFon).name(), ToQColor(settings_.ColorViewGridText).name()));
    lblDir_->setText(ToQ(texts_.folderLabel));
    lblViewCS_->setText(ToQ(texts_.titleLabel));
    lblViewAnswer_->setText(ToQ(texts_.answersLabel));
    cmbDir_->clear();
    for (const auto& f : core_.Folders())
        cmbDir_->addItem(ToQ(f.name));
    cmbDir_->setCurrentIndex(core_.FolderIndex());
    ShowGrid();
    ShowCurrent();
}

void DocumentBrowserWindow::Refresh(const std::string& folder) {
    if (!isVisible()) return;
    const std::string current = core_.FolderName();
    core_.Refresh();
    cmbDir_->clear();
    for (const auto& f : core_.Folders())
        cmbDir_->addItem(ToQ(f.name));
    cmbDir_->setCurrentIndex(core_.FolderIndex());
    ShowGrid();
    if (UpperCase(folder) == UpperCase(core_.FolderName()) || core_.FolderName() != current) ShowCurrent();
}

void DocumentBrowserWindow::ShowGrid() {
    for (int n = 0; n < kBrowserCells; ++n) {
        const char m = core_.Mark(n);
        sgrView_->item(n / 10, n % 10)->setText(m ? QStringLiteral(" ") + QChar::fromLatin1(m) : QString());
    }
}

void DocumentBrowserWindow::SelectCell(int n) {
    core_.SetCell(n);
    sgrView_->setCurrentCell(n / 10, n % 10);
}

void DocumentBrowserWindow::ClearCurrent() {
    imgViewCros_->Show(nullptr, false);
    panelSize_->clear();
    panelCount_->clear();
    panelName_->clear();
    editViewCS_->clear();
    editViewAnswer_->clear();
}

void DocumentBrowserWindow::ShowCurrent() {
    {
        const QSignalBlocker block(sgrView_);
        sgrView_->setCurrentCell(core_.Cell() / 10, core_.Cell() % 10);
    }
    lblNumView_->setText(QStringLiteral("%1%2").arg(core_.Cell() / 10).arg(core_.Cell() % 10));
    const DocBrowser::CellView v = core_.ShowCell(settings_, texts_);
    if (!v.shown) {
        ClearCurrent();
        return;
    }
    panelSize_->setText(ToQ(v.sizeText));
    panelCount_->setText(ToQ(v.countText));
    panelName_->setText(ToQ(v.name));
    editViewCS_->setText(ToQ(v.titleField));
    editViewAnswer_->setText(ToQ(v.answerField));
    imgViewCros_->Show(&v.info, !core_.IsCros());
}

void DocumentBrowserWindow::WriteTitles() {
    core_.WriteTitles(FromQ(editViewCS_->text()), FromQ(editViewAnswer_->text()), FromQ(editViewCS_->text()));
}

void DocumentBrowserWindow::AppendTemplate(QLineEdit* field) {
    const std::string chosen = frmHeader_->Choose();
    if (!chosen.empty()) field->setText(field->text() + ToQ(chosen));
    field->setFocus();
}

void DocumentBrowserWindow::Settings9() {
    if (!settingsHook_) return;
    settingsHook_(core_.IsCros());
    Opening();
}

bool DocumentBrowserWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == editViewCS_ || o == editViewAnswer_) {
            if (k->text() == QStringLiteral("|")) return true; // the header's separator
            if (k->key() == Qt::Key_F4) {
                AppendTemplate(static_cast<QLineEdit*>(o));
                return true;
            }
        }
        if (o == sgrView_) {
            GridMove move;
            switch (k->key()) {
            case Qt::Key_Left:
                move = GridMove::Left;
                break;
            case Qt::Key_Right:
                move = GridMove::Right;
                break;
            case Qt::Key_Up:
                move = GridMove::Up;
                break;
            case Qt::Key_Down:
                move = GridMove::Down;
                break;
            default:
                return QWidget::eventFilter(o, e);
            }
            SelectCell(MoveInGrid(core_.Cell(), move));
            return true;
        }
    } else if (e->type() == QEvent::KeyRelease && o == sgrView_) {
        ShowCurrent();
    } else if (e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton &&
            (o == imgViewCros_ || o->objectName() == QLatin1String("pnlLeft"))) {
            Settings9();
            return true;
        }
    } else if (e->type() == QEvent::MouseMove && o == sgrView_->viewport()) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->buttons() & Qt::LeftButton) {
            const QModelIndex at = sgrView_->indexAt(m->position().toPoint());
            if (at.isValid()) lblNumView_->setText(QStringLiteral("%1%2").arg(at.row()).arg(at.column()));
        }
    }
    return QWidget::eventFilter(o, e);
}

void DocumentBrowserWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (e->key() == Qt::Key_F9) {
        Settings9();
        return;
    }
    QWidget::keyPressEvent(e);
}

void DocumentBrowserWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton)
        Settings9();
    else
        QWidget::mouseReleaseEvent(e);
}

void DocumentBrowserWindow::closeEvent(QCloseEvent* e) {
    ClearCurrent();
    cmbDir_->clear();
    QWidget::closeEvent(e);
    Q_EMIT closed();
}

} // namespace vez
