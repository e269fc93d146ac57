/*
 * Drives MessageBoxDialog through its modal ShowMsgBox: ShowAndDo queues the user's action as a
 * zero-delay timer, which fires inside the box's own event loop, and then reads the code the call
 * returned. Tests of layout call only Prepare, which builds the box without a modal loop, and then
 * check its width, wrapping, position, button order and title. The sound tests pair the dialog
 * with FakeSounds and SoundPlayer, and run QtSounds on a WAV file generated here.
 */
#include "widgets/MessageBoxDialog.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "support/TestSupport.h"
#include "platform/qt/QtSounds.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace vez;

namespace {

// A valid 0.2 s mono 8 kHz 8-bit WAV of silence.
QByteArray TinyWav() {
    // 1600 samples are 0.2 s at 8000 samples per second; at one byte per sample this is also the
    // size of the data in bytes.
    const quint32 n = 1600;
    QByteArray w;
    // WAV fields are little-endian, so the low byte is appended first.
    auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            w.append(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](quint16 v) { w.append(char(v & 0xFF)).append(char(v >> 8)); };
    w.append("RIFF");
    // 36 covers "WAVE" (4), the fmt chunk with its header (8 + 16) and the data chunk header (8);
    // the sample bytes come after.
    u32(36 + n);
    w.append("WAVEfmt ");
    u32(16);
    // In order: PCM format 1, one channel, 8000 samples per second, 8000 bytes per second (8000 ×
    // 1 byte), block align 1, 8 bits per sample.
    u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
    w.append("data");
    u32(n);
    // Unsigned 8-bit PCM is centred at 0x80, so every sample is silence.
    w.append(QByteArray(n, char(0x80)));
    return w;
}

MsgBoxRequest Req(const char* textUtf8, int buttons, int focus, int icon) {
    return {ru(textUtf8), ru(" Проверка"), buttons, focus, icon};
}

// QTest::keyClicks only knows ASCII; Russian letters go as key events carrying their text.
void TypeText(QWidget* w, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Runs `act` once the modal box is up, then returns what ShowMsgBox returned.
int ShowAndDo(MessageBoxDialog& box, const MsgBoxRequest& req, std::function<void()> act,
              std::string* input = nullptr) {
    // The timer is posted before ShowMsgBox starts its modal loop and fires once that loop runs.
    // `box` is captured by reference and `act` by copy, so the lambda needs nothing from this
    // stack frame beyond the box.
    QTimer::singleShot(0, &box, [&box, act] {
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Keep the picture for anyone who wants to look at the box.
        const QString dir = qEnvironmentVariable("VEZDAR_SCREENSHOTS");
        // Static, so the numbers keep rising across all tests in one run and no picture overwrites
        // another.
        static int shot = 0;
        if (!dir.isEmpty()) box.grab().save(dir + QStringLiteral("/msgbox-%1.png").arg(++shot));
        act();
        // A failed check inside `act` must not leave the modal box waiting for the watchdog.
        if (box.isVisible()) box.done(-1);
    });
    return box.ShowMsgBox(req, input);
}

} // namespace

class MessageBoxDialogTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each row expects 0, whether the box is left by Escape (the keyboard focus starts on a button
    // or on the input line) or by closing the window.
    void escAndCloseButtonGiveZero_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("focus");
        QTest::addColumn<bool>("viaClose");
        QTest::newRow("esc, yes/no/cancel") << 12 << 4 << false;
        QTest::newRow("esc, input line") << 14 << kFocusInput << false;
        QTest::newRow("close button") << 1 << 1 << true;
    }
    void escAndCloseButtonGiveZero() {
        QFETCH(int, buttons);
        QFETCH(int, focus);
        QFETCH(bool, viaClose);
        MessageBoxDialog box;
        const int r = ShowAndDo(box, Req("Завершить программу?", buttons, focus, kIconQuestion), [&] {
            if (viaClose)
                box.close();
            else
                QTest::keyClick(&box, Qt::Key_Escape);
        });
        QCOMPARE(r, 0);
    }

