/*
 * Builds the crossword and scanword settings windows from rows added to pages of the shared
 * SettingsPages base, each row tied to a settings key by name. Most rows are generic; a few have
 * their own code: the Cyrillic-only box and the metafile face write their key to the settings file
 * at once, the cell-size labels open a number prompt on double click through an event filter, and
 * the closing text and answers list go through their own dialogs. After each such edit ShowState
 * refreshes the value labels and Changed is called.
 */
#include "app/ui/SettingsWindow.h"

#include "platform/Text.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QEvent>
#include <cctype>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace vez {

namespace {

// Shared by the picture and print pages (cell shapes) and by both windows (filling order).
const std::vector<const char*> kCellForms = {"квадрат", "скругленный квадрат", "круг"};
const std::vector<const char*> kFillRules = {"по порядку", "от пустых", "от длинных", "зигзагом", "случайно",
                                             "умный поиск"};

// Strips spaces and tabs from both ends: "  26\t" gives "26", and a blank string gives an empty
// one.
std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The caption's '&' makes a keyboard mnemonic; with the buddy the caller sets, it moves focus to
// the value label beside it.
QLabel* HutchLabel(const char* name, const char* captionUtf8) {
    auto* l = new QLabel(U(captionUtf8));
    l->setObjectName(QString::fromLatin1(name));
    l->setToolTip(U("Двойной щелчок: размер клетки решетки"));
    // The double click is the way in; show it as something to click.
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("text-decoration: underline"));
    return l;
}

} // namespace

