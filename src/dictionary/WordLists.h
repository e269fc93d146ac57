// The word list window's own lists (every word of a length, the homonyms of a length) and the
// pictures of the dictionary's distributions by length and by first letter, laid out from the
// counters of the dictionary check. Lists are read from the files afresh each time.
#pragma once

#include "dictionary/DictCheck.h"
#include "dictionary/DictLookup.h"

#include <string>
#include <vector>

namespace vez {

// Every entry of dict.N in 32 buckets by first letter (code order, "ё" with "ж"), each sorted by
// word, "ё" spellings after the "е" ones, plain entries before quoted ones, then definition.
LookupResult ListByLength(const fs::path& home, int n);
// The entries of dict.N whose spelling occurs more than once in its bucket, in the same order. A
// quoted and a plain entry of one word are homonyms; "ёж" and "еж" are not.
LookupResult ListHomonyms(const fs::path& home, int n);

// The order of ListByLength over entries already read (all of one length).
void SortLengthList(std::vector<TDictEntry>& rows);
// The homonyms among entries already in that order.
std::vector<TDictEntry> PickHomonyms(const std::vector<TDictEntry>& sorted);

std::string LengthListCaption(int n);   // "Cлова длиной N" (the first letter is a Latin C)
std::string HomonymListCaption(int n);  // "Омонимы слов длиной N"
// The letter and length lists report a missing file so; the homonym list with MissingDictMessage.
MsgBoxRequest MissingListDictMessage(int n);

// The letters of the letter menu and of the alphabet distribution: "а" … "я" without "ё", "ъ", "ь".
std::vector<unsigned char> ListLetters();

// ---- Distribution pictures ----

inline constexpr int kDistributionByLength = +1;
inline constexpr int kDistributionByAlphabet = -1;

struct DistText {
    enum Colour { Grey, Text };
    int x = 0, y = 0;       // top of the text; x is its right end when rightAligned
    bool rightAligned = false;
    Colour colour = Text;
    std::string text;       // Windows-1251
};
struct DistBar {
    int x = 0, y = 0, width = 0, height = 0; // from y to y + height - 1
};

struct DistributionPicture {
    std::string caption;    // the window's caption while it is shown
    int height = 0;         // the picture's height below the tool panel
    std::vector<DistText> texts;
    std::vector<DistBar> bars;
    int lineY = 0, lineX1 = 2, lineX2 = 0; // the grey rule above the totals
    int sigmaX = 6, sigmaY = 0;            // top-left of the sum sign, 7 × 9 pixels
};

// The picture of `kind` for a client `width`, with w and h the width and height of the digit "0"
// of the picture's font. Bars are (words × scale) wide, the scale filling the width right of the
// numbers with the largest counter; a largest counter of 0 draws no bars.
DistributionPicture LayoutDistribution(const TDictStats& stats, int kind, int width, int w, int h);

} // namespace vez

namespace vez {

// "+" and "-" on the list: the font size moved by the step, never above 25 nor below 6.
inline int NextListFontSize(int size, int step, bool larger) {
    const int next = larger ? size + step : size - step;
    return next > 25 ? 25 : (next < 6 ? 6 : next);
}

} // namespace vez