    // With code 13 and focus 2, the box shows Yes, Default and Cancel from left to right with no
    // OK, and Yes holds the focus. Clicking the middle button returns 5.
    void middleButtonOfCode13GivesFive() {
        MessageBoxDialog box;
        const int r = ShowAndDo(box, Req("Сбросить настройки?", 13, 2, kIconQuestion), [&] {
            auto* yes = box.findChild<QPushButton*>(QStringLiteral("btnYes"));
            auto* def = box.findChild<QPushButton*>(QStringLiteral("btnDefault"));
            auto* cancel = box.findChild<QPushButton*>(QStringLiteral("btnCancel"));
            QVERIFY(yes->isVisible() && def->isVisible() && cancel->isVisible());
            QVERIFY(!box.findChild<QPushButton*>(QStringLiteral("btnOK"))->isVisible());
            QVERIFY(yes->x() < def->x() && def->x() < cancel->x());
            QCOMPARE(def->text(), QString::fromUtf8("&По умолчанию"));
            QCOMPARE(box.focusWidget(), yes);
            QTest::mouseClick(def, Qt::LeftButton);
        });
        QCOMPARE(r, 5);
    }

    void inputLineTakesFocusAndReturnsTypedText() {
        MessageBoxDialog box;
        // The preset text goes in as the line's starting content. The typed reply comes back in
        // Windows-1251, so it is compared after Cp1251ToUtf8.
        std::string input = ru("старое");
        const int r = ShowAndDo(
            box, Req("Имя папки:", 14, kFocusInput, kIconNone),
            [&] {
                auto* edit = box.findChild<QLineEdit*>(QStringLiteral("editMsg"));
                QVERIFY(edit->isVisible());
                QCOMPARE(box.focusWidget(), edit);
                // The caller's text is offered selected, so typing replaces it.
                TypeText(box.focusWidget(), QString::fromUtf8("ЛЕТО"));
                QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
            },
            &input);
        QCOMPARE(r, 1);
        QCOMPARE(QString::fromUtf8(Cp1251ToUtf8(input)), QString::fromUtf8("ЛЕТО"));
        // After the box closes, the input line is hidden again, so the next box that has no input
        // line does not show it.
        QVERIFY(!box.findChild<QLineEdit*>(QStringLiteral("editMsg"))->isVisible());
    }

    void widthIsFourOkButtonsForShortTextAndGrowsWithALongLine() {
        MessageBoxDialog box;
        // Prepare builds the box without a modal loop, so sizes can be read straight away.
        box.Prepare(Req("Да", 1, 1, kIconInfo));
        const int ok = box.findChild<QPushButton*>(QStringLiteral("btnOK"))->width();
        QCOMPARE(box.width(), 4 * ok);

        const std::string longLine(50, 'W');
        box.Prepare({ru("коротко\r\n") + longLine, {}, 1, 1, kIconNone});
        auto* label = box.findChild<QLabel*>(QStringLiteral("lblMsg"));
        // The CR LF pair in the request becomes a single '\n' in the label.
        QCOMPARE(label->text().count(QLatin1Char('\n')), 1);
        QVERIFY(box.width() > 4 * ok);
        QVERIFY(label->fontMetrics().horizontalAdvance(QString::fromStdString(longLine)) < label->width());
    }

