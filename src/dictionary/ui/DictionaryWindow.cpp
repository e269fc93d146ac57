/*
 * The dictionary editor window has a word field with a quote toggle, a definition field and four
 * command buttons. It owns three companion windows: the word list (frmWord_), the homonym and
 * grouping window (frmSortDict_) and the picture library (frmPict_). It connects their signals
 * back to its own fields, so a picked row fills the fields and a picked name starts Find. Each
 * command calls the lookup or edit functions under an hourglass, then refreshes the counters and
 * the rows of the word list. maskOnDefinition_ follows the focus of the two fields, and it decides
 * what Mask searches and where the focus goes back.
 */
#include "dictionary/ui/DictionaryWindow.h"

#include "dictionary/DictEdit.h"
#include "dictionary/DictLookup.h"
#include "dictionary/PictLibrary.h"
#include "dictionary/ui/HomonymWindow.h"
#include "dictionary/WordLists.h"
#include "dictionary/ui/PictureLibraryWindow.h"
#include "dictionary/ui/WordListWindow.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QTextCursor>
#include <QToolButton>

namespace vez {

namespace {

// The hourglass for the length of one command.
struct WaitCursor {
    // Each command wraps its lookup in an inner block, so the destructor restores the cursor
    // before any message box is shown.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Returns true when the caption begins with any of the given prefixes, each converted with U(); an
// empty list gives false.
bool CaptionStartsWith(const QString& caption, std::initializer_list<const char*> starts) {
    for (const char* s : starts)
        if (caption.startsWith(U(s))) return true;
    return false;
}

} // namespace

DictionaryWindow::DictionaryWindow(DictionaryEnv env) : env_(std::move(env)) {
    setObjectName("frmDict");
    setWindowTitle(U("Словарь"));
    // The list gets a callback rather than the text itself, so it always reads the whole current
    // contents of both fields at the moment it asks.
    frmWord_ = std::make_unique<WordListWindow>(WordListEnv{env_.home, &env_.dialogs, &env_.stats, [this] {
        return std::pair<std::string, std::string>{WordText(false), DefinitionText(false)};
    }, env_.settings});
    frmSortDict_ = std::make_unique<HomonymWindow>(env_.home, env_.dialogs);
    frmPict_ = std::make_unique<PictureLibraryWindow>(env_.home, env_.dialogs);
    // With no pictEditor callback in the environment, the picture window sees an empty string.
    frmPict_->editorSetting = [this] { return env_.pictEditor ? env_.pictEditor() : std::string(); };
    frmSortDict_->afterRegroup = [this](std::uint32_t distinct) {
        // "ё" → "е" may have merged words; then the counters are recounted by a new check.
        bool ok = true;
        // stats[1] is the counter that the distribution picture prints as its total. If it differs
        // from the distinct count after regrouping, the counters are cleared and rebuilt by
        // recheck. With no recheck callback the result counts as success.
        if (distinct != env_.stats[1]) {
            env_.stats.Clear();
            ok = env_.recheck ? env_.recheck() : true;
        }
        // The word list then shows the distribution by length.
        frmWord_->RefreshStats();
        frmWord_->SetDistributionKind(kDistributionByAlphabet);
        frmWord_->ShowDistribution();
        return ok;
    };

    lblWord_ = new QLabel(U("Слово"), this);
    lblWord_->setObjectName("lblWord");
    auto* lblWordLen = new QLabel(QStringLiteral("0"), this);
    lblWordLen->setObjectName("lblWordLen");
    editWord_ = new QLineEdit(this);
    editWord_->setObjectName("editWord");
    // The field cannot hold more letters than the longest dictionary length.
    editWord_->setMaxLength(kMaxDictLen);
    sbDictMark_ = new QToolButton(this);
    sbDictMark_->setObjectName("sbDictMark");
    sbDictMark_->setText(U("« »"));
    sbDictMark_->setCheckable(true);
    sbDictMark_->setToolTip(U("Слово в кавычках"));
    lblMem_ = new QLabel(U("Значение слова"), this);
    lblMem_->setObjectName("lblMem");
    auto* lblMemLen = new QLabel(QStringLiteral("0"), this);
    lblMemLen->setObjectName("lblMemLen");
    memWord_ = new QPlainTextEdit(this);
    memWord_->setObjectName("memWord");
    memWord_->setTabChangesFocus(true);
    // The field is about four text lines high, plus room for its frame.
    memWord_->setFixedHeight(memWord_->fontMetrics().height() * 4 + 12);

    sbDictAdd_ = new QPushButton(U("&Добавить"), this);
    sbDictAdd_->setObjectName("sbDictAdd");
    sbDictDel_ = new QPushButton(U("&Удалить"), this);
    sbDictDel_->setObjectName("sbDictDel");
    sbDictFind_ = new QPushButton(U("&Найти"), this);
    sbDictFind_->setObjectName("sbDictFind");
    sbDictMask_ = new QPushButton(U(" &Маска"), this);
    sbDictMask_->setObjectName("sbDictMask");
    // The buttons take no focus, so a click leaves the focus, and maskOnDefinition_, on the field
    // that had it. Find and Mask also see that field's selection.
    for (auto* b : {sbDictAdd_, sbDictDel_, sbDictFind_, sbDictMask_}) b->setFocusPolicy(Qt::NoFocus);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblWord_, 0, 0);
    grid->addWidget(lblWordLen, 0, 1, Qt::AlignRight);
    grid->addWidget(editWord_, 1, 0, 1, 2);
    grid->addWidget(sbDictMark_, 1, 2);
    grid->addWidget(lblMem_, 2, 0);
    grid->addWidget(lblMemLen, 2, 1, Qt::AlignRight);
    grid->addWidget(memWord_, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (auto* b : {sbDictAdd_, sbDictDel_, sbDictFind_, sbDictMask_}) buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->setRowStretch(5, 1);

    connect(sbDictAdd_, &QPushButton::clicked, this, &DictionaryWindow::Add);
    connect(sbDictDel_, &QPushButton::clicked, this, &DictionaryWindow::Delete);
    connect(sbDictFind_, &QPushButton::clicked, this, &DictionaryWindow::Find);
    connect(sbDictMask_, &QPushButton::clicked, this, &DictionaryWindow::Mask);
    // SetQuoted calls setChecked only when the state differs, so the toggled signal it may raise
    // does not loop back.
    connect(sbDictMark_, &QToolButton::toggled, this, [this](bool on) { SetQuoted(on); });
    // FilterWord may call setText, which raises textChanged again. The second pass finds nothing
    // to change and stops, so the label counts the filtered text.
    connect(editWord_, &QLineEdit::textChanged, this, [this, lblWordLen] {
        FilterWord();
        lblWordLen->setText(QString::number(editWord_->text().size()));
    });
    connect(memWord_, &QPlainTextEdit::textChanged, this,
            [this, lblMemLen] { lblMemLen->setText(QString::number(memWord_->toPlainText().size())); });
    // A row picked in the list is copied into the fields and the quote toggle.
    connect(frmWord_.get(), &WordListWindow::rowPicked, this, [this](int row) { ShowRowInFields(row); });
    connect(frmWord_.get(), &WordListWindow::switchFocus, this, [this] {
        if (!isVisible()) return;
        raise();
        activateWindow();
    });
    // A closed word list hands the focus back to the field that had it last.
    connect(frmWord_.get(), &WordListWindow::closed, this, [this] {
        if (!isVisible()) return;
        activateWindow();
        (maskOnDefinition_ ? static_cast<QWidget*>(memWord_) : editWord_)->setFocus();
    });
    connect(frmWord_.get(), &WordListWindow::pictureLibraryRequested, this, &DictionaryWindow::OpenPictureLibrary);
    // Closing the list also closes the picture library opened from it.
    connect(frmWord_.get(), &WordListWindow::listClosed, this, [this] {
        if (frmPict_->isVisible()) frmPict_->close();
    });
    // A picture name picked in the library is looked up as a word.
    connect(frmPict_.get(), &PictureLibraryWindow::wordPicked, this, [this](const QString& name) {
        editWord_->setText(name);
        Find();
    });
    // The picked homonym goes to the word field (through FilterWord), and the focus moves on to
    // its definition.
    connect(frmSortDict_.get(), &HomonymWindow::wordPicked, this, [this](const QString& w) {
        editWord_->setText(w);
        activateWindow();
        memWord_->setFocus();
    });
    // The homonym window's focus switch goes to the word list when it is shown, and otherwise to
    // this window.
    connect(frmSortDict_.get(), &HomonymWindow::switchFocus, this, [this] {
        QWidget* target = frmWord_->isVisible() ? static_cast<QWidget*>(frmWord_.get()) : this;
        target->raise();
        target->activateWindow();
    });

    // The letters of the commands also work on a Latin keyboard layout.
    const std::pair<const char*, void (DictionaryWindow::*)()> keys[] = {
        {"Alt+L", &DictionaryWindow::Add}, {"Alt+E", &DictionaryWindow::Delete}, {"Alt+Y", &DictionaryWindow::Find},
        {"Alt+V", &DictionaryWindow::Mask}, {"Ctrl+Alt+W", &DictionaryWindow::OpenGrouping},
        {"Ctrl+Alt+R", &DictionaryWindow::AddPicturesWithoutWords}};
    // Each shortcut belongs to this window, so it fires only while this window is active.
    for (const auto& [seq, fn] : keys) {
        auto* sc = new QShortcut(QKeySequence(QString::fromLatin1(seq)), this);
        connect(sc, &QShortcut::activated, this, fn);
    }

    // The filter tracks which field has the focus, clears a field on a double-click of its label,
    // and handles special keys in both fields.
    editWord_->installEventFilter(this);
    memWord_->installEventFilter(this);
    lblWord_->installEventFilter(this);
    lblMem_->installEventFilter(this);
    // The width is fixed at 440, and the height comes from the layout.
    resize(440, sizeHint().height());
}

DictionaryWindow::~DictionaryWindow() = default;

void DictionaryWindow::Open() {
    frmWord_->RefreshStats();
    // The picture button is shown only outside crossword mode and only when the dictionary holds
    // an entry "Pict" in any letter case.
    frmWord_->SetPictureButtonVisible(!CrosswordMode() && FindEntryNoCase(env_.home, "Pict").has_value());
    show();
    // The word list opens beside this window.
    frmWord_->move(frameGeometry().right() + 4, frameGeometry().top());
    frmWord_->show();
    raise();
    activateWindow();
    editWord_->setFocus();
}

std::vector<std::string>* DictionaryWindow::Deleted() const {
    // Without a deletedEntries callback, the edit functions get a null list.
    return env_.deletedEntries ? env_.deletedEntries() : nullptr;
}

void DictionaryWindow::SetQuoted(bool on) {
    // SetQuoted keeps quoted_, the checked state of the button and the label text in step. The
    // label shows the word in quotes while quoting is on.
    quoted_ = on;
    if (sbDictMark_->isChecked() != on) sbDictMark_->setChecked(on);
    lblWord_->setText(on ? U("\"Слово\"") : U("Слово"));
}

std::string DictionaryWindow::WordText(bool selectionFirst) const {
    // Find and Mask pass true, so a selection in the field is used on its own; Add and Delete pass
    // false and use the whole text.
    if (selectionFirst && editWord_->hasSelectedText()) return FromQ(editWord_->selectedText());
    return FromQ(editWord_->text());
}

std::string DictionaryWindow::DefinitionText(bool selectionFirst) const {
    const QTextCursor c = memWord_->textCursor();
    if (selectionFirst && c.hasSelection()) return FromQ(c.selectedText());
    return FromQ(memWord_->toPlainText());
}

void DictionaryWindow::SetWordText(const std::string& cp1251) {
    // The text is set only when it differs, so an unchanged word keeps its cursor and does not run
    // FilterWord again.
    if (FromQ(editWord_->text()) != cp1251) editWord_->setText(ToQ(cp1251));
}

void DictionaryWindow::SetDefinitionText(const std::string& cp1251) {
    if (FromQ(memWord_->toPlainText()) != cp1251) memWord_->setPlainText(ToQ(cp1251));
}

void DictionaryWindow::FilterWord() {
    // Typed letters are lower case. The filter keeps Russian letters and the two wildcards of a mask
    // (Add refuses the wildcards); without it anything stays for Add to refuse.
    const QString text = editWord_->text();
    // Lowering the case first means capital Cyrillic letters survive the filter. For example,
    // "Кот1" with the cursor at 4 becomes "кот" with the cursor at min(4, 3) = 3.
    QString out = text.toLower();
    if (OnlyCyrillic()) {
        QString kept;
        for (const QChar c : out)
            if (c == QChar(0x0451) || (c >= QChar(0x0430) && c <= QChar(0x044F)) || c == u'?' || c == u'*') kept += c;
        out = kept;
    }
    if (out != text) {
        const int pos = editWord_->cursorPosition();
        editWord_->setText(out);
        editWord_->setCursorPosition(std::min(pos, static_cast<int>(out.size())));
    }
}

void DictionaryWindow::ShowRows(std::vector<TDictEntry> rows, const std::string& word) {
    // The row to select is the one matching the word and the definition currently in the field.
    const int row = SelectRow(rows, word, DefinitionText(false), -1);
    frmWord_->SetRows(std::move(rows), row);
}

void DictionaryWindow::ShowRowInFields(int row) {
    const auto& rows = frmWord_->Rows();
    // Out-of-range rows, including -1, leave the fields untouched.
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    const TDictEntry& e = rows[static_cast<size_t>(row)];
    SetQuoted(e.Quoted());
    SetWordText(e.word);
    SetDefinitionText(std::string(TrimSpaceControl(e.definition)));
}

void DictionaryWindow::Find() {
    // A selection in the word field is searched on its own. After a successful search, SetWordText
    // replaces the field with it.
    const std::string text = WordText(true);
    if (text.empty()) {
        editWord_->setFocus();
        return;
    }
    // One letter: every word beginning with it ("ё" counts as "е"; "ъ" and "ь" begin no word).
    if (text.size() < kMinDictLen) {
        auto letter = static_cast<unsigned char>(text[0]);
        if (letter == kLowerYo) letter = 0xE5;
        if (letter == 0xFA || letter == 0xFC) return;
        frmWord_->ListByLetter(letter);
        return;
    }
    LookupResult r;
    {
        WaitCursor wait;
        r = FindWord(env_.home, text);
    }
    if (r.status == LookupStatus::MissingFile) {
        env_.dialogs.ShowMsgBox(MissingDictMessage(r.file, kIconError));
        return;
    }
    // Bad input and read errors give no message; the focus just returns to the word field.
    if (r.status == LookupStatus::BadInput || r.status == LookupStatus::ReadError) {
        editWord_->setFocus();
        return;
    }
    if (r.status == LookupStatus::NotFound) {
        env_.dialogs.ShowMsgBox(WordNotFoundMessage(text));
        editWord_->setFocus();
        return;
    }
    // The found entries go through MergeFound together with the rows the list already shows, and
    // the matching row is selected.
    std::vector<TDictEntry> rows = MergeFound(frmWord_->Rows(), r.entries, text);
    const int row = SelectRow(rows, text, DefinitionText(false), -1);
    frmWord_->SetRows(std::move(rows), row);
    // The list's caption is replaced only when it is a word, list or distribution caption, so a
    // mask caption stays.
    if (CaptionStartsWith(frmWord_->windowTitle(), {"Слово", "Список", "Распределение"}))
        frmWord_->setWindowTitle(U("Слово : ") + editWord_->text());
    SetWordText(text);
    ShowRowInFields(row);
    frmWord_->show();
    editWord_->setFocus();
}

void DictionaryWindow::Mask() {
    // maskOnDefinition_ is set by whichever field last took the focus, and it chooses between a
    // word mask and a definition mask.
    if (!maskOnDefinition_) {
        const std::string text = WordText(true);
        if (text.empty()) return;
        std::string error;
        const auto mask = ParseWordMask(text, &error);
        if (!mask) {
            // A single character gets its own short-mask message; longer text shows the parser's
            // error.
            if (text.size() == 1)
                env_.dialogs.ShowMsgBox(ShortWordMaskMessage(text));
            else
                env_.dialogs.Show(error, WordMaskCaption(text), kBtnCancel, kBtnCancel, kIconInfo);
            return;
        }
        LookupResult r;
        {
            WaitCursor wait;
            r = MaskWords(env_.home, *mask);
        }
        if (r.status == LookupStatus::MissingFile) {
            env_.dialogs.ShowMsgBox(MissingDictMessage(r.file, kIconError));
            return;
        }
        // Read errors and bad input end silently; only NotFound gets a message.
        if (r.status != LookupStatus::Found) {
            if (r.status == LookupStatus::NotFound) env_.dialogs.ShowMsgBox(WordMaskNotFoundMessage(text));
            return;
        }
        // The results are sorted, then the row matching the current word field and definition is
        // selected.
        SortDictList(r.entries);
        ShowRows(std::move(r.entries), WordText(false));
        frmWord_->setWindowTitle(ToQ(WordMaskCaption(text)));
    } else {
        const std::string text = DefinitionText(true);
        // An empty definition mask opens the list of waiting words instead.
        if (text.empty()) {
            ShowWaitingList();
            return;
        }
        std::string error;
        if (!CheckDefinitionMask(text, &error)) {
            if (text.size() == 1)
                env_.dialogs.ShowMsgBox(ShortDefinitionMaskMessage(text));
            else
                env_.dialogs.Show(error, ru("Маска значения слова : ") + text, kBtnCancel, kBtnCancel, kIconInfo);
            return;
        }
        LookupResult r;
        {
            WaitCursor wait;
            r = MaskDefinitions(env_.home, text);
        }
        if (r.status == LookupStatus::MissingFile) {
            env_.dialogs.ShowMsgBox(MissingDictMessage(r.file, kIconError));
            return;
        }
        if (r.status != LookupStatus::Found) {
            if (r.status == LookupStatus::NotFound) env_.dialogs.ShowMsgBox(DefinitionMaskNotFoundMessage(text));
            return;
        }
        SortDictList(r.entries);
        ShowRows(std::move(r.entries), WordText(false));
        frmWord_->setWindowTitle(ToQ(DefinitionMaskCaption(text)));
    }
    frmWord_->show();
}

void DictionaryWindow::ShowWaitingList() {
    std::string word = WordText(false);
    for (auto& ch : word)
        if (static_cast<unsigned char>(ch) == kLowerYo) ch = static_cast<char>(0xE5);
    word = std::string(TrimSpaceControl(word));
    // The homonym window overlaps this window's right edge by 8 pixels.
    frmSortDict_->move(frameGeometry().right() - 8, frameGeometry().top());
    frmSortDict_->ShowWaiting(ReadWaitingWords(env_.home), word);
    memWord_->setFocus();
}

void DictionaryWindow::RefreshWord(const std::string& word) {
    // The status is not checked; whatever entries FindWord returns, possibly none, are merged with
    // the list's rows.
    const LookupResult r = FindWord(env_.home, word);
    std::vector<TDictEntry> rows = MergeFound(frmWord_->Rows(), r.entries, word);
    ShowRows(std::move(rows), word);
}

void DictionaryWindow::Add() {
    // Surrounding spaces do not count toward the minimum length here, unlike in Delete.
    if (editWord_->text().trimmed().size() < kMinDictLen) {
        editWord_->setFocus();
        return;
    }
    EditResult r;
    {
        WaitCursor wait;
        // The edit functions get the home folder, dialogs, counters and deleted-entries list of
        // this window.
        const DictEditEnv env{env_.home, env_.dialogs, env_.stats, Deleted(), {}};
        r = AddWord(env, WordText(false), DefinitionText(false), quoted_);
    }
    frmWord_->RefreshStats();
    if (!r.word.empty()) SetWordText(r.word);
    // After BadInput the definition field keeps what the user typed; otherwise it shows the
    // definition that AddWord settled on.
    if (r.outcome != EditOutcome::BadInput) SetDefinitionText(r.definition);
    if (r.outcome == EditOutcome::Done) {
        // The list is refreshed only for an entry with a definition, and a distribution caption
        // gives way to "Список слов".
        if (!r.definition.empty()) {
            RefreshWord(r.word);
            if (frmWord_->windowTitle().startsWith(U("Распределение"))) frmWord_->setWindowTitle(U("Список слов"));
            frmWord_->show();
        }
        // An open list of waiting words is reread. It closes when no waiting word is left, and
        // otherwise it marks the added word.
        if (r.waitingChanged && frmSortDict_->isVisible() && frmSortDict_->WaitingMode()) {
            const auto words = ReadWaitingWords(env_.home);
            if (words.empty())
                frmSortDict_->close();
            else
                frmSortDict_->ShowWaiting(words, r.word);
        }
    }
    (r.focusWord ? static_cast<QWidget*>(editWord_) : memWord_)->setFocus();
}

void DictionaryWindow::Delete() {
    if (editWord_->text().size() < kMinDictLen) {
        editWord_->setFocus();
        return;
    }
    EditResult r;
    {
        WaitCursor wait;
        const DictEditEnv env{env_.home, env_.dialogs, env_.stats, Deleted(), {}};
        r = DeleteWord(env, WordText(false), DefinitionText(false));
    }
    frmWord_->RefreshStats();
    // The counters are refreshed whatever the outcome; the list is refreshed only after an actual
    // deletion.
    if (r.outcome == EditOutcome::Done) RefreshWord(r.word);
    editWord_->setFocus();
}

void DictionaryWindow::OpenGrouping() {
    frmSortDict_->ShowGrouping();
    // It takes the same place as the waiting list, overlapping this window's right edge by 8
    // pixels.
    frmSortDict_->move(frameGeometry().right() - 8, frameGeometry().top());
    frmSortDict_->show();
    frmSortDict_->raise();
    frmSortDict_->activateWindow();
}

void DictionaryWindow::OpenPictureLibrary() {
    // Read again at every opening, so that pictures copied into the folder meanwhile are listed.
    frmPict_->ReadPictureList();
    frmPict_->ShowPicture();
    // Below the dictionary window, whose word field shows the name handed to Find.
    QRect place(frameGeometry().bottomLeft() + QPoint(0, 8), frmPict_->frameGeometry().size());
    // Only the vertical position is kept inside the screen's available area.
    if (const QScreen* sc = screen()) {
        const QRect area = sc->availableGeometry();
        if (place.bottom() > area.bottom()) place.moveBottom(area.bottom());
        if (place.top() < area.top()) place.moveTop(area.top());
    }
    frmPict_->move(place.topLeft());
    frmPict_->show();
    frmPict_->raise();
    frmPict_->activateWindow();
    frmPict_->grid()->setFocus();
}

void DictionaryWindow::AddPicturesWithoutWords() {
    // In crossword mode the command does nothing.
    if (CrosswordMode()) return;
    PictOutcome outcome;
    {
        WaitCursor wait;
        const PictList list = ReadPictureList(env_.home);
        outcome = vez::AddPicturesWithoutWords(env_.home, list, env_.dialogs);
    }
    // An open list of waiting words is reread after pictures were added, with the current word
    // marked.
    if (outcome == PictOutcome::Done && frmSortDict_->isVisible() && frmSortDict_->WaitingMode())
        frmSortDict_->ShowWaiting(ReadWaitingWords(env_.home), WordText(false));
}

bool DictionaryWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // This focus record drives Mask and where the focus returns when the word list closes.
        if (o == editWord_) maskOnDefinition_ = false;
        if (o == memWord_) maskOnDefinition_ = true;
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        // Double-clicking the word label clears the word and turns quoting off; the definition
        // label clears only the definition.
        if (o == lblWord_) {
            editWord_->clear();
            SetQuoted(false);
            return true;
        }
        if (o == lblMem_) {
            memWord_->clear();
            return true;
        }
    }
    // From here on only key presses in the two fields are handled; everything else goes to the
    // default filter.
    if (e->type() != QEvent::KeyPress || (o != editWord_ && o != memWord_)) return QWidget::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    if (ctrl && k->key() == Qt::Key_Delete) {
        if (o == editWord_)
            editWord_->clear();
        else
            memWord_->clear();
        return true;
    }
    // Enter runs Find in the word field and Add in the definition field, so Enter never puts a
    // line break in the definition.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (o == editWord_)
            Find();
        else
            Add();
        return true;
    }
    // Ctrl+Tab moves to the homonym window when it is shown, and otherwise to the word list.
    if (ctrl && k->key() == Qt::Key_Tab) {
        QWidget* target = frmSortDict_->isVisible() ? static_cast<QWidget*>(frmSortDict_.get()) : frmWord_.get();
        target->raise();
        target->activateWindow();
        return true;
    }
    if (o == editWord_ && !k->text().isEmpty()) {
        const QChar c = k->text().front();
        // A quote character toggles quoting instead of being typed.
        if (c == u'"' || c == u'\'') {
            SetQuoted(!quoted_);
            return true;
        }
        const bool editKey = ctrl && (k->key() == Qt::Key_C || k->key() == Qt::Key_V || k->key() == Qt::Key_X ||
                                      k->key() == Qt::Key_Z);
        const bool cyrillic = c == QChar(0x0401) || c == QChar(0x0451) || (c >= QChar(0x0410) && c <= QChar(0x044F)) ||
                              c == u'?' || c == u'*';
        // In Cyrillic-only mode a printable non-Cyrillic key is refused with a message, but
        // Ctrl+C, V, X and Z still work. Pasted text is then cleaned by FilterWord.
        if (OnlyCyrillic() && c.isPrint() && !cyrillic && !editKey) {
            env_.dialogs.Show(ru("Это не буква кириллицы"), FromQ(QString(c)), kBtnCancel, kBtnCancel, kIconInfo);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void DictionaryWindow::keyPressEvent(QKeyEvent* e) {
    // Escape closes the window, and closeEvent closes the companion windows too.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void DictionaryWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    // An empty area of the window: both fields emptied, quotes off.
    editWord_->clear();
    memWord_->clear();
    SetQuoted(false);
    QWidget::mouseDoubleClickEvent(e);
}

void DictionaryWindow::closeEvent(QCloseEvent* e) {
    // The word list is hidden, while the other two windows are closed. closed() is emitted last,
    // after the base class has handled the event.
    frmWord_->hide();
    frmSortDict_->close();
    frmPict_->close();
    QWidget::closeEvent(e);
    Q_EMIT closed();
}

} // namespace vez
