// Writes a generated OFX bank statement for benchmarks and whole-program timings:
//   generate_ofx --format sgml|xml --count N --out file
#include "ofx_statement_generator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Exit code 2 marks bad arguments, apart from 1, which main returns when the file cannot be
// written.
int usage()
{
    std::fprintf(stderr, "usage: generate_ofx --format sgml|xml --count N --out file\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    std::string format = "sgml";
    long count = -1;
    std::string out;
    // Options are read in pairs. A last option with no value stops the loop and is caught by the
    // argc test below.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--format")
            format = argv[i + 1];
        else if (option == "--count")
            count = std::strtol(argv[i + 1], nullptr, 10);
        else if (option == "--out")
            out = argv[i + 1];
        else
            return usage();
    }
    // An even argc means some option lacks its value. count starts at -1, so leaving out --count
    // fails. A count that is not a number parses as 0 and is accepted.
    if (argc % 2 == 0 || (format != "sgml" && format != "xml") || count < 0 || count > 100000000 || out.empty())
        return usage();

    const std::string text
        = OfxStatementGenerator::Generate(format == "xml" ? TOfxForm::Xml : TOfxForm::Sgml, int(count));
    std::ofstream file(out, std::ios::binary);
    file.write(text.data(), std::streamsize(text.size()));
    file.close();
    // The stream state is checked after close, so a failure to open, write or flush is reported
    // here.
    if (!file) {
        std::fprintf(stderr, "generate_ofx: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
