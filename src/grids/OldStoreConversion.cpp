/*
 * Converts an old 15x15-cell grid storage bitmap into numbered storage files of the current
 * format. Occupied old cells are copied in row-major order into blank storage pictures, and each
 * picture is saved under the next free storage number once it is full. The program folder stays
 * locked for the whole run, because the free numbers that were found must still be free when they
 * are written. Each step tells the user what happened through dialogs, and the result lists the
 * numbers written and gives the outcome.
 */
#include "grids/OldStoreConversion.h"

#include "grids/GridStore.h"
#include "platform/FolderLock.h"
#include "platform/Text.h"

namespace vez {

namespace {
// Each side of the old bitmap is 15 cells times the 40-pixel pitch, plus 1 pixel for the closing
// grid line: 15 * 40 + 1 = 601.
constexpr int kOldSide = 601;
constexpr int kOldCells = 15;
constexpr int kOldPitch = 40;
// The squares of one old cell lie between two grid lines that are 40 pixels apart, so 39 pixels
// remain inside each cell.
constexpr int kOldSquares = 39;

// A cell counts as occupied when the first pixel row inside it is not a single colour. For col 2
// the scan compares x = 81..118 with x + 1, which reaches pixel 119, the last one before the next
// grid line.
bool OldCellOccupied(const TGratStore& old, int col, int row) {
    const int y = kOldPitch * row + 1;
    for (int x = kOldPitch * col + 1; x <= kOldPitch * col + kOldSquares - 1; ++x)
        if (old.At(x, y) != old.At(x + 1, y)) return true;
    return false;
}

// Copies the 39x39 inner pixels of one old cell into cell k of the new picture. The cells are
// filled row by row, so k % kStoreCells gives the column and k / kStoreCells gives the row.
void CopyOldCell(const TGratStore& old, int col, int row, TGratStore& to, int k) {
    const int nx = kCellPitch * (k % kStoreCells), ny = kCellPitch * (k / kStoreCells);
    for (int j = 1; j <= kOldSquares; ++j)
        for (int i = 1; i <= kOldSquares; ++i)
            to.Set(nx + i, ny + j, old.At(kOldPitch * col + i, kOldPitch * row + j));
}
} // namespace

OldStoreConversion ConvertOldStore(const fs::path& home, Dialogs& dialogs) {
    OldStoreConversion result;
    const fs::path oldPath = OldStorePath(home);
    std::error_code ec;
    if (!fs::exists(oldPath, ec)) return result;
    // Without the lock, another run could take the same free storage numbers between the search
    // and the write.
    ProgramFolderLock lock(home); // the numbers found free must stay free until written
    if (!lock) {
        ShowBusy(dialogs);
        result.outcome = OldStoreConversion::kFailed;
        return result;
    }

    dialogs.Show(ru("Ваш файл хранилища решеток 15x15\rбудет преобразован в нужный формат 10x10"),
                 ru(" Внимание !"), kBtnOK, kBtnOK, kIconWarn);

    // Every failure after the notice shows one message and returns kFailed. Storage numbers
    // already written stay listed in result.written.
    auto fail = [&] {
        dialogs.Show(ru("Не удалось преобразовать\rваш файл с решетками\rCROS\\GratCROS.bmp"),
                     ru(" Ошибка !"), kBtnOK, kBtnOK, kIconWarn);
        result.outcome = OldStoreConversion::kFailed;
        return result;
    };

    auto old = ReadBmpFile(oldPath);
    if (!old) return fail();
    // The pixel at (40, 40) lies where two inner grid lines cross, so a valid old file has black
    // there. A file that fails this check is deleted, and the user is not asked first.
    if (old->width != kOldSide || old->height != kOldSide || old->At(kOldPitch, kOldPitch) != kStoreBlack) {
        dialogs.Show(ru("Не правильный формат\rфайла хранилища решеток\rCROS\\GratCROS.bmp"),
                     ru(" Отмена преобразования"), kBtnCancel, kBtnCancel, kIconWarn);
        fs::remove(oldPath, ec);
        result.outcome = OldStoreConversion::kWrongFormat;
        return result;
    }

    TGratStore picture = MakeBlankStore();
    // The search for a free number starts at 1. After each save it starts again at the number just
    // written.
    int m = FirstFreeStoreNumber(home, 1);
    int k = 0;
    for (int row = 0; row < kOldCells; ++row)
        for (int col = 0; col < kOldCells; ++col) {
            if (!OldCellOccupied(*old, col, row)) continue;
            CopyOldCell(*old, col, row, picture, k);
            // A full picture is saved at once and a fresh blank one begins. If the save fails, the
            // conversion stops and the old file stays in place.
            if (++k == kStoreCellCount) {
                if (!SaveStore(home, m, picture)) return fail();
                result.written.push_back(m);
                picture = MakeBlankStore();
                k = 0;
                m = FirstFreeStoreNumber(home, m);
            }
        }
    // The last, partly filled picture is saved only if its number is still unused. With no
    // occupied cells, a blank picture is written here.
    if (!fs::exists(StorePath(home, m), ec)) {
        if (!SaveStore(home, m, picture)) return fail();
        result.written.push_back(m);
    }

    result.outcome = OldStoreConversion::kConverted;
    // The success message is shown only when the old file could be removed. The outcome is
    // kConverted either way.
    if (fs::remove(oldPath, ec))
        dialogs.Show(ru("Ваш файл с решетками\rуспешно преобразован\rв новый формат !"),
                     ru("Программа \"Вездар\""), kBtnOK, kBtnOK, kIconWarn);
    return result;
}

} // namespace vez
