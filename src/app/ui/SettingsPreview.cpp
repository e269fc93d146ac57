/*
 * Draws a sample puzzle from the program's resources into this label, using the same layout and
 * drawing calls as real pictures and the settings held by reference. Schedule folds any number of
 * requests made during one event into a single Render on the next event-loop turn. Render builds a
 * crossword or scanword picture for screen or print output, replays its first page onto an image,
 * then scales and crops it.
 */
#include "app/ui/SettingsPreview.h"

#include "platform/Text.h"
#include "platform/qt/PainterCanvas.h"
#include "platform/qt/QtText.h"
#include "render/CrosPicture.h"
#include "render/ScanPicture.h"
#include "render/qt/PictureFiles.h"

#include <QFile>
#include <QPainter>
#include <QTimer>

namespace vez {

namespace {

// The picture is laid out at a usual picture width and shown scaled down, so that fonts and cell
// sizes keep the proportions of a real picture.
constexpr int kLayoutWidth = 640;
// At 360 of 640 the scale is 0.5625: a picture 640 by 800 is shown 360 by 450 and then cut to 420
// high.
constexpr int kShownWidth = 360;
constexpr int kShownHeight = 420;

// Reads a sample from the Qt resources as raw bytes; a resource that cannot be opened gives an
// empty string.
std::string Sample(const char* name) {
    QFile f(QStringLiteral(":/vezdar/preview/%1").arg(QString::fromLatin1(name)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace

SettingsPreview::SettingsPreview(PreviewKind kind, const Settings& settings, QWidget* parent)
    : QLabel(parent), kind_(kind), settings_(settings) {
    setAlignment(Qt::AlignCenter);
    setMinimumSize(kShownWidth, 200);
    setFrameShape(QFrame::StyledPanel);
}

void SettingsPreview::Schedule() {
    // A render already queued reads the settings as they are when it runs, so a second request
    // adds nothing.
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before drawing so that a change made during Render queues a fresh redraw.
        pending_ = false;
        Render();
    });
}

bool SettingsPreview::Render() {
    const bool scan = kind_ == PreviewKind::ScanPicture || kind_ == PreviewKind::ScanPrint;
    const bool print = kind_ == PreviewKind::CrosPrint || kind_ == PreviewKind::ScanPrint;
    const TRisOutput output = print ? TRisOutput::roPrinter : TRisOutput::roBitmap;
    const RisLoadResult doc = ParseRisDoc(Sample(scan ? "scanword.cp1251" : "crossword.cp1251"), scan ? "Scan" : "Cros",
                                          ru(scan ? "ОБРАЗЕЦ\\образец.01" : "ОБРАЗЕЦ\\образец.02"),
                                          RisPurpose::CrosPicture);
    std::optional<Picture> picture;
    if (doc.doc) {
        // Text is measured at 96 dots per inch, the resolution the styles below are made for, so
        // measured and drawn sizes agree.
        auto measure = MakeMeasureCanvas(PictureFormat::Bmp, 96);
        if (scan) {
            const ScanStyle st = MakeScanStyle(settings_, output, 96);
            ScanJob job;
            job.width = kLayoutWidth;
            // The sample is also its own answers document, so the answers under it come from the
            // same puzzle.
            if (st.textAnswersUnder || st.gridAnswersUnder) {
                job.answerDocs = {*doc.doc};
                job.textAnswers = st.textAnswersUnder;
                job.gridAnswers = st.gridAnswersUnder;
            }
            picture = BuildScanPicture(*doc.doc, st, job, *measure).picture;
        } else {
            const RisStyle st = MakeRisStyle(settings_, output, 96);
            PictureJob job;
            job.width = kLayoutWidth;
            job.answersUnder = print ? settings_.TextAnswerUnderPrint : settings_.TextAnswerUnderRis;
            if (job.answersUnder) job.answerDocs = {*doc.doc};
            picture = BuildCrosPicture(*doc.doc, st, job, *measure).picture;
        }
    }
    // A parse failure, a failed layout and a picture with no pages all end here with the label
    // emptied.
    if (!picture || picture->pages.empty()) {
        setPixmap(QPixmap());
        setText(U("Образец не помещается при этих параметрах"));
        return false;
    }
    // A zero size would give a null image, so each side is at least one pixel; the white fill is
    // the background under the page.
    QImage img(std::max(1, picture->width), std::max(1, picture->height), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        PainterCanvas canvas(p);
        ReplayPage(picture->pages.front(), canvas);
    }
    QImage shown = img.scaledToWidth(kShownWidth, Qt::SmoothTransformation);
    // The top of a long picture (answers under it) is enough to judge colours and fonts.
    if (shown.height() > kShownHeight) shown = shown.copy(0, 0, shown.width(), kShownHeight);
    setPixmap(QPixmap::fromImage(shown));
    return true;
}

} // namespace vez
