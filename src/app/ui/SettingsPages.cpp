/*
 * Builds settings dialogs out of pages of controls, each bound to one settings key. The Add
 * methods create a control, connect its edits to SetSettingValueText followed by Changed, and
 * register through Bind a refresher that shows the stored value again. Reload runs every refresher
 * under loading_, so the controls' own change signals write nothing back, and then schedules the
 * previews; Changed does the same scheduling and calls the hook after a real edit. Tab i owns
 * codes_[i] and previewColumns_[i], which the window code and AddPreview rely on.
 */
#include "app/ui/SettingsPages.h"

#include "app/ui/SettingsPreview.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "widgets/UiColor.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vez {

namespace {

// Packs the colour as red in the low byte, then green, then blue: QColor(255, 0, 0) gives 255, and
// QColor(0, 0, 255) gives 0xFF0000.
TColor FromQColor(const QColor& c) {
    return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Reads the face, size and style keys under one prefix. Size is clamped to at least 1, so an empty
// or non-numeric size gives 1. Style is a string of '1'/'0' flags in the order bold, italic,
// underline, strike-out: "0100" gives italic only, and missing characters count as off.
QFont FontOf(const Settings& s, const std::string& prefix) {
    QFont f(ToQ(SettingValueText(s, prefix + "Name")));
    f.setPointSize(std::max(1, std::atoi(SettingValueText(s, prefix + "Size").c_str())));
    const std::string style = SettingValueText(s, prefix + "Style");
    f.setBold(style.size() > 0 && style[0] == '1');
    f.setItalic(style.size() > 1 && style[1] == '1');
    f.setUnderline(style.size() > 2 && style[2] == '1');
    f.setStrikeOut(style.size() > 3 && style[3] == '1');
    return f;
}

} // namespace

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {
    setMinimumWidth(90);
    SetValue(0);
}

// Never emits chosen, so refreshers can call it during Reload without writing anything back.
void ColorButton::SetValue(TColor c) {
    value_ = c;
    QPixmap swatch(36, 14);
    swatch.fill(ToQColor(c));
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
    // A system colour follows the desktop's scheme; its number says so.
    setText(c < 0 ? U("системный") : ToQColor(c).name());
}

FontButton::FontButton(QWidget* parent) : QPushButton(parent) {}

void FontButton::SetValue(const QFont& f) {
    value_ = f;
    QStringList style;
    if (f.bold()) style << U("жирный");
    if (f.italic()) style << U("курсив");
    if (f.underline()) style << U("подчеркнутый");
    if (f.strikeOut()) style << U("зачеркнутый");
    // Shows face, size and any style words, for example "Arial, 12, bold, italic"; an empty style
    // list adds nothing after the size.
    setText(QStringLiteral("%1, %2%3")
                .arg(f.family())
                .arg(f.pointSize())
                .arg(style.isEmpty() ? QString() : QStringLiteral(", ") + style.join(QStringLiteral(", "))));
}

SettingsPages::SettingsPages(AppState& state, Dialogs& dialogs, const char* objectName, const QString& caption,
                             QWidget* parent)
    : QDialog(parent), state_(state), dialogs_(dialogs) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    setModal(true);
    // Default choosers open the Qt dialogs; a cancelled dialog gives nullopt, and the control then
    // keeps its value.
    chooseColor_ = [this](const QColor& start, const QString& title) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(start, this, title);
        if (!c.isValid()) return std::nullopt;
        return c;
    };
    chooseFont_ = [this](const QFont& start, const QString& title) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, start, this, title);
        if (!ok) return std::nullopt;
        return f;
    };

    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pcSet"));
    layout->addWidget(pages_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = new QPushButton(U("Со&хранить"), this);
    save->setObjectName(QStringLiteral("bbSave"));
    auto* ok = new QPushButton(U("О&К"), this);
    ok->setObjectName(QStringLiteral("bbOK"));
    ok->setDefault(true);
    buttons->addWidget(save);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &SettingsPages::Save);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The window code names the page shown, so that help opens at it.
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        // While the dialog is hidden (building, Reload before exec) tab changes leave the window
        // code alone; pages without a code leave it unchanged too.
        if (isVisible() && PageCode() != 0) state_.windowCode = static_cast<std::uint8_t>(PageCode());
    });
    // finished follows both accept and reject, so the code saved by Open comes back however the
    // dialog closes.
    connect(this, &QDialog::finished, this, [this] { state_.windowCode = codeBefore_; });
}