SettingsWindow::SettingsWindow(AppState& state, Dialogs& dialogs, QWidget* parent)
    : SettingsPages(state, dialogs, "frmSet", U("Параметры кроссворда"), parent) {
    // General: the windows' own font and colours, typing, sounds, the splash picture, the filling rule.
    QFormLayout* p = AddPage(U("Общие"), "tsGeneral", wc::SetGeneral);
    AddFont(p, "FontForm", "Шрифт окон");
    AddColors(p, {{"ColorFormFon", "Фон клеток букв"},
                  {"ColorFormText", "Текст окон"},
                  {"ColorFormFonText", "Фон текста"},
                  {"ColorFormPole", "Поле вокруг решетки"},
                  {"ColorFormResh", "Линии решетки"},
                  {"ColorFormFonOut", "Внешний фон"},
                  {"ColorFormChis", "Цифры и буквы решетки"},
                  {"ColorFormLbl", "Надписи"},
                  {"ColorSelFont", "Цвет выделения надписей"}});
    AddBools(p, {{"FloatLogo", "Плавающая картинка заставки"}, {"Sound", "Звуки"}});
    AddChoice(p, "FillAlgorithm", "Порядок заполнения", kFillRules);
    // Built here rather than by AddBools because its key is written to the settings file at once
    // through its own writer.
    auto* cyr = new QCheckBox(U("Только русские буквы в поле слова словаря"));
    cyr->setObjectName(QStringLiteral("OnlyCirillic"));
    connect(cyr, &QCheckBox::toggled, this, [this](bool on) {
        // Setting the box from the settings (the custom function added at the end of the
        // constructor) fires toggled with the value already stored; returning here keeps that from
        // writing the file again and from reporting a change.
        if (S().OnlyCirillic == on) return;
        S().OnlyCirillic = on;
        WriteOnlyCirillic(State().IniPath(), on);
        Changed();
    });
    p->addRow(cyr);

    // The picture files and the picture window.
    p = AddPage(U("Рисунок"), "tsPicture", wc::SetPicture);
    AddColors(p, {{"ColorRisFon", "Фон"},
                  {"ColorRisText", "Текст"},
                  {"ColorRisFonText", "Фон текста"},
                  {"ColorRisPole", "Поле"},
                  {"ColorRisResh", "Линии решетки"},
                  {"ColorRisChis", "Цифры"},
                  {"ColorRisHeader", "Заголовок"}});
    AddFont(p, "FontRis", "Шрифт текста");
    AddFont(p, "FontRisHeader", "Шрифт заголовка");
    // The label itself takes the double click (filtered at the end of the constructor); the value
    // label only shows the number.
    lblHutchRis_ = HutchLabel("lblHutchRis", "Р&исунок");
    hutchRisValue_ = new QLabel;
    lblHutchRis_->setBuddy(hutchRisValue_);
    p->addRow(lblHutchRis_, hutchRisValue_);
    AddChoice(p, "FormCellRis", "Форма клетки", kCellForms);
    AddNumber(p, "SpaceHeaderRis", "Пробелы в заголовке", 0, 20);
    AddBools(p, {{"FrameGratRis", "Поле под всей решеткой"},
                 {"TextToReshRis", "Текст по контуру решетки"},
                 {"FrameImgRis", "Рамка рисунка"},
                 {"GratRLRis", "Решетка справа"},
                 {"StringTextRis", "Каждое определение с новой строки"},
                 {"CellEmptyRis", "Подпись над пустой решеткой"},
                 {"ShadeRisPrint", "Тени (рисунок и печать)"}});
    AddNumber(p, "RowCros", "Колонок текста (0 - авто)", 0, 6);
    AddNumber(p, "WidthRis", "Ширина окна рисунка, %", 30, 100);
    // Captions pair by position with the file extensions of the second list.
    AddChoice(p, "FormatRis", "Формат файла рисунка", {"BMP", "JPEG", "EMF", "PNG", "PDF", "SVG"},
              {"bmp", "jpg", "emf", "png", "pdf", "svg"});
    // The metafile's face for the smallest text: a face alone, written at once as the picture
    // window writes it.
    auto* vect = new FontButton;
    vect->setObjectName(QStringLiteral("DefVectFont"));
    p->addRow(U("Шрифт метафайла"), vect);
    // Picking a face only sets the button and raises chosen; the handler below does the storing
    // and writing.
    connect(vect, &QPushButton::clicked, this, [this, vect] {
        if (auto f = ChooseFont(vect->Value(), U("Шрифт метафайла"))) {
            vect->SetValue(*f);
            Q_EMIT vect->chosen(*f);
        }
    });
    connect(vect, &FontButton::chosen, this, [this](const QFont& f) {
        // Only the font's family is kept; when SetSettingValueText refuses the value nothing is
        // written and no change is reported.
        if (!SetSettingValueText(S(), "DefVectFont", FromQ(f.family()))) return;
        WriteDefVectFont(State().IniPath(), S().DefVectFont);
        Changed();
    });
    // The function given to AddCustom puts its control in line with the settings in memory, here
    // the button's face.
    AddCustom("DefVectFont", [this, vect] { vect->SetValue(QFont(ToQ(S().DefVectFont))); });
    AddPreview(p, PreviewKind::CrosPicture);

    // Printed output.
    p = AddPage(U("Печать"), "tsPrint", wc::SetPrint);
    AddColors(p, {{"ColorPrintText", "Текст"},
                  {"ColorPrintPole", "Поле"},
                  {"ColorPrintResh", "Линии решетки"},
                  {"ColorPrintChis", "Цифры"},
                  {"ColorPrintHeader", "Заголовок"}});
    AddFont(p, "FontPrint", "Шрифт текста");
    AddFont(p, "FontPrintHeader", "Шрифт заголовка");
    lblHutchPrint_ = HutchLabel("lblHutchPrint", "Пе&чать");
    hutchPrintValue_ = new QLabel;
    lblHutchPrint_->setBuddy(hutchPrintValue_);
    p->addRow(lblHutchPrint_, hutchPrintValue_);
    AddChoice(p, "FormCellPrint", "Форма клетки", kCellForms);
    AddNumber(p, "SpaceHeaderPrint", "Пробелы в заголовке", 0, 20);
    AddBools(p, {{"FrameGratPrint", "Поле под всей решеткой"},
                 {"TextToReshPrint", "Текст по контуру решетки"},
                 {"FrameImgPrint", "Рамка страницы"},
                 {"GratRLPrint", "Решетка справа"},
                 {"StringTextPrint", "Каждое определение с новой строки"},
                 {"CellEmptyPrint", "Подпись над пустой решеткой"}});
    AddPreview(p, PreviewKind::CrosPrint);

    // The header of pictures and printouts, and the text at the end.
    p = AddPage(U("Заголовок"), "tsHeader", wc::SetHeader);
    AddText(p, "TextHeader", "Текст заголовка", [](const fs::path& ini, std::string_view v) {
        return WriteTextHeader(ini, v);
    });
    AddChoice(p, "AddToHeader", "К заголовку добавить", {"номер кроссворда с №", "имя кроссворда", "ничего"});
    AddChoice(p, "RegHeader", "Добавленное имя", {"все заглавные", "первая заглавная", "все строчные"});
    auto* author = new QPushButton(U("Составитель"));
    author->setObjectName(QStringLiteral("bbAuthor"));
    textAfterValue_ = new QLabel;
    textAfterValue_->setWordWrap(true);
    p->addRow(author, textAfterValue_);
    // The closing text has no edit row: the button opens a prompt and the label beside it shows
    // the stored text.
    connect(author, &QPushButton::clicked, this, &SettingsWindow::AskTextAfter);
    AddCustom("TextAfter", [this] { ShowState(); });

    // Colours of the other windows.
    p = AddPage(U("Окна"), "tsWindows", wc::SetWindows);
    AddColors(p, {{"ColorGratCurFon", "Решетки: фон текущей"},
                  {"ColorGratCurPen", "Решетки: линии текущей"},
                  {"ColorGratSaveFon", "Решетки: фон записываемой"},
                  {"ColorGratSavePen", "Решетки: линии записываемой"},
                  {"ColorViewFon", "Просмотр: фон"},
                  {"ColorViewPole", "Просмотр: поле"},
                  {"ColorViewLine", "Просмотр: линии"},
                  {"ColorViewSimbol", "Просмотр: буквы"},
                  {"ColorViewGridFon", "Просмотр: фон списка"},
                  {"ColorViewGridText", "Просмотр: текст списка"},
                  {"ColorRemakePole", "Доработка: поле"},
                  {"ColorRemakeNum", "Доработка: цифры"},
                  {"ColorRemakeFonNum", "Доработка: фон цифр"},
                  {"ColorRemakeLine", "Доработка: линии"},
                  {"ColorRemakeCur", "Доработка: текущее слово"},
                  {"ColorRemakeRep", "Доработка: повторы"}});

    // Answers: what goes under a crossword, and the list of crosswords whose answers go together.
    p = AddPage(U("Ответы"), "tsAnswers", wc::SetAnswers);
    AddBools(p, {{"TextAnswerUnderRis", "Ответы под рисунком"},
                 {"TextAnswerUnderPrint", "Ответы под печатью"},
                 {"ReshAnswerUnderRis", "Решетка с ответами под рисунком"},
                 {"ReshAnswerUnderPrint", "Решетка с ответами под печатью"},
                 {"HeaderGratAnswerRis", "Заголовок над решеткой с ответами (рисунок)"},
                 {"HeaderGratAnswerPrint", "Заголовок над решеткой с ответами (печать)"}});
    AddNumber(p, "RowAnswer", "Колонок ответов (0 - авто)", 0, 6);
    auto* collect = new QPushButton(U("Список ответов..."));
    collect->setObjectName(QStringLiteral("bbAnswers"));
    answersCount_ = new QLabel;
    p->addRow(collect, answersCount_);
    // While the picker runs, the window code says answers are being collected; afterwards it goes
    // back to the code of the page shown, and the count label is refreshed.
    connect(collect, &QPushButton::clicked, this, [this] {
        // Without a picker given through SetAnswersPicker the button does nothing.
        if (!pickAnswers_) return;
        State().windowCode = wc::CollectAnswers;
        pickAnswers_();
        State().windowCode = static_cast<std::uint8_t>(PageCode());
        ShowState();
    });

    // Installed once both labels exist, so double clicks on them reach eventFilter.
    lblHutchRis_->installEventFilter(this);
    lblHutchPrint_->installEventFilter(this);
    // These keys are shown in plain labels, not edit rows, so their custom function redraws every
    // label through ShowState.
    AddCustom("HutchRis", [this] { ShowState(); });
    AddCustom("HutchPrint", [this] { ShowState(); });
    AddCustom("OnlyCirillic", [this, cyr] { cyr->setChecked(S().OnlyCirillic); });
}

