// vezdar-cli import-words FILE: adds a list of "word<TAB>definition" lines to the program folder's DICT.
#include "cli/Command.h"
#include "dictionary/DictImport.h"

#include <cstdio>

namespace {

// Exactly one argument is taken as the file. A lone "--help" or "-h" prints the usage to stdout
// with status 0; any other argument count prints it to stderr with status 2.
int Run(const vez::cli::Args& args) {
    if (args.size() != 1 || args[0] == "--help" || args[0] == "-h") {
        const bool asked = args.size() == 1;
        std::fputs("usage: vezdar-cli import-words FILE\n", asked ? stdout : stderr);
        return asked ? 0 : 2;
    }
    auto run = vez::RunWordListImport(vez::ProgramFolder(), args[0]);
    // A non-zero import status becomes the command's own exit status, with the import's error text
    // on stderr; on success only the import's report reaches stdout.
    if (run.exitStatus != 0) {
        std::fprintf(stderr, "vezdar-cli: %s\n", run.error.c_str());
        return run.exitStatus;
    }
    std::fputs(run.report.c_str(), stdout);
    return 0;
}

vez::cli::CliCommand reg{"import-words",
                         "add a word list (FILE of word<TAB>definition lines) to the dictionary", Run};

} // namespace
