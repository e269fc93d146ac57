#include "widgets/WindowPlace.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace vez {
namespace {

QMargins FrameMargins(const QWidget* w) {
    const QRect f = w->frameGeometry(), g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// The margins of a window that is framed already: the best guess for one that is not yet.
QMargins KnownMargins(const QWidget* w) {
    if (w->isVisible() && !FrameMargins(w).isNull()) return FrameMargins(w);
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != w && other->isVisible() && !FrameMargins(other).isNull()) return FrameMargins(other);
    return {};
}

QRect WorkArea(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

// Moves the frame inside the work area; true when it had to move.
bool Inside(QWidget* w, const QMargins& m) {
    const QRect area = WorkArea(w);
    if (area.isEmpty()) return false;
    const QRect frame = w->geometry().marginsAdded(m);
    int left = std::min(frame.left(), area.right() + 1 - frame.width());
    int top = std::min(frame.top(), area.bottom() + 1 - frame.height());
    left = std::max(left, area.left());
    top = std::max(top, area.top());
    if (left == frame.left() && top == frame.top()) return false;
    w->setGeometry(QRect(QPoint(left + m.left(), top + m.top()), w->size()));
    return true;
}

void Apply(QWidget* w, ScreenCorner corner, const QMargins& m) {
    const QRect area = WorkArea(w);
    if (area.isEmpty()) return;
    const int frameWidth = w->width() + m.left() + m.right();
    const int left = corner == ScreenCorner::TopRight ? area.right() + 1 - frameWidth : area.left();
    w->setGeometry(QRect(QPoint(left + m.left(), area.top() + m.top()), w->size()));
}

// Watches one window until it is hidden: when the frame it was placed with proves wrong, places it
// again with the real one.
class Replacer : public QObject {
  public:
    // Without a corner, keeps the window inside the work area.
    Replacer(QWidget* w, std::optional<ScreenCorner> corner, QMargins used)
        : QObject(w), w_(w), corner_(corner), used_(used) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Hide:
            deleteLater();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            if (w_ && w_->isVisible()) {
                const QMargins now = FrameMargins(w_);
                if (!corner_) {
                    // Where the window manager put it is known once it is framed.
                    if (!now.isNull()) {
                        Inside(w_, now);
                        deleteLater();
                    }
                } else if (!now.isNull() && now != used_) {
                    used_ = now;
                    Apply(w_, *corner_, now);
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

  private:
    QPointer<QWidget> w_;
    std::optional<ScreenCorner> corner_;
    QMargins used_;
};

void DropReplacers(QWidget* window) {
    for (QObject* c : window->children())
        if (auto* r = dynamic_cast<Replacer*>(c)) delete r;
}

} // namespace

void KeepOnScreen(QWidget* window) {
    DropReplacers(window);
    // Framed already (shown before): correct now, and again if the window manager places it anew.
    if (const QMargins m = FrameMargins(window); !m.isNull()) Inside(window, m);
    new Replacer(window, std::nullopt, {});
}

void PlaceAtCorner(QWidget* window, ScreenCorner corner) {
    DropReplacers(window);
    const QMargins m = KnownMargins(window);
    Apply(window, corner, m);
    new Replacer(window, corner, m);
}

} // namespace vez