SettingsPages::~SettingsPages() = default;

int SettingsPages::PageCode() const {
    const int i = pages_->currentIndex();
    // An index with no entry in codes_, or no current tab (-1), gives 0.
    return i >= 0 && i < static_cast<int>(codes_.size()) ? codes_[static_cast<size_t>(i)] : 0;
}

void SettingsPages::Open(QWidget* beside) {
    Reload();
    if (beside) {
        // Beside the main window's tool bar, at its right, as far as the screen allows.
        const QRect g = beside->frameGeometry();
        QPoint at(g.right() + 1, g.top());
        if (const QScreen* screen = beside->screen()) {
            const QRect area = screen->availableGeometry();
            const QSize size = sizeHint().expandedTo(this->size());
            // Clamps the top-left corner so that the whole dialog stays in the available area. For
            // example, with the area 0…1919, a width of 500 and g.right() at 1700, x becomes
            // min(1701, 1420) = 1420; if the dialog is wider than the area, the left edge wins.
            at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())));
            at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height())));
        }
        move(at);
    }
    // Saved before it is overwritten, so that finished can restore the code the caller had.
    codeBefore_ = state_.windowCode;
    if (PageCode() != 0) state_.windowCode = static_cast<std::uint8_t>(PageCode());
    exec();
}

void SettingsPages::Reload() {
    loading_ = true;
    // Refreshers set the controls, whose change signals would write the same values back and call
    // Changed; loading_ stops both.
    for (auto& r : refreshers_) r();
    loading_ = false;
    for (SettingsPreview* p : previews_) p->Schedule();
}

void SettingsPages::Changed() {
    // Edits made while Reload fills the controls are not user changes, so neither the previews nor
    // the hook are told.
    if (loading_) return;
    for (SettingsPreview* p : previews_) p->Schedule();
    if (changed_) changed_();
}

// Records the key for BoundKeys and the refresher for Reload; AddFont adds two more keys without
// refreshers, so the two vectors need not be the same length.
void SettingsPages::Bind(const std::string& key, std::function<void()> refresh) {
    boundKeys_.push_back(key);
    refreshers_.push_back(std::move(refresh));
}

void SettingsPages::AddCustom(std::string key, std::function<void()> refresh) { Bind(key, std::move(refresh)); }

// Each tab gets a form on the left and an empty column on the right; the column and the code are
// appended in tab order, so index i of codes_ and previewColumns_ matches tab i.
QFormLayout* SettingsPages::AddPage(const QString& title, const char* name, int code) {
    auto* page = new QWidget(pages_);
    page->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(page);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    row->addLayout(form, 1);
    auto* previewColumn = new QVBoxLayout;
    row->addLayout(previewColumn);
    previewColumns_.push_back(previewColumn);
    pages_->addTab(page, title);
    codes_.push_back(code);
    return form;
}

QWidget* SettingsPages::ColorControl(const Item& item) {
    auto* b = new ColorButton;
    b->setObjectName(QString::fromLatin1(item.key));
    const std::string k = item.key;
    const QString title = U(item.labelUtf8);
    connect(b, &QPushButton::clicked, this, [this, b, title] {
        if (auto c = chooseColor_(ToQColor(b->Value()), title)) {
            // The button is updated first, and chosen then writes the new value to memory; a
            // cancelled dialog changes neither.
            b->SetValue(FromQColor(*c));
            Q_EMIT b->chosen(b->Value());
        }
    });
    connect(b, &ColorButton::chosen, this, [this, k](TColor c) {
        SetSettingValueText(S(), k, std::to_string(c));
        Changed();
    });
    // The stored text is read with atoi, so an empty or non-numeric value shows as colour 0.
    Bind(k, [this, b, k] { b->SetValue(std::atoi(SettingValueText(S(), k).c_str())); });
    return b;
}