// Double clicks on the two cell-size labels are taken here and not passed on; every other event
// goes to the base filter.
bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && (watched == lblHutchRis_ || watched == lblHutchPrint_)) {
        AskHutch(watched == lblHutchPrint_);
        return true;
    }
    return SettingsPages::eventFilter(watched, event);
}

void SettingsWindow::AskHutch(bool print) {
    // A reference into the settings in memory, so an accepted number changes them directly.
    int& value = print ? S().HutchPrint : S().HutchRis;
    std::string input = std::to_string(value);
    const int r = Msg().ShowMsgBox({ru("Ввести число от 10 до 80  (оптимально 26)"), ru("Размер клетки решетки кроссворда"),
                                    14, kFocusInput, kIconNone},
                                   &input);
    if (r != kBtnOK) return;
    // Only the first two characters of the trimmed text count and both must be digits: "26" gives
    // 26, while "9" or "2a" is refused without a message.
    const std::string t = Trimmed(input).substr(0, 2);
    if (t.size() != 2 || !std::isdigit(static_cast<unsigned char>(t[0])) ||
        !std::isdigit(static_cast<unsigned char>(t[1])))
        return;
    const int n = std::stoi(t);
    // A two-digit number outside 10 to 80, such as 95, is refused the same way, leaving the
    // settings as they were.
    if (n < 10 || n > 80) return;
    value = n;
    // The number goes to the settings file at once, under the key of the label that was clicked.
    if (print)
        WriteHutchPrint(State().IniPath(), n);
    else
        WriteHutchRis(State().IniPath(), n);
    ShowState();
    Changed();
}

