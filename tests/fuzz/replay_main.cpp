// SPDX-License-Identifier: GPL-3.0-or-later
// Runs saved inputs through a fuzz target's entry point, with any compiler:
// every file of each folder named on the command line (a missing folder is
// skipped), in name order. A failed property aborts the run; the input being
// replayed is named first, so the failure points at its file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void replay(const std::filesystem::path& file)
{
    std::fprintf(stderr, "Replaying %s\n", file.c_str());
    std::ifstream input(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(input),
                                  std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& file : filesIn(argv[i])) {
            replay(file);
            ++replayed;
        }
    }
    std::printf("%zu inputs replayed, every property held\n", replayed);
    // No input at all means a wrong folder, not a pass.
    return replayed > 0 ? 0 : 1;
}
