#pragma once

#include <filesystem>

namespace camar::test {

// Writes a JPEG file of a few hundred bytes whose header claims `side` x `side` pixels (3 GB
// of pixels at 32000): what a hostile or broken file does to a decoder without a limit.
void writeJpegClaiming(const std::filesystem::path& file, int side);

}  // namespace camar::test