void SettingsWindow::AskTextAfter() {
    // Prefilled from the file, as the text there is what will be printed.
    std::string input = LoadSettings(State().IniPath()).Values.TextAfter;
    const int r = Msg().ShowMsgBox(
        {ru("Введите Ваше имя или текст :"), ru("Текст в конце кроссворда"), 14, kFocusInput, kIconNone}, &input);
    if (r != kBtnOK) return;
    // Only a non-empty text is written to the settings file; when SetSettingValueText refuses the
    // text nothing changes and no change is reported.
    const std::string text = Trimmed(input);
    if (!SetSettingValueText(S(), "TextAfter", text)) return;
    if (!text.empty()) WriteTextAfter(State().IniPath(), text);
    ShowState();
    Changed();
}

// Fills the labels that stand in for edit rows and enables two checkboxes only where they can act;
// it reads AppState as well as the settings, which is why it runs again after the answers picker.
void SettingsWindow::ShowState() {
    const QString cells = U("клеток по ширине: %1 (двойной щелчок по надписи - изменить)");
    hutchRisValue_->setText(cells.arg(S().HutchRis));
    hutchPrintValue_->setText(cells.arg(S().HutchPrint));
    textAfterValue_->setText(S().TextAfter.empty() ? U("(нет текста в конце кроссворда)") : ToQ(S().TextAfter));
    answersCount_->setText(U("в списке: %1").arg(State().answers.entries.size()));
    // Controls that cannot act: no splash picture to float, no sound output.
    if (auto* f = findChild<QCheckBox*>(QStringLiteral("FloatLogo"))) f->setEnabled(State().pictureState == 1);
    if (auto* s = findChild<QCheckBox*>(QStringLiteral("Sound"))) s->setEnabled(State().soundsPossible);
}

