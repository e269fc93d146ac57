#include "widgets/WindowPlace.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>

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

void Apply(QWidget* w, ScreenCorner corner, const QMargins& m) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    const int frameWidth = w->width() + m.left() + m.right();
    const int left = corner == ScreenCorner::TopRight ? area.right() + 1 - frameWidth : area.left();
    w->setGeometry(QRect(QPoint(left + m.left(), area.top() + m.top()), w->size()));
}

// Watches one window until it is hidden: when the frame it was placed with proves wrong, places it
// again with the real one.
class Replacer : public QObject {
  public:
    Replacer(QWidget* w, ScreenCorner corner, QMargins used) : QObject(w), w_(w), corner_(corner), used_(used) {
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
                if (!now.isNull() && now != used_) {
                    used_ = now;
                    Apply(w_, corner_, now);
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
    ScreenCorner corner_;
    QMargins used_;
};

} // namespace

void PlaceAtCorner(QWidget* window, ScreenCorner corner) {
    for (QObject* c : window->children())
        if (auto* r = dynamic_cast<Replacer*>(c)) delete r;
    const QMargins m = KnownMargins(window);
    Apply(window, corner, m);
    new Replacer(window, corner, m);
}

} // namespace vez
