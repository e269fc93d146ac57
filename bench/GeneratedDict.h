// A generated dictionary of 1,000,000 entries for the dictionary benchmarks. It imitates a real one:
// word lengths spread as in the Russian thesaurus, letters by their Russian frequency, one entry in
// eight a further definition of the word before it, definitions of about forty bytes.
// $VEZDAR_BENCH_DICT names a folder to generate into and keep; otherwise a temporary folder is used
// and removed.
#pragma once

#include "dictionary/DictFile.h"

#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace vez::bench {

constexpr int kEntries = 1'000'000;

struct GeneratedDict {
    fs::path home;
    std::vector<std::string> files;
    std::uint64_t bytes = 0;

    bool keep = false;

    GeneratedDict() {
        if (const char* dir = std::getenv("VEZDAR_BENCH_DICT"); dir && *dir) {
            home = dir;
            keep = true;
        } else {
            home = fs::temp_directory_path() / ("vezdar-bench-dict-" + std::to_string(::getpid()));
        }
        fs::create_directories(home / "DICT");
        std::mt19937_64 rng(20261210);
        // Per mille of the words of each length 2 … 16 among the thesaurus headwords and synonyms.
        std::discrete_distribution<int> length(
            {1, 7, 24, 53, 78, 110, 138, 142, 136, 111, 83, 54, 36, 18, 10});
        // а … я by frequency in Russian text (per ten thousand); no word starts with ъ, ы or ь.
        const std::vector<double> freq = {801, 159, 454, 170, 298, 845, 94,  165, 735, 121, 349,
                                          440, 321, 670, 1097, 281, 473, 547, 626, 262, 26,  97,
                                          48,  144, 73,  36,  4,   190, 174, 32,  64,  201};
        std::discrete_distribution<int> letter(freq.begin(), freq.end());
        std::vector<double> firstFreq = freq;
        firstFreq[26] = firstFreq[27] = firstFreq[28] = 0;
        std::discrete_distribution<int> firstLetter(firstFreq.begin(), firstFreq.end());
        auto word = [&](int n) {
            std::string w(static_cast<size_t>(n), ' ');
            w[0] = static_cast<char>(0xE0 + firstLetter(rng));
            for (int i = 1; i < n; ++i) w[static_cast<size_t>(i)] = static_cast<char>(0xE0 + letter(rng));
            return w;
        };
        // Definitions are made of a pool of short words.
        std::vector<std::string> pool;
        std::uniform_int_distribution<int> poolLen(2, 9);
        for (int i = 0; i < 20000; ++i) pool.push_back(word(poolLen(rng)));
        std::uniform_int_distribution<size_t> poolPick(0, pool.size() - 1);
        std::uniform_int_distribution<size_t> defLen(30, 50);
        std::bernoulli_distribution homonym(0.125);

        std::map<int, std::string> text;
        std::map<int, std::string> last;
        for (int e = 0; e < kEntries; ++e) {
            const int n = 2 + length(rng);
            std::string& out = text[n];
            std::string w = !last[n].empty() && homonym(rng) ? last[n] : word(n);
            last[n] = w;
            std::string def;
            const size_t target = defLen(rng);
            while (def.size() < target) def += (def.empty() ? "" : " ") + pool[poolPick(rng)];
            def[0] = static_cast<char>(static_cast<unsigned char>(def[0]) - 0x20); // capital first letter
            out += w + "\r\n" + def + "\r\n";
        }
        for (int n = kMinDictLen; n <= kMaxDictLen; ++n) {
            const fs::path p = DictPath(home, n);
            AtomicRewrite(p, text[n]);
            files.push_back(p.string());
            bytes += text[n].size();
        }
    }
    ~GeneratedDict() {
        std::error_code ec;
        if (!keep) fs::remove_all(home, ec);
    }
};

inline GeneratedDict& Dict() {
    static GeneratedDict d;
    return d;
}

} // namespace vez::bench
