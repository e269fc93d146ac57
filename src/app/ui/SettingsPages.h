// What the crossword and scanword settings windows share: pages of controls bound to keys of the
// settings in memory, the colour and font choices, "Save" with its reset, and a live picture preview.
// Every control carries the key it edits as its objectName (a font control is named after the key
// of its face, e.g. FontRisName, and edits the face, size and style keys together).
#pragma once

#include "app/AppState.h"
#include "platform/Dialogs.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPushButton>
#include <functional>
#include <optional>
#include <vector>

class QFormLayout;
class QLabel;
class QTabWidget;
class QVBoxLayout;

namespace vez {

// A button showing a colour; a click asks for a new one.
class ColorButton : public QPushButton {
    Q_OBJECT
  public:
    explicit ColorButton(QWidget* parent = nullptr);
    TColor Value() const { return value_; }
    void SetValue(TColor c); // shows it, says nothing
  Q_SIGNALS:
    void chosen(vez::TColor c);

  private:
    TColor value_ = 0;
};

// A button showing a font (face, size, style); a click asks for a new one.
class FontButton : public QPushButton {
    Q_OBJECT
  public:
    explicit FontButton(QWidget* parent = nullptr);
    const QFont& Value() const { return value_; }
    void SetValue(const QFont& f);
  Q_SIGNALS:
    void chosen(const QFont& f);

  private:
    QFont value_;
};

// The previews the pages can show, drawn by the pictures' own layout from a small sample document.
enum class PreviewKind { CrosPicture, CrosPrint, ScanPicture, ScanPrint };

class SettingsPreview;

class SettingsPages : public QDialog {
    Q_OBJECT
  public:
    // The colour and font questions; the program asks QColorDialog and QFontDialog, tests answer.
    using ColorChooser = std::function<std::optional<QColor>(const QColor& start, const QString& title)>;
    using FontChooser = std::function<std::optional<QFont>(const QFont& start, const QString& title)>;

    SettingsPages(AppState& state, Dialogs& dialogs, const char* objectName, const QString& caption,
                  QWidget* parent = nullptr);
    ~SettingsPages() override;

    // Modal, beside the main window's tool bar when `beside` is given.
    void Open(QWidget* beside = nullptr);
    // Shows the values in memory again (after a reset, or settings changed elsewhere).
    void Reload();

    void SetColorChooser(ColorChooser c) { chooseColor_ = std::move(c); }
    void SetFontChooser(FontChooser f) { chooseFont_ = std::move(f); }
    // Called whenever a value in memory changed (the program refreshes open windows and sounds).
    void SetChangedHook(std::function<void()> h) { changed_ = std::move(h); }

    // The keys a control of this window edits.
    const std::vector<std::string>& BoundKeys() const { return boundKeys_; }
    QTabWidget* Pages() const { return pages_; }
    int PageCode() const; // the window code of the page shown (0 when the pages carry none)

  protected:
    // Building the pages (the subclasses' constructors).
    // A page of controls (left) with room for a preview (right); `code` is its window code.
    QFormLayout* AddPage(const QString& title, const char* name, int code);
    struct Item {
        const char* key;
        const char* labelUtf8;
    };
    // Colour buttons and check boxes, two to a row.
    void AddColors(QFormLayout* page, const std::vector<Item>& items);
    void AddBools(QFormLayout* page, const std::vector<Item>& items);
    void AddNumber(QFormLayout* page, const char* key, const char* labelUtf8, int lo, int hi);
    // A choice among a few values: the index itself, or the texts of `values` when given.
    void AddChoice(QFormLayout* page, const char* key, const char* labelUtf8, const std::vector<const char*>& itemsUtf8,
                   const std::vector<const char*>& values = {});
    // The face, size and style keys of one font: `prefix` + Name, Size, Style.
    void AddFont(QFormLayout* page, const char* prefix, const char* labelUtf8);
    // A text key; `writeAtOnce` writes it to the file when the user finishes editing.
    void AddText(QFormLayout* page, const char* key, const char* labelUtf8,
                 std::function<bool(const fs::path&, std::string_view)> writeAtOnce = {});
    void AddPreview(QFormLayout* page, PreviewKind kind);
    // A control the subclass built itself; `refresh` shows the value in memory again.
    void AddCustom(std::string key, std::function<void()> refresh);

    void Changed();
    std::optional<QFont> ChooseFont(const QFont& start, const QString& title) { return chooseFont_(start, title); }
    Settings& S() { return state_.settings; }
    AppState& State() { return state_; }
    Dialogs& Msg() { return dialogs_; }

    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Save();
    void Bind(const std::string& key, std::function<void()> refresh);
    QWidget* ColorControl(const Item& item);
    QWidget* BoolControl(const Item& item);

    AppState& state_;
    Dialogs& dialogs_;
    QTabWidget* pages_;
    std::vector<int> codes_;
    std::vector<std::string> boundKeys_;
    std::vector<std::function<void()>> refreshers_;
    std::vector<SettingsPreview*> previews_;
    std::vector<QVBoxLayout*> previewColumns_;
    ColorChooser chooseColor_;
    FontChooser chooseFont_;
    std::function<void()> changed_;
    std::uint8_t codeBefore_ = 0;
    bool loading_ = false;
};

} // namespace vez