QWidget* SettingsPages::BoolControl(const Item& item) {
    auto* c = new QCheckBox(U(item.labelUtf8));
    c->setObjectName(QString::fromLatin1(item.key));
    const std::string k = item.key;
    connect(c, &QCheckBox::toggled, this, [this, k](bool on) {
        // toggled also fires when the refresher calls setChecked, hence the loading_ check. Only
        // the exact text "1" shows as checked.
        if (loading_) return;
        SetSettingValueText(S(), k, on ? "1" : "0");
        Changed();
    });
    Bind(k, [this, c, k] { c->setChecked(SettingValueText(S(), k) == "1"); });
    return c;
}

void SettingsPages::AddColors(QFormLayout* page, const std::vector<Item>& items) {
    auto* grid = new QGridLayout;
    for (size_t i = 0; i < items.size(); ++i) {
        // Two items to a row, each taking a label column and a button column: item 3 goes to row
        // 1, columns 2 and 3.
        const int r = static_cast<int>(i / 2), c = static_cast<int>(i % 2) * 2;
        grid->addWidget(new QLabel(U(items[i].labelUtf8)), r, c);
        grid->addWidget(ColorControl(items[i]), r, c + 1);
    }
    page->addRow(grid);
}

void SettingsPages::AddBools(QFormLayout* page, const std::vector<Item>& items) {
    auto* grid = new QGridLayout;
    for (size_t i = 0; i < items.size(); ++i)
        grid->addWidget(BoolControl(items[i]), static_cast<int>(i / 2), static_cast<int>(i % 2));
    page->addRow(grid);
}

void SettingsPages::AddNumber(QFormLayout* page, const char* key, const char* labelUtf8, int lo, int hi) {
    auto* n = new QSpinBox;
    n->setObjectName(QString::fromLatin1(key));
    // QSpinBox clamps setValue to lo…hi, so a stored value out of range is shown clamped; during
    // Reload the clamp is not written back.
    n->setRange(lo, hi);
    const std::string k = key;
    connect(n, &QSpinBox::valueChanged, this, [this, k](int v) {
        if (loading_) return;
        SetSettingValueText(S(), k, std::to_string(v));
        Changed();
    });
    page->addRow(U(labelUtf8), n);
    Bind(k, [this, n, k] { n->setValue(std::atoi(SettingValueText(S(), k).c_str())); });
}

void SettingsPages::AddChoice(QFormLayout* page, const char* key, const char* labelUtf8,
                              const std::vector<const char*>& itemsUtf8, const std::vector<const char*>& values) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(key));
    for (size_t i = 0; i < itemsUtf8.size(); ++i)
        box->addItem(U(itemsUtf8[i]), i < values.size() ? QString::fromLatin1(values[i]) : QString::number(i));
    const std::string k = key;
    connect(box, &QComboBox::currentIndexChanged, this, [this, box, k](int i) {
        // A stored text that matches no item makes findData return -1 and clears the box; that
        // index is ignored here, so the stored value stays.
        if (loading_ || i < 0) return;
        SetSettingValueText(S(), k, FromQ(box->itemData(i).toString()));
        Changed();
    });
    page->addRow(U(labelUtf8), box);
    Bind(k, [this, box, k] { box->setCurrentIndex(box->findData(ToQ(SettingValueText(S(), k)))); });
}

