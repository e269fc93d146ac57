// The imports: a user's word list and the thesaurus. Any bytes parse to entries or errors; every
// entry that comes out is a dictionary word with a definition, never a line break that would shift
// the word and definition lines of a dictionary file.
#include "FuzzSupport.h"

#include "dictionary/ThesaurusImport.h"
#include "dictionary/WordListImport.h"

#include <cstdint>

using namespace vez;

namespace {
void CheckEntry(const TDictEntry& e) {
    FUZZ_CHECK(IsDictWord(e.word));
    FUZZ_CHECK(!e.definition.empty());
    FUZZ_CHECK(e.definition.find('\n') == std::string::npos);
    FUZZ_CHECK(e.definition.find('\r') == std::string::npos);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    WordListImport list = ParseWordList(in);
    if (list.Ok())
        for (const auto& e : list.entries) CheckEntry(e);
    FUZZ_CHECK(list.skipped >= static_cast<int>(list.skippedLines.size()));

    ThesaurusImport th = ParseThesaurus(in, ParseThesaurusSkips(in));
    if (th.Ok())
        for (const auto& e : th.entries) CheckEntry(e);
    return 0;
}