    // A text wider than the screen (the 300-character folder name of a real report) wraps; the box
    // stays on the screen and never goes without a title.
    void longTextWrapsToTheScreenAndTheBoxKeepsATitle() {
        MessageBoxDialog box;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const std::string name(300, 'W');
        MsgBoxRequest req{
            ru("Папка \"") + name + ru("\"\r\nуже существует !"), {}, kBtnCancel, kBtnCancel, kIconError};
        // Placing the box 50 px from the screen's right edge forces the dialog to shift it left to
        // stay on screen.
        req.left = area.right() - 50;
        box.Prepare(req);
        QVERIFY2(box.width() <= area.width(), qPrintable(QString::number(box.width())));
        QVERIFY(box.geometry().right() <= area.right());
        auto* label = box.findChild<QLabel*>(QStringLiteral("lblMsg"));
        QVERIFY(label->text().count(QLatin1Char('\n')) >= 2);
        const QString all = label->text();
        // With line breaks removed, all 300 letters are still there, so wrapping lost no
        // character.
        QCOMPARE(QString(all).remove(QLatin1Char('\n')).count(QLatin1Char('W')), 300);
        for (const QString& line : all.split(QLatin1Char('\n')))
            QVERIFY(label->fontMetrics().horizontalAdvance(line) <= label->width());
        QCOMPARE(box.windowTitle(), QString::fromUtf8("Программа \"Вездар\""));
    }

    void positionIsTheCallersOrCentredOnTheScreen() {
        MessageBoxDialog box;
        MsgBoxRequest req = Req("Текст", 1, 1, kIconNone);
        req.left = 30;
        req.top = 40;
        box.Prepare(req);
        QCOMPARE(box.pos(), QPoint(30, 40));
        // -1 for both coordinates asks for centring; 2 px of slack allows for rounding with odd
        // sizes.
        req.left = req.top = -1;
        box.Prepare(req);
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY((box.geometry().center() - centre).manhattanLength() <= 2);
    }

    void soundFollowsTheIconAndTheSetting() {
        test::FakeSounds sounds;
        sounds.device = false;
        // The player starts with sounds off. The question box then yields only the Question beep;
        // after SetSoundsOn(true), the error box plays Error.wav and adds no beep, as the two
        // checks below require.
        SoundPlayer player(sounds, false);
        MessageBoxDialog box(&player);
        ShowAndDo(box, Req("Вопрос", 10, 2, kIconQuestion), [&] { QTest::keyClick(&box, Qt::Key_Escape); });
        player.SetSoundsOn(true);
        ShowAndDo(box, Req("Ошибка", 1, 1, kIconError), [&] { QTest::keyClick(&box, Qt::Key_Escape); });
        QCOMPARE(sounds.beeps, std::vector<BeepKind>{BeepKind::Question});
        QCOMPARE(sounds.PlayedNames(), std::vector<std::string>{"Error.wav"});
    }

    // Whatever the machine has (no device under test), every call returns and "to the end" does not
    // hang; a missing file is ignored.
    void qtSoundsReturnWithOrWithoutADevice() {
        QTemporaryDir home;
        // QtSounds is given this temporary folder and reads Info.wav from its Sound subfolder;
        // Missing.wav does not exist there.
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Sound")));
        QFile f(home.path() + QStringLiteral("/Sound/Info.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(TinyWav());
        f.close();
        QtSounds s(home.path().toStdString());
        s.PlaySoundFile("Info.wav", PlayMode::ToEnd);
        s.PlaySoundFile("Missing.wav", PlayMode::ToEnd);
        s.PlaySoundFile("Info.wav", PlayMode::Repeat);
        // Stopping after the Repeat call keeps the looping sound from outliving the test.
        s.StopSounds();
        s.PlaySoundFile("Info.wav");
        for (BeepKind k : {BeepKind::Information, BeepKind::Exclamation, BeepKind::Question, BeepKind::Error})
            s.Beep(k);
        // SoundsPossible is required to be false only when the machine has no output device; with
        // a device present nothing is asserted.
        if (!s.HasOutputDevice()) QVERIFY(!SoundsPossible(home.path().toStdString(), s));
    }
};

// QTEST_MAIN builds the application object that widgets and screens need before any test runs.
QTEST_MAIN(MessageBoxDialogTest)
#include "MessageBoxDialogTest.moc"
