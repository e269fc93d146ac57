#include "app/ui/SettingsPreview.h"
#include "app/ui/SettingsWindow.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>
#include <set>

using namespace vez;

namespace {

// Keys that other commands set, never the settings windows: the mode (its menu), the tool bar (F9
// in the main window) and the current grid storage (the storage window).
const std::set<std::string> kSetElsewhere = {"CrosScan", "ShowPanelMenu", "CurrGrat"};

// A program folder with the delivered settings file, read as start-up reads it.
struct Folder {
    test::TempHome home;
    test::ScriptedDialogs dialogs;
    AppState state;
    Folder() {
        state.programFolder = home.path();
        WriteDefaultIni(state.IniPath());
        state.settings = LoadSettings(state.IniPath()).Values;
        state.soundsPossible = true;
        state.pictureState = 1;
    }
    Settings FileValues() const { return LoadSettings(state.IniPath()).Values; }
};

// Both windows over one folder, with the colour and font questions answered by the test.
struct Windows {
    Folder f;
    SettingsWindow cros{f.state, f.dialogs};
    ScanSettingsWindow scan{f.state, f.dialogs};
    int colours = 0;
    Windows() {
        for (SettingsPages* w : {static_cast<SettingsPages*>(&cros), static_cast<SettingsPages*>(&scan)}) {
            // A new colour for every question, none of them a default of the file.
            w->SetColorChooser([this](const QColor&, const QString&) { return QColor(7, 11, 13 + colours++); });
            w->SetFontChooser([](const QFont&, const QString&) {
                QFont font(QStringLiteral("DejaVu Serif"), 13);
                font.setItalic(true);
                font.setUnderline(true);
                return std::optional<QFont>(font);
            });
            w->Reload();
            w->show();
        }
    }
    QWidget* Control(const std::string& key) {
        for (SettingsPages* w : {static_cast<SettingsPages*>(&cros), static_cast<SettingsPages*>(&scan)})
            if (auto* c = w->findChild<QWidget*>(QString::fromStdString(key))) return c;
        return nullptr;
    }
    void ClickSave(int answer) {
        f.dialogs.answers.push_back(answer);
        cros.findChild<QPushButton*>(QStringLiteral("bbSave"))->click();
    }
};

// Changes the control of `key` the way a user would; false when there is no control for it.
bool ChangeThroughControl(Windows& w, const std::string& key) {
    if (key == "HutchRis" || key == "HutchPrint") {
        w.f.dialogs.script.push_back({"Ввести число от 10 до 80  (оптимально 26)", kBtnOK, "33"});
        auto* label = w.cros.findChild<QLabel*>(QString::fromStdString("lbl" + key));
        if (!label) return false;
        QTest::mouseDClick(label, Qt::LeftButton);
        return true;
    }
    if (key == "TextAfter") {
        w.f.dialogs.script.push_back({"Введите Ваше имя или текст :", kBtnOK, "  Иван Петров  "});
        w.cros.findChild<QPushButton*>(QStringLiteral("bbAuthor"))->click();
        return true;
    }
    QWidget* c = w.Control(key);
    // The size and style of a font go with its face.
    if (!c && (key.ends_with("Size") || key.ends_with("Style")))
        c = w.Control(key.substr(0, key.size() - (key.ends_with("Size") ? 4 : 5)) + "Name");
    if (!c) return false;
    if (auto* b = qobject_cast<QPushButton*>(c)) {
        b->click();
    } else if (auto* box = qobject_cast<QCheckBox*>(c)) {
        if (!box->isEnabled()) return false;
        box->click();
    } else if (auto* n = qobject_cast<QSpinBox*>(c)) {
        n->setValue(n->value() == n->maximum() ? n->minimum() : n->maximum());
    } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
        combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
    } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
        e->setText(e->text() + QStringLiteral(" ЛЕТНИЙ"));
        Q_EMIT e->editingFinished();
    } else {
        return false;
    }
    return true;
}

} // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every key of the file that a user sets has a control in one of the two windows; changed there,
    // it reaches the file (at once, or on "Save") and is read back as it was set.
    void everyKeyRoundTripsThroughTheFile() {
        Windows w;
        const Settings defaults;
        for (const SettingKey& k : SettingKeys()) {
            if (kSetElsewhere.contains(k.key)) continue;
            QVERIFY2(ChangeThroughControl(w, k.key), k.key.c_str());
            QVERIFY2(SettingValueText(w.f.state.settings, k.key) != SettingValueText(defaults, k.key), k.key.c_str());
        }
        QVERIFY(w.f.dialogs.script.empty());
        QVERIFY(!w.f.dialogs.unexpected);
        w.ClickSave(kBtnYes);
        QCOMPARE(QString::fromStdString(w.f.dialogs.texts.back()),
                 QStringLiteral("Установленные параметры сохраняются\rи при последующих запусках программы."));
        QCOMPARE(w.f.dialogs.shown.back().buttons, 13);
        QCOMPARE(w.f.dialogs.shown.back().focus, kBtnCancel);

        const Settings file = w.f.FileValues();
        for (const SettingKey& k : SettingKeys()) {
            if (kSetElsewhere.contains(k.key)) continue;
            QVERIFY2(SettingValueText(file, k.key) == SettingValueText(w.f.state.settings, k.key), k.key.c_str());
        }
        QCOMPARE(file.HutchRis, 33);
        QCOMPARE(file.TextAfter, ru("Иван Петров"));
        QCOMPARE(file.FontRisName, std::string("DejaVu Serif"));
        QCOMPARE(FontStyleText(file.FontRisStyle), std::string("0110"));
    }

    // Cancel writes nothing; the reset writes the reset values, takes the crossword values back into
    // memory and shows them, and leaves the scanword values in memory until the next start.
    void saveCancelAndReset() {
        Windows w;
        const std::string before = ReadFileBytes(w.f.state.IniPath()).value();
        ChangeThroughControl(w, "ColorRisHeader");
        ChangeThroughControl(w, "ColorMeanRis");
        ChangeThroughControl(w, "FontFormName");
        w.ClickSave(kBtnCancel);
        QCOMPARE(ReadFileBytes(w.f.state.IniPath()).value(), before);

        const TColor scanInMemory = w.f.state.settings.ColorMeanRis;
        w.ClickSave(kBtnDefault);
        const Settings file = w.f.FileValues();
        QCOMPARE(file.ColorRisHeader, 32768);
        QCOMPARE(file.ColorMeanRis, 65535);
        QCOMPARE(file.FontFormSize, 10);
        QCOMPARE(w.f.state.settings.ColorRisHeader, 32768);
        QCOMPARE(w.f.state.settings.FontFormName, std::string("MS Sans Serif"));
        QCOMPARE(w.f.state.settings.ColorMeanRis, scanInMemory);
        QCOMPARE(static_cast<ColorButton*>(w.Control("ColorRisHeader"))->Value(), 32768);
    }

    // The cell size takes two digits 10 … 80 from the trimmed input's first two characters; anything
    // else, or Cancel, changes nothing.
    void cellSizeInput_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("stored");
        QTest::newRow("in range, trimmed") << " 33 " << int(kBtnOK) << 33;
        QTest::newRow("cut to two characters") << "100" << int(kBtnOK) << 10;
        QTest::newRow("below 10") << "9" << int(kBtnOK) << 26;
        QTest::newRow("above 80") << "81" << int(kBtnOK) << 26;
        QTest::newRow("not digits") << "2a" << int(kBtnOK) << 26;
        QTest::newRow("cancelled") << "40" << int(kBtnCancel) << 26;
    }
    void cellSizeInput() {
        QFETCH(QString, input);
        QFETCH(int, answer);
        QFETCH(int, stored);
        Windows w;
        w.f.dialogs.script.push_back({"Ввести число от 10 до 80  (оптимально 26)", answer, input.toStdString()});
        QTest::mouseDClick(w.cros.findChild<QLabel*>(QStringLiteral("lblHutchPrint")), Qt::LeftButton);
        QVERIFY(w.f.dialogs.script.empty());
        QCOMPARE(w.f.state.settings.HutchPrint, stored);
        QCOMPARE(w.f.FileValues().HutchPrint, stored);
        QCOMPARE(w.f.FileValues().HutchRis, 26);
    }

    // The preview is the sample drawn with the settings in memory: a new picture background shows.
    void previewFollowsAPictureSetting() {
        Windows w;
        auto* preview = w.cros.findChild<QTabWidget*>()->widget(1)->findChild<SettingsPreview*>();
        QVERIFY(preview);
        QVERIFY(preview->Render());
        const QImage before = preview->pixmap().toImage();
        ChangeThroughControl(w, "ColorRisFon"); // QColor(7, 11, 13 + n)
        QVERIFY(preview->Render());
        const QImage after = preview->pixmap().toImage();
        QVERIFY(after != before);
        int background = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x) {
                const QRgb c = after.pixel(x, y);
                background += qAbs(qRed(c) - 7) <= 2 && qAbs(qGreen(c) - 11) <= 2 && qAbs(qBlue(c) - 13) <= 2;
            }
        QVERIFY2(background > after.width() * after.height() / 10, qPrintable(QString::number(background)));
        for (SettingsPreview* p : w.scan.findChildren<SettingsPreview*>()) QVERIFY(p->Render());
    }

    // Controls that could not act are disabled: no splash picture to float, no sound output.
    void impossibleChoicesAreDisabled() {
        Folder f;
        f.state.soundsPossible = false;
        f.state.pictureState = -1;
        SettingsWindow w(f.state, f.dialogs);
        w.Reload();
        QVERIFY(!w.findChild<QCheckBox*>(QStringLiteral("Sound"))->isEnabled());
        QVERIFY(!w.findChild<QCheckBox*>(QStringLiteral("FloatLogo"))->isEnabled());
    }
};

QTEST_MAIN(SettingsWindowTest)
#include "SettingsWindowTest.moc"