void SettingsPages::AddFont(QFormLayout* page, const char* prefix, const char* labelUtf8) {
    auto* b = new FontButton;
    const std::string p = prefix;
    b->setObjectName(QString::fromStdString(p + "Name"));
    const QString title = U(labelUtf8);
    connect(b, &QPushButton::clicked, this, [this, b, title] {
        if (auto f = chooseFont_(b->Value(), title)) {
            b->SetValue(*f);
            Q_EMIT b->chosen(*f);
        }
    });
    connect(b, &FontButton::chosen, this, [this, p](const QFont& f) {
        // A face the file cannot hold (not Windows-1251 text) keeps the old one.
        SetSettingValueText(S(), p + "Name", FromQ(f.family()));
        // A font whose size is not in points reports -1, so the size key keeps its old value.
        if (f.pointSize() > 0) SetSettingValueText(S(), p + "Size", std::to_string(f.pointSize()));
        FontStyle st{f.bold(), f.italic(), f.underline(), f.strikeOut()};
        SetSettingValueText(S(), p + "Style", FontStyleText(st));
        Changed();
    });
    page->addRow(title, b);
    Bind(p + "Name", [this, b, p] { b->SetValue(FontOf(S(), p)); });
    // Size and Style are listed as edited keys but have no refreshers of their own; the Name
    // refresher rebuilds the whole font from all three.
    boundKeys_.push_back(p + "Size");
    boundKeys_.push_back(p + "Style");
}

void SettingsPages::AddText(QFormLayout* page, const char* key, const char* labelUtf8,
                            std::function<bool(const fs::path&, std::string_view)> writeAtOnce) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(key));
    e->setMaxLength(static_cast<int>(kMaxIniText));
    const std::string k = key;
    connect(e, &QLineEdit::editingFinished, this, [this, e, k, writeAtOnce] {
        // A value saved with the other settings is read back without its surrounding spaces (the
        // file's reader trims them), so it is kept trimmed in memory too; texts written at once
        // keep theirs through their own writers.
        const std::string v = FromQ(writeAtOnce ? e->text() : e->text().trimmed());
        // Unchanged text writes nothing and calls no hook, so leaving the field without an edit
        // triggers no preview or file write.
        if (v == SettingValueText(S(), k)) return;
        if (!SetSettingValueText(S(), k, v)) {
            e->setText(ToQ(SettingValueText(S(), k))); // a value the file cannot hold is refused
            return;
        }
        // Written to the file only after the value in memory was accepted.
        if (writeAtOnce) writeAtOnce(state_.IniPath(), v);
        Changed();
    });
    page->addRow(U(labelUtf8), e);
    Bind(k, [this, e, k] { e->setText(ToQ(SettingValueText(S(), k))); });
}

void SettingsPages::AddPreview(QFormLayout* page, PreviewKind kind) {
    (void)page;
    auto* p = new SettingsPreview(kind, state_.settings);
    p->setObjectName(QStringLiteral("imgPreview"));
    previewColumns_.back()->addWidget(p);
    previewColumns_.back()->addStretch();
    previews_.push_back(p);
}

void SettingsPages::Save() {
    const QRect g = frameGeometry();
    // Centred over this window (the box is about 330 x 130).
    const int result = dialogs_.ShowMsgBox({ru("Установленные параметры сохраняются\rи при последующих запусках программы."),
                                            ru("Сохранить параметры?"), 13, kBtnCancel, kIconQuestion,
                                            g.center().x() - 165, g.center().y() - 65});
    // Yes writes every value in memory to the file; Default resets both the file and memory.
    if (result == kBtnYes) {
        SaveSettings(state_.IniPath(), state_.settings);
    } else if (result == kBtnDefault) {
        ResetSettings(state_.IniPath(), state_.settings);
        // After the reset, sound stays off on a machine where sounds are not possible, whatever
        // the defaults say.
        if (!state_.soundsPossible) state_.settings.Sound = false;
        Reload();
        // Reload runs under loading_, so the controls' handlers skip Changed; the hook is called
        // directly so that open windows follow the reset values.
        if (changed_) changed_();
    }
}

void SettingsPages::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        accept(); // Esc closes like "OK": the values in memory stay
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vez
