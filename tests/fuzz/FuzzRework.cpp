// A stored document opened for rework: any file the reader takes gives a document that the rework
// writes back in a form the same reader takes again, with the same grid and the same words and
// definitions, also after deleting words and clearing the puzzle; nothing crashes on the way.
#include "FuzzSupport.h"

#include "platform/Text.h"
#include "render/RisDoc.h"
#include "rework/Rework.h"

#include <cstdint>

using namespace vez;

namespace {

struct YesDialogs : Dialogs {
    int ShowMsgBox(const MsgBoxRequest&, std::string*) override { return kBtnYes; }
};

// The text written for the session reads back as the session holds it.
void CheckRoundTrip(const Rework& rework) {
    const std::string text = rework.DocumentText();
    RisLoadResult r = ParseRisDoc(text, "Cros", "X", RisPurpose::Rework);
    FUZZ_CHECK(r.doc.has_value());
    const TRisDoc& d = *r.doc;
    FUZZ_CHECK(d.cols == rework.Cols() && d.rows == rework.Rows());
    FUZZ_CHECK(d.hCount + d.vCount == rework.HeaderTotal());
    for (int y = 1; y <= d.rows; ++y)
        for (int x = 1; x <= d.cols; ++x) FUZZ_CHECK(d.cell[x][y] == rework.Cell(x, y));
    std::size_t slots = 0;
    for (int n = 1; n <= d.WordCount(); ++n) {
        const TRisWord& w = d.words[static_cast<std::size_t>(n)];
        for (int dir = 0; dir < 2; ++dir) {
            const bool across = dir == 0;
            if (!(across ? w.hCol : w.vCol)) continue;
            const ReworkSlot* s = rework.Find({n, across ? ReworkDir::Across : ReworkDir::Down});
            FUZZ_CHECK(s != nullptr);
            FUZZ_CHECK((across ? w.hDef : w.vDef) == s->def);
            if (!s->Empty()) FUZZ_CHECK((across ? w.hLetters : w.vLetters) == s->word);
            ++slots;
        }
    }
    FUZZ_CHECK(slots == rework.Slots().size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& home = fuzz::ScratchHome();
    const fs::path file = home / "CROS" / "F" / "f.01-";
    fuzz::PutFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    YesDialogs dialogs;
    TDictStats stats;
    Rework rework({home, dialogs, stats, {}});
    if (!rework.Open("Cros", DocPick{"F", "f.01-", file})) return 0;
    CheckRoundTrip(rework);
    const std::vector<ReworkSlot> slots = rework.Slots();
    for (std::size_t i = 0; i < slots.size(); i += 2) {
        rework.Select({slots[i].number, slots[i].dir});
        rework.DeleteCurrent();
        CheckRoundTrip(rework);
    }
    FUZZ_CHECK(rework.Clear());
    CheckRoundTrip(rework);
    FUZZ_CHECK(rework.WordsLeft() == static_cast<int>(rework.Slots().size()));
    return 0;
}
