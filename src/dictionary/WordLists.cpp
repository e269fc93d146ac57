#include "dictionary/WordLists.h"

#include "platform/Text.h"

#include <algorithm>

namespace vez {

namespace {

// The bucket of a word: its first letter's code; "ё" (and anything below "а") goes with "ж".
int LengthBucket(const std::string& word) {
    const unsigned char c = word.empty() ? 0 : static_cast<unsigned char>(word[0]);
    return c < kCyrLowerA ? 0xE6 - 0xE0 : c - 0xE0;
}

// word, "ю" for a word spelled with "ё" after its first letter, "я" for a quoted entry, the
// definition. Every word of the list has the same length, so no separator is needed.
std::string LengthKey(const TDictEntry& e) {
    std::string k = e.word;
    if (e.word.size() > 1 && e.word.find(static_cast<char>(kLowerYo), 1) != std::string::npos)
        k += static_cast<char>(0xFE); // ю
    if (e.Quoted()) k += static_cast<char>(0xFF); // я
    k += e.definition;
    return k;
}

LookupResult ReadLength(const fs::path& home, int n) {
    LookupResult r;
    r.file = n;
    if (n < kMinDictLen || n > kMaxDictLen) {
        r.status = LookupStatus::BadInput;
        return r;
    }
    bool missing = false;
    const auto text = ReadDictText(DictPath(home, n), &missing);
    if (!text) {
        r.status = missing ? LookupStatus::MissingFile : LookupStatus::ReadError;
        return r;
    }
    r.entries = ParseDictEntries(*text);
    r.status = r.entries.empty() ? LookupStatus::NotFound : LookupStatus::Found;
    return r;
}

} // namespace

void SortLengthList(std::vector<TDictEntry>& rows) {
    SortByBucketAndKey(rows, [](const TDictEntry& e) { return LengthBucket(e.word); }, LengthKey);
}

std::vector<TDictEntry> PickHomonyms(const std::vector<TDictEntry>& sorted) {
    std::vector<TDictEntry> out;
    const size_t n = sorted.size();
    auto sameWord = [&](size_t a, size_t b) {
        return LengthBucket(sorted[a].word) == LengthBucket(sorted[b].word) && sorted[a].word == sorted[b].word;
    };
    for (size_t i = 0; i < n; ++i)
        if ((i > 0 && sameWord(i, i - 1)) || (i + 1 < n && sameWord(i, i + 1))) out.push_back(sorted[i]);
    return out;
}

LookupResult ListByLength(const fs::path& home, int n) {
    LookupResult r = ReadLength(home, n);
    SortLengthList(r.entries);
    return r;
}

LookupResult ListHomonyms(const fs::path& home, int n) {
    LookupResult r = ReadLength(home, n);
    if (r.status != LookupStatus::Found) return r;
    SortLengthList(r.entries);
    r.entries = PickHomonyms(r.entries);
    r.status = r.entries.empty() ? LookupStatus::NotFound : LookupStatus::Found;
    return r;
}

std::string LengthListCaption(int n) {
    std::string caption = ru("лова длиной ") + std::to_string(n);
    caption.insert(caption.begin(), 'C'); // a Latin capital, as the window has always shown it
    return caption;
}
std::string HomonymListCaption(int n) { return ru("Омонимы слов длиной ") + std::to_string(n); }

MsgBoxRequest MissingListDictMessage(int n) {
    return {ru("Нет словаря \"Dict.") + std::to_string(n) + "\".", ru("Ошибка !"), kBtnOK, kBtnOK, kIconWarn};
}

std::vector<unsigned char> ListLetters() {
    std::vector<unsigned char> out;
    for (int c = 0xE0; c <= 0xFF; ++c)
        if (c != 0xFA && c != 0xFC) out.push_back(static_cast<unsigned char>(c));
    return out;
}

DistributionPicture LayoutDistribution(const TDictStats& st, int kind, int width, int w, int h) {
    DistributionPicture p;
    const bool byLength = kind == kDistributionByLength;
    p.caption = ru(byLength ? "Распределение слов в Словаре по длине" : "Распределение слов в Словаре по алфавиту");
    const int rows = byLength ? 15 : 30; // the totals stand below this many rows
    // Heights and positions in tenths (hundredths) of a row, in integers so that no rounding of
    // 16.8 or 15.3 moves a line by a pixel.
    p.height = h * (rows * 10 + 18) / 10;
    const std::uint32_t largest = st[byLength ? 49 : 50];
    const double scale = largest == 0 ? 0.0 : std::max(0.0, double(width - 4 - 18 * w) / largest);

    auto counters = [&](int index, int counter) {
        const int y = index * h;
        p.texts.push_back({10 * w, y, true, DistText::Grey, std::to_string(st[counter + 50])});
        p.texts.push_back({17 * w, y, true, DistText::Text, std::to_string(st[counter])});
        if (largest > 0) p.bars.push_back({18 * w, y + 1, static_cast<int>(st[counter] * scale), h - 1});
    };
    if (byLength) {
        for (int n = 2; n <= 16; ++n) {
            // The number right-aligned at 2w + 2, the dash after it.
            p.texts.push_back({2 * w + 2, (n - 2) * h, true, DistText::Text, std::to_string(n)});
            p.texts.push_back({2 * w + 2, (n - 2) * h, false, DistText::Text, " -"});
            counters(n - 2, n);
        }
    } else {
        int index = 0;
        for (unsigned char c : ListLetters()) {
            p.texts.push_back({w, index * h, false, DistText::Text, std::string(1, static_cast<char>(c)) + " -"});
            counters(index++, DictLetterSlot(c));
        }
    }
    const int totalsY = h * (rows * 10 + 5) / 10;
    p.texts.push_back({10 * w, totalsY, true, DistText::Grey, std::to_string(st[51])});
    p.texts.push_back({17 * w, totalsY, true, DistText::Text, std::to_string(st[1])});
    p.lineY = h * (rows * 10 + 3) / 10;
    p.lineX2 = 17 * w;
    p.sigmaY = h * (rows * 100 + 65) / 100;
    return p;
}

} // namespace vez