// Every page here gets code 0, unlike the numbered pages of the crossword window.
ScanSettingsWindow::ScanSettingsWindow(AppState& state, Dialogs& dialogs, QWidget* parent)
    : SettingsPages(state, dialogs, "frmSetScan", U("Параметры сканворда"), parent) {
    QFormLayout* p = AddPage(U("Окно"), "tsScanForm", 0);
    AddColors(p, {{"ColorFonForm", "Фон"},
                  {"ColorEmptyForm", "Пустая клетка"},
                  {"ColorFillForm", "Заполненная клетка"},
                  {"ColorLineForm", "Линии"},
                  {"ColorMeanForm", "Клетка определения"},
                  {"ColorMeanView", "Определение в просмотре"},
                  {"ColorTextForm", "Текст"}});
    AddText(p, "TextHeaderScan", "Текст заголовка", [](const fs::path& ini, std::string_view v) {
        return WriteTextHeaderScan(ini, v);
    });
    AddChoice(p, "ScanMethod", "Построение сетки", {"по блокам", "поиск с исправлением"});
    AddChoice(p, "FillAlgorithmScan", "Порядок заполнения", kFillRules);
    // The program the picture library starts to edit a picture (saved with the other settings).
    AddText(p, "PictEditor", "Редактор картинок");

    p = AddPage(U("Рисунок"), "tsScanPicture", 0);
    AddColors(p, {{"ColorFonRis", "Фон"},
                  {"ColorEmptyRis", "Пустая клетка"},
                  {"ColorFillRis", "Заполненная клетка"},
                  {"ColorLineRis", "Линии"},
                  {"ColorMeanRis", "Клетка определения"},
                  {"ColorTextRis", "Текст"}});
    AddChoice(p, "ArrowScan", "Стрелки", {"стиль 0", "стиль 1", "стиль 2", "стиль 3"});
    AddNumber(p, "BetwCellScan", "Зазор между клетками, точек", 0, 5);
    AddBools(p, {{"PermitArrow", "Нестандартные стрелки"}, {"IncludePicRis", "Картинки в рисунке"}});
    AddPreview(p, PreviewKind::ScanPicture);

    p = AddPage(U("Печать"), "tsScanPrint", 0);
    AddColors(p, {{"ColorFonPrint", "Фон"},
                  {"ColorEmptyPrint", "Пустая клетка"},
                  {"ColorFillPrint", "Заполненная клетка"},
                  {"ColorLinePrint", "Линии"},
                  {"ColorMeanPrint", "Клетка определения"},
                  {"ColorTextPrint", "Текст"}});
    AddBools(p, {{"IncludePicPrint", "Картинки в печати"}});
    AddPreview(p, PreviewKind::ScanPrint);

    p = AddPage(U("Ответы"), "tsScanAnswers", 0);
    AddBools(p, {{"TextAnswerUnderRisScan", "Ответы под рисунком"},
                 {"TextAnswerUnderPrintScan", "Ответы под печатью"},
                 {"ReshAnswerUnderRisScan", "Решетка с ответами под рисунком"},
                 {"ReshAnswerUnderPrintScan", "Решетка с ответами под печатью"},
                 {"StringAnswRis", "Ответы по одному в строке (рисунок)"},
                 {"StringAnswPrint", "Ответы по одному в строке (печать)"}});
    // The caption says 0 means two columns; any count up to 255 is accepted.
    AddNumber(p, "RowAnswerScan", "Колонок ответов (0 - две)", 0, 255);
}

} // namespace vez
