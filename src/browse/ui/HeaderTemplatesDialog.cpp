#include "browse/ui/HeaderTemplatesDialog.h"

#include "platform/qt/QtText.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vez {

HeaderTemplatesDialog::HeaderTemplatesDialog(HeaderTemplates& templates, QWidget* parent)
    : QDialog(parent), templates_(templates) {
    setObjectName(QStringLiteral("frmHeader"));
    setWindowTitle(U("Редактор шаблонов заголовков"));
    auto* bar = new QToolBar(this);
    auto button = [&](const char* name, const char* text, const char* hint, auto slot) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(U(text));
        b->setToolTip(U(hint));
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    tbtnAdd_ = button("tbtnAdd", "Добавить", "Добавить новую строку в конец списка", [this] {
        if (templates_.Add()) Fill();
    });
    tbtnDel_ = button("tbtnDel", "Удалить", "Удалить выделенную строку", [this] {
        if (templates_.Delete()) Fill();
    });
    tbtnEdit_ = button("tbtnEdit", "Изменить", "Редактировать строку", [this] {
        if (templates_.Edit()) Fill();
    });
    tbtnAddToHeader_ =
        button("tbtnAddToHeader", "В заголовок", "Добавить в заголовок", [this] { ChooseAndClose(); });
    tbtnHelp_ = button("tbtnHelp", "?", "Справка", [this] {
        if (help_) help_();
    });
    lsbHeader_ = new QListWidget(this);
    lsbHeader_->setObjectName(QStringLiteral("lsbHeader"));
    connect(lsbHeader_, &QListWidget::currentRowChanged, this, [this](int row) { templates_.Select(row); });
    connect(lsbHeader_, &QListWidget::itemDoubleClicked, this, [this] { ChooseAndClose(); });
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    l->addWidget(bar);
    l->addWidget(lsbHeader_, 1);
    resize(360, 300);
}

void HeaderTemplatesDialog::Fill() {
    const QSignalBlocker block(lsbHeader_);
    lsbHeader_->clear();
    for (const auto& line : templates_.Lines())
        lsbHeader_->addItem(ToQ(line));
    lsbHeader_->setCurrentRow(templates_.Selected());
}

void HeaderTemplatesDialog::ChooseAndClose() {
    templates_.Choose();
    accept();
}

std::string HeaderTemplatesDialog::Choose() {
    templates_.Show();
    Fill();
    lsbHeader_->setFocus();
    exec();
    return templates_.ChosenText();
}

void HeaderTemplatesDialog::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Delete:
        tbtnDel_->click();
        return;
    case Qt::Key_F4:
        tbtnEdit_->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ChooseAndClose();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

} // namespace vez
